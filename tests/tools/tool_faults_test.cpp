// tool_faults_test.cpp -- every tool run as a child on what goes wrong: a
// directory, a FIFO or a device where a file is read, /dev/full and full
// disks where one is written, numbers out of range. Each ends at once with
// its status and one message, and leaves no file, whole or partial. A
// replay of many setups is played in the memory that a few take. And text
// from outside in a message: on one line, with no control character.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shared/run_child.h"
#include "tests/shared/x_session.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = DIG_REPLAYS_DIR "/brightvein_01.replay";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct Case {
  const char* name;
  const char* command;  // the tool and its arguments, split at spaces; REPLAY a replay
  int status;
  const char* message;  // the first line of stderr after "tool: ", a regex
  long long file_size_limit = -1;
  const char* out = "";  // where standard output goes ("" a pipe)
};

// Run in a folder that holds a folder, a FIFO, a file a tool may replace, and
// links to /dev/full and /dev/stdout (so that a tool that replaced what it is
// given would replace a link here, never the machine's devices); afterwards
// the folder must hold just these, each as it was.
const Case kCases[] = {
    // Inputs that are not regular files.
    {"PlayFolder", "replay_play folder", 1, "cannot read folder: not a regular file"},
    {"PlayFifo", "replay_play fifo", 1, "cannot read fifo: not a regular file"},
    {"PlayDevice", "replay_play /dev/zero", 1, "cannot read /dev/zero: not a regular file"},
    {"PlayMissing", "replay_play none", 1, "cannot read none: No such file or directory"},
    {"RecordFromFolder", "replay_record --from folder -o x", 1,
     "cannot read folder: not a regular file"},
    {"RecordFromFifo", "replay_record --from fifo -o x", 1, "cannot read fifo: not a regular file"},
    {"PlanFromFolder", "replay_plan --game brightvein --plan folder -o x", 1,
     "cannot read folder: not a regular file"},
    {"PlanFromFifo", "replay_plan --game brightvein --plan fifo -o x", 1,
     "cannot read fifo: not a regular file"},
    // Outputs that are not regular files, refused before any work.
    {"ShotToFull", "levelshot 1 full", 1, "cannot write full: not a regular file"},
    {"ShotWindowToFolder", "levelshot 1 board.png folder", 1,
     "cannot write folder: not a regular file"},
    {"SheetToFull", "contact_sheet brightvein full", 1, "cannot write full: not a regular file"},
    {"SheetToFifo", "contact_sheet rubblerun fifo", 1, "cannot write fifo: not a regular file"},
    {"SheetToStdout", "contact_sheet rubblerun stdout", 1,
     "cannot write stdout: an open descriptor, not a file"},
    {"SheetIntoMissingFolder", "contact_sheet rubblerun none/sheet.png", 1,
     "cannot write none/sheet.png: No such file or directory"},
    {"RecordToFull", "replay_record --game rubblerun -o full", 1,
     "cannot write full: not a regular file"},
    {"PlanToStdout", "replay_plan --game brightvein -o stdout", 1,
     "cannot write stdout: an open descriptor, not a file"},
    {"PicturesIntoFile", "picgen brightvein kept.png", 1, "cannot make kept.png: Not a directory"},
    // A full disk: the file it would replace stays as it was, nothing is added.
    {"ShotOntoFullDisk", "levelshot 1 kept.png window.png", 1,
     "cannot write kept.png: File too large", 20000},
    {"SheetOntoFullDisk", "contact_sheet brightvein kept.png", 1,
     "cannot write kept.png: File too large", 20000},
    {"PicturesOntoFullDisk", "picgen rubblerun folder", 1,
     "cannot write folder/[0-9]+\\.png: File too large", 100},
    {"RecordOntoFullDisk", "replay_record --game brightvein -o kept.png", 1,
     "cannot write kept.png: File too large", 100},
    {"MapOntoFullDisk", "levelmap 3", 1,
     "cannot write the standard output: No space left on device", -1, "/dev/full"},
    {"RubblerunMapOntoFullDisk", "rubblerun_levelmap 3", 1,
     "cannot write the standard output: No space left on device", -1, "/dev/full"},
    {"PlayOntoFullDisk", "replay_play REPLAY", 1,
     "cannot write the standard output: No space left on device", -1, "/dev/full"},
    // Numbers out of range, read alike by every tool.
    {"PlaySeedNegative", "replay_play --seed -1 REPLAY", 2,
     "--seed must be a whole number from 0 to 4294967295, not \"-1\""},
    {"PlaySeedTwentyDigits", "replay_play --seed 18446744073709551616 REPLAY", 2,
     "--seed must be a whole number from 0 to 4294967295, not \"18446744073709551616\""},
    {"PlaySeedPlus", "replay_play --seed +5 REPLAY", 2,
     "--seed must be a whole number from 0 to 4294967295, not \"\\+5\""},
    {"PlayEveryNegative", "replay_play --passes --every -1 REPLAY", 2,
     "--every must be a whole number from 1 to 18446744073709551615, not \"-1\""},
    {"PlayEveryZero", "replay_play --passes --every 0 REPLAY", 2,
     "--every must be a whole number from 1 to 18446744073709551615, not \"0\""},
    {"PlaySeedMissing", "replay_play REPLAY --seed", 2, "--seed needs a value"},
    {"PlanNodesNegative", "replay_plan --game brightvein --nodes -1 -o x", 2,
     "--nodes must be a whole number from 1 to 1000000, not \"-1\""},
    {"PlanSeedPast32Bits", "replay_plan --game brightvein --seed 4294967296 -o x", 2,
     "--seed must be a whole number from 0 to 4294967295, not \"4294967296\""},
    {"PlanLevelPastGame", "replay_plan --game rubblerun --level 11 -o x", 2,
     "--level must be a whole number from 1 to 10, not \"11\""},
    {"PlanSettleNegative", "replay_plan --game brightvein --settle -1 -o x", 2,
     "--settle must be seconds from 0 to 1000000, not \"-1\""},
    {"RecordSeedNegative", "replay_record --game brightvein --seed -1 -o x", 2,
     "--seed must be a whole number from 0 to 4294967295, not \"-1\""},
    {"RecordLevelZero", "replay_record --game brightvein --level 0 -o x", 2,
     "--level must be a whole number from 1 to 13, not \"0\""},
    {"SoakSeedPast32Bits", "replay_soak --seed 4294967296", 2,
     "--seed must be a whole number from 0 to 4294967295, not \"4294967296\""},
    {"SoakPassesNegative", "replay_soak --passes -1", 2,
     "--passes must be a whole number from 0 to 1000000000000, not \"-1\""},
    {"SheetZoomZero", "contact_sheet brightvein sheet.png 0", 2,
     "ZOOM must be a whole number from 1 to 8, not \"0\""},
    {"SheetZoomMillion", "contact_sheet brightvein sheet.png 1000000", 2,
     "ZOOM must be a whole number from 1 to 8, not \"1000000\""},
    {"SheetLastNotNumber", "contact_sheet brightvein sheet.png 1 500 5x", 2,
     "LAST must be a whole number from 0 to 1000000, not \"5x\""},
    {"ShotLevelPastLast", "levelshot 14 board.png", 2,
     "LEVEL must be a whole number from 1 to 13, not \"14\""},
    {"MapLevelHex", "levelmap 0x3", 2, "LEVEL must be a whole number from 1 to 13, not \"0x3\""},
    {"RubblerunMapLevelPastLast", "rubblerun_levelmap 11", 2,
     "LEVEL must be a whole number from 1 to 10, not \"11\""},
};

// The case's name, not its bytes, in the test's name and messages.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class ToolFaultsTest : public testing::TestWithParam<Case> {};

TEST_P(ToolFaultsTest, StatusOneMessageAndNoFileLeft) {
  const Case& c = GetParam();
  const fs::path folder = fs::path(testing::TempDir()) / ("tool_faults_" + std::string(c.name));
  fs::remove_all(folder);
  fs::create_directories(folder / "folder");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
  std::ofstream(folder / "kept.png") << "kept";
  fs::create_symlink("/dev/full", folder / "full");
  fs::create_symlink("/dev/stdout", folder / "stdout");
  const std::set<std::string> fixtures = {"folder", "fifo", "kept.png", "full", "stdout"};

  std::vector<std::string> argv;
  std::istringstream words(c.command);
  for (std::string word; words >> word;) argv.push_back(word == "REPLAY" ? kReplay : word);
  const std::string tool = argv[0];
  argv[0] = std::string(DIG_TOOLS_DIR) + "/" + tool;
  ChildRun how;
  how.folder = folder.string();
  how.file_size_limit = c.file_size_limit;
  how.out_path = c.out;
  how.limit = 60;
  const ChildEnd run = Run_Child(argv, how);

  ASSERT_TRUE(run.in_time) << tool << " did not end within its limit";
  EXPECT_EQ(run.status, c.status) << run.err;
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(tool + ": " + c.message))) << lines[0];
  if (c.status == 1) {
    EXPECT_EQ(lines.size(), 1u) << run.err;
  } else {
    // Below the one line, the usage.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("usage: " + tool + " ", 0), 0u) << lines[1];
  }
  EXPECT_EQ(Names_In(folder), fixtures);
  EXPECT_TRUE(Names_In(folder / "folder").empty());
  EXPECT_EQ(Read_File(folder / "kept.png"), "kept");
  EXPECT_EQ(fs::read_symlink(folder / "full"), "/dev/full");
  EXPECT_EQ(fs::read_symlink(folder / "stdout"), "/dev/stdout");
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolFaultsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.name);
                         });

// Each "also" setup is played from a fresh start: what the run before it
// drew with is freed, so a replay of hundreds of setups needs no more memory
// than one of a few.
TEST(ReplayPlayMemoryTest, ManySetupsTakeNoMoreMemoryThanAFew) {
  const fs::path folder = fs::path(testing::TempDir()) / "tool_faults_memory";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The sanitizer keeps what is freed aside for a while; a small store lets
  // the peak show what the program itself holds.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options =
      std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":quarantine_size_mb=1";
  for (const char* game : {"brightvein", "rubblerun"}) {
    SCOPED_TRACE(game);
    long peak_kb[2] = {};
    const int setups[2] = {10, 300};
    for (int i = 0; i < 2; ++i) {
      const fs::path replay = folder / (std::string(game) + std::to_string(setups[i]) + ".replay");
      std::ofstream text(replay);
      text << "game " << game << "\nlevel 1\nseed 1\nlives-lost 0\n";
      for (int seed = 2; seed <= setups[i]; ++seed) text << "also seed " << seed << "\n";
      text << "input\n10 -\nend\n";
      text.close();
      ChildRun how;
      how.set = {options};
      how.limit = 120;
      const ChildEnd run =
          Run_Child({std::string(DIG_TOOLS_DIR) + "/replay_play", replay.string()}, how);
      ASSERT_TRUE(run.in_time) << "replay_play did not end within its limit";
      // Ten passes prove no level: every setup is played, and each fails.
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_EQ(Lines(run.out).size(), static_cast<size_t>(setups[i])) << run.out;
      peak_kb[i] = run.peak_kb;
    }
    EXPECT_LT(peak_kb[1] - peak_kb[0], 16 * 1024)
        << "peak " << peak_kb[0] << " KiB for " << setups[0] << " setups, " << peak_kb[1]
        << " KiB for " << setups[1];
  }
  fs::remove_all(folder);
}

// ---------------------------------------------------------------------------
// Text from outside in a message
// ---------------------------------------------------------------------------

struct Outside {
  const char* name;
  std::vector<std::string> argv;  // the tool and its arguments
  int status;
  std::string message;                                          // the first line of stderr, whole
  std::vector<std::pair<std::string, std::string>> files = {};  // put in the folder first
  std::string link = "";  // when not empty: the tool is started through a link of this name
};

const Outside kOutside[] = {
    {"a tool started through a link with a newline and an escape sequence in its name",
     {"replay_play", "none"},
     1,
     "replay_play: cannot read none: No such file or directory",
     {},
     "replay\nplay\x1b[2J"},
    {"a path with a newline and an escape sequence",
     {"replay_play", "new\nline\x1b[31m.replay"},
     1,
     "replay_play: cannot read new?line?[31m.replay: No such file or directory"},
    {"a replay in a folder with a newline, an escape sequence in one of its lines",
     {"replay_play", "odd\nfolder/x.replay"},
     2,
     "replay_play: odd?folder/x.replay: line 3: unknown line \"?[2Jbogus\"",
     {{"odd\nfolder/x.replay", "game brightvein\nlevel 1\n\x1b[2Jbogus\n"}}},
    {"a plan with an escape sequence in one of its lines",
     {"replay_plan", "--game", "brightvein", "--plan", "plan\r", "-o", "x"},
     2,
     "replay_plan: plan?: plan line 2: cannot read \"?[2Jcollect\"",
     {{"plan\r", "collect\n\x1b[2Jcollect\n"}}},
    {"a number with a newline",
     {"replay_play", "--seed", "1\n2", "x"},
     2,
     "replay_play: --seed must be a whole number from 0 to 4294967295, not \"1?2\""},
    {"an unknown argument with an escape sequence",
     {"replay_soak", "--x\x1b[1m"},
     2,
     "replay_soak: unknown argument --x?[1m"},
    {"an unknown game with a newline",
     {"picgen", "bright\nvein", "folder"},
     2,
     "picgen: unknown game 'bright?vein'"},
    {"an output in a missing folder with a newline",
     {"contact_sheet", "brightvein", "dir\nx/sheet.png"},
     1,
     "contact_sheet: cannot write dir?x/sheet.png: No such file or directory"},
    {"a picture folder with a newline",
     {"levelshot", "1", "board.png", "window.png", "pictures\n\x1b[2J"},
     1,
     "levelshot: no Brightvein pictures in pictures??[2J"},
};

TEST(ToolMessagesTest, TextFromOutsideIsShownOnOneLineWithNoControlCharacter) {
  const fs::path folder =
      fs::path(testing::TempDir()) / ("tool_messages_" + std::to_string(getpid()));
  for (const Outside& c : kOutside) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, text] : c.files) {
      fs::create_directories((folder / name).parent_path());
      std::ofstream(folder / name, std::ios::binary) << text;
    }
    std::vector<std::string> argv = c.argv;
    argv[0] = std::string(DIG_TOOLS_DIR) + "/" + argv[0];
    if (!c.link.empty()) {
      fs::create_symlink(argv[0], folder / c.link);
      argv[0] = (folder / c.link).string();
    }
    ChildRun how;
    how.folder = folder.string();
    how.limit = 60;
    const ChildEnd run = Run_Child(argv, how);
    ASSERT_TRUE(run.in_time) << "did not end within its limit";
    EXPECT_EQ(run.status, c.status) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.message);
    for (const std::string& line : lines) {
      EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) {
        return static_cast<unsigned char>(ch) < ' ' || ch == 0x7F;
      })) << line;
    }
  }
  fs::remove_all(folder);
}

}  // namespace
