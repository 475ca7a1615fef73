// files_test.cpp -- files in the program's folder: lookup, open, line
// reading, routed printing, closing, and the alert every failure shows.
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

// Builds the string from the size as well as the bytes, so zero bytes inside a line (the binary
// case) are kept.
std::string Str(const SysText& t) {
  return std::string(t.c_str(), static_cast<size_t>(t.size()));
}

// Lines that come from reads, and the alerts that come with failing ones, for the tests of files
// in the program's folder.
class FilesTest : public HeadlessTest {
 protected:
  // The lines SysLineInput gives until the first failing read.
  std::vector<std::string> ReadLines(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_EQ(SysOpenInput(1, name.c_str()), 0);
    for (int i = 0; i < 100; ++i) {
      // A failing read still returns text, so the only sign of the end is one more alert; that
      // read's text is left out. The cap of 100 ends the loop should no alert ever come.
      const int alerts = SysHeadlessAlertCount();
      const SysText line = SysLineInput(1);
      if (SysHeadlessAlertCount() != alerts) break;
      lines.push_back(Str(line));
    }
    SysClose(1);
    return lines;
  }
  // Reads the newest alert, so at least one must have been shown; the tests assert the count
  // first.
  std::string LastAlertTitle() { return SysHeadlessAlert(SysHeadlessAlertCount() - 1).title; }
};

TEST_F(FilesTest, LinesEndAtCarriageReturnsOnly) {
  // Each case is the file's bytes and the lines expected. A line ends at a carriage return alone,
  // a line feed is kept as data, and a line past 255 bytes keeps its first 255 while the rest up
  // to its return is skipped: 300 x's, a return and "y" read as 255 x's, then "y".
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"plain", "ab\rcd\r", {"ab", "cd"}},
      {"line feed is data", "ab\r\ncd\r\n", {"ab", "\ncd", "\n"}},
      {"last line unended", "ab\rcd", {"ab", "cd"}},
      {"empty lines", "\r\rx\r", {"", "", "x"}},
      {"empty file", "", {}},
      {"only line feeds", "a\nb\nc", {"a\nb\nc"}},
      {"binary", std::string("\0\x01\xff\r\x7f", 5), {std::string("\0\x01\xff", 3), "\x7f"}},
      // A longer line keeps its first 255 bytes; the next read starts on the
      // next line.
      {"long line", std::string(300, 'x') + "\ry\r", {std::string(255, 'x'), "y"}},
      {"one byte too long", std::string(255, 'v') + "u\ry\r", {std::string(255, 'v'), "y"}},
      {"exactly 255", std::string(255, 'z') + "\ry\r", {std::string(255, 'z'), "y"}},
      {"510 unended", std::string(510, 'w'), {std::string(255, 'w')}},
      {"long lines in a row",
       std::string(256, 'a') + "\r" + std::string(700, 'b') + "\r\r",
       {std::string(255, 'a'), std::string(255, 'b'), ""}},
  };
  for (const Case& c : cases) {
    // Every case writes the same file afresh, and ReadLines opens and closes file 1 each time, so
    // no case sees another's reading position.
    WriteFile("Level.dat", c.bytes);
    EXPECT_EQ(ReadLines("Level.dat"), c.lines) << c.name;
  }
}

TEST_F(FilesTest, ReadingPastTheEndAlertsAndGivesEmptyText) {
  WriteFile("Level.dat", "one\r");
  ASSERT_EQ(SysOpenInput(1, "Level.dat"), 0);
  EXPECT_EQ(Str(SysLineInput(1)), "one");
  // The second read is past the end: it gives empty text and one alert, whose title names the
  // error text and the file number.
  EXPECT_EQ(Str(SysLineInput(1)), "");
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(LastAlertTitle(), "The program has returned a file error.\n" +
                                  Str(SysStr(kSysEndOfFile)) + "\nFile ref: 1");
  EXPECT_EQ(Str(SysLineInput(1)), "");
  EXPECT_EQ(SysHeadlessAlertCount(), 2);
}

TEST_F(FilesTest, MissingFileAlertsAtOpenAndAtEveryRead) {
  EXPECT_EQ(SysOpenInput(1, "Level.dat"), kSysFileNotFound);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(LastAlertTitle(), "The program has returned a file error.\n-43\nFile ref: 1");
  EXPECT_EQ(SysHeadlessAlert(0).text, "At line 0.");
  // One alert from the open and one from each of the 22 reads makes 23.
  for (int i = 0; i < 22; ++i) EXPECT_EQ(Str(SysLineInput(1)), "");
  EXPECT_EQ(SysHeadlessAlertCount(), 23);
}

TEST_F(FilesTest, StopInTheFileAlertEndsTheProgram) {
  const int stop = 0;
  // The scripted answer 0 picks the alert's first button, Stop, so the open never returns and the
  // end comes with status 0.
  SysHeadlessAnswerAlerts(&stop, 1);
  EXPECT_EQ(EndStatus([] { SysOpenInput(1, "Level.dat"); }), 0);
}

TEST_F(FilesTest, WritingCreatesOrEmptiesAndRoutesPrinting) {
  WriteFile("Level.dat", "old content that must go");
  ASSERT_EQ(SysOpenOutput(1, "Level.dat"), 0);
  // While printing goes to the window (route 0), nothing reaches the file and the result is still
  // 0.
  EXPECT_EQ(SysPrintToFile(SysText("lost"), true), 0);  // routed to the window: nothing
  SysRoute(1);
  // True ends the text with a carriage return and false adds nothing, hence "Data 02,02\rtail".
  EXPECT_EQ(SysPrintToFile(SysText("Data 02,02"), true), 0);
  EXPECT_EQ(SysPrintToFile(SysText("tail"), false), 0);
  SysRoute(0);
  SysClose(1);
  EXPECT_EQ(ReadFile("Level.dat"), "Data 02,02\rtail");

  // Opening for output and closing with no writes leaves a new, empty file and no alert.
  ASSERT_EQ(SysOpenOutput(2, "New.dat"), 0);
  SysClose(2);
  EXPECT_EQ(ReadFile("New.dat"), "");
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

TEST_F(FilesTest, PrintingToAFileNotOpenAlerts) {
  SysRoute(5);
  // Number 5 was never opened, so the print fails and alerts with "File ref: 5".
  EXPECT_EQ(SysPrintToFile(SysText("x"), true), kSysFileNotOpen);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(LastAlertTitle(), "The program has returned a file error.\n" +
                                  Str(SysStr(kSysFileNotOpen)) + "\nFile ref: 5");
}

TEST_F(FilesTest, CloseZeroClosesEveryFile) {
  WriteFile("a", "1\r");
  WriteFile("b", "2\r");
  ASSERT_EQ(SysOpenInput(1, "a"), 0);
  ASSERT_EQ(SysOpenInput(255, "b"), 0);
  // Number 0 closes every open file, 255 included; each later read then fails with one alert.
  SysClose(0);
  EXPECT_EQ(Str(SysLineInput(1)), "");
  EXPECT_EQ(Str(SysLineInput(255)), "");
  EXPECT_EQ(SysHeadlessAlertCount(), 2);
  SysClose(7);  // closing what is not open is no error
  EXPECT_EQ(SysHeadlessAlertCount(), 2);
}

TEST_F(FilesTest, ReopeningANumberStartsAgain) {
  WriteFile("a", "1\r2\r");
  ASSERT_EQ(SysOpenInput(1, "a"), 0);
  EXPECT_EQ(Str(SysLineInput(1)), "1");
  ASSERT_EQ(SysOpenInput(1, "a"), 0);
  EXPECT_EQ(Str(SysLineInput(1)), "1");
}

TEST_F(FilesTest, FileNumbersOutside1To255Fail) {
  // Each bad number fails three times, the two opens and the read, with one alert each: 3 × 3 = 9.
  for (int n : {0, -1, 256}) {
    EXPECT_EQ(SysOpenInput(n, "a"), kSysBadFileNumber) << n;
    EXPECT_EQ(SysOpenOutput(n, "a"), kSysBadFileNumber) << n;
    EXPECT_EQ(Str(SysLineInput(n)), "") << n;
  }
  EXPECT_EQ(SysHeadlessAlertCount(), 9);
}

// Only the name of a file directly in the folder is accepted. Paths into a subfolder or out of the
// folder, absolute paths, folder names, the dot names and the empty name all give kSysBadFileName,
// while a plain name that is missing gives kSysFileNotFound.
TEST_F(FilesTest, NamesStayInsideTheProgramsFolder) {
  std::filesystem::create_directories(folder_ / "sub");
  WriteFile("sub/inner", "x\r");
  WriteFile("Level.dat", "x\r");
  struct Case {
    const char* name;
    int lookup;
  } cases[] = {
      {"Level.dat", 0},
      {"Missing.dat", kSysFileNotFound},
      {"sub/inner", kSysBadFileName},
      {"../Level.dat", kSysBadFileName},
      {"/etc/passwd", kSysBadFileName},
      {"sub", kSysBadFileName},
      {".", kSysBadFileName},
      {"..", kSysBadFileName},
      {"", kSysBadFileName},
  };
  // The lookup takes the volume and directory that SysAppFolder reports for the program's folder.
  const int volume = SysAppFolder(18);
  const int directory = SysAppFolder(19);
  for (const Case& c : cases) {
    EXPECT_EQ(SysFileLookup(volume, directory, c.name), c.lookup) << c.name;
    const int open = SysOpenInput(1, c.name);
    EXPECT_EQ(open, c.lookup) << c.name;
    SysClose(1);
  }
  // Another volume number refuses even a file that exists.
  EXPECT_EQ(SysFileLookup(volume + 1, directory, "Level.dat"), kSysBadFileName);
  EXPECT_EQ(SysOpenOutput(1, "sub"), kSysBadFileName);
  EXPECT_EQ(SysOpenOutput(1, "../escape"), kSysBadFileName);
  // The refused output open must leave no file outside the folder.
  EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "escape"));
}

TEST_F(FilesTest, AFailedSaveAlertsAtTheOpenAndAtEveryWrite) {
  SysHeadlessOptions options;
  options.folder = (folder_ / "no such folder").string();
  Begin(options);
  // The folder does not exist, so the open fails with one alert, each print adds one with
  // kSysFileNotOpen and the close none: 3 in all. The folder is not created either.
  EXPECT_NE(SysOpenOutput(1, "Level.dat"), 0);
  SysRoute(1);
  EXPECT_EQ(SysPrintToFile(SysText("Data 02"), true), kSysFileNotOpen);
  EXPECT_EQ(SysPrintToFile(SysText("Data 02"), true), kSysFileNotOpen);
  SysRoute(0);
  SysClose(1);
  EXPECT_EQ(SysHeadlessAlertCount(), 3);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "no such folder"));
}

}  // namespace

// ---------------------------------------------------------------------------
// Saving over a file: the old content stays until the new is whole.
// ---------------------------------------------------------------------------

// The 22 lines of 125 bytes a level file holds.
void Write_Level_Lines(char fill) {
  SysRoute(1);
  // 124 bytes plus the return make 125 a line, and 22 lines make 2750 bytes, the size of old_.
  for (int line = 0; line < 22; ++line) {
    SysPrintToFile(SysText(std::string(124, fill).c_str()), true);
  }
  SysRoute(0);
}

// Checks that a save over a file keeps the old content until the close, whether the save succeeds,
// fails or is cut short.
class SaveTest : public FilesTest {
 protected:
  const std::string old_ = std::string(2750, 'o');

  void SetUp() override {
    FilesTest::SetUp();
    WriteFile("Level.dat", old_);
  }
  void TearDown() override {
    // A case may leave the folder or the file unwritable; owner rights are restored so that the
    // folder can be removed and made again.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    std::filesystem::permissions(folder_ / "Level.dat", std::filesystem::perms::owner_all);
  }

  // What the folder holds besides the picture folder.
  std::vector<std::string> Folder_Files() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      // The picture folder is made by the fixture's set-up, not by the save.
      if (name != "pictures") names.push_back(name);
    }
    return names;
  }

  void Expect_Old_File_Alone() {
    EXPECT_EQ(ReadFile("Level.dat"), old_) << "the old file, byte for byte";
    EXPECT_EQ(Folder_Files(), std::vector<std::string>{"Level.dat"}) << "no stray file";
  }
};

TEST_F(SaveTest, TheOldFileStaysUntilTheCloseThenTheNewTakesItsPlace) {
  // An unusual mode set before the save; after the close the new file must carry it.
  std::filesystem::permissions(folder_ / "Level.dat", std::filesystem::perms(0640));
  ASSERT_EQ(SysOpenOutput(1, "Level.dat"), 0);
  Write_Level_Lines('n');
  // Before the close the old file is untouched and the new content sits in a second file beside
  // it.
  EXPECT_EQ(ReadFile("Level.dat"), old_);
  EXPECT_EQ(Folder_Files().size(), 2u) << "the new content is written beside the old";

  SysClose(1);

  std::string written;
  for (int i = 0; i < 22; ++i) written += std::string(124, 'n') + "\r";
  EXPECT_EQ(ReadFile("Level.dat"), written);
  EXPECT_EQ(Folder_Files(), std::vector<std::string>{"Level.dat"});
  EXPECT_EQ(std::filesystem::status(folder_ / "Level.dat").permissions(),
            std::filesystem::perms(0640))
      << "the file keeps its permissions";
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

TEST_F(SaveTest, TheProgramEndingBeforeTheCloseKeepsTheOldFile) {
  struct Case {
    const char* how;
    void (*end)();
    bool alert;  // answered with its first button
  };
  const Case cases[] = {
      {"Stop in an alert", [] { SysStopMessage("Stop here", 1); }, true},
      {"a fatal alert", [] { SysRangeError(1, 99, 90); }, true},
      {"the program's end", [] { SysExit(0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ(SysOpenOutput(1, "Level.dat"), 0);
    SysRoute(1);
    SysPrintToFile(SysText("Data 02,02"), true);
    SysRoute(0);
    const int stop = 0;
    // The two alert cases answer with the first button, Stop; the program's end shows no alert.
    if (c.alert) SysHeadlessAnswerAlerts(&stop, 1);
    EXPECT_EQ(EndStatus(c.end), 0);
    Expect_Old_File_Alone();
    // After the end, file 1 reads as closed: empty text and an alert.
    EXPECT_EQ(Str(SysLineInput(1)), "") << "the file is closed";
  }
}

// Runs the save in a child process set up by prepare: its status tells how
// many alerts were shown, plus 100 when one of them ended the program.
template <typename Prepare>
int Save_In_Child(Prepare prepare, int answer) {
  // The limits, modes and user set by prepare change the whole process, so they live in a child
  // and vanish with it.
  const pid_t pid = fork();
  if (pid == 0) {
    prepare();
    SysHeadlessAnswerAlerts(&answer, 1);
    const int ended = EndStatus([] {
      SysOpenOutput(1, "Level.dat");
      Write_Level_Lines('n');
      SysClose(1);
    });
    // EndStatus gives -1 when the save returned normally. Otherwise 100 is added, and the alert
    // count is capped at 99 so it fits below 100.
    _exit((ended == -1 ? 0 : 100) + std::min(SysHeadlessAlertCount(), 99));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ordinary permissions bind a root process too once it takes another user's.
void Become_Nobody() {
  // A process not run as root is already bound by the modes; root drops its groups and takes group
  // and user 65534, or exits 99.
  if (geteuid() != 0) return;
  if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
}

TEST_F(SaveTest, AFailedSaveKeepsTheOldFileByteForByte) {
  const std::string folder = folder_.string();
  const std::string file = (folder_ / "Level.dat").string();
  struct Case {
    const char* how;
    std::function<void()> prepare;
    int answer;      // 0 Stop, 1 Continue
    int min_alerts;  // at least
    bool ended;
  };
  const auto disk_full = [] {
    // Files may grow to 1000 bytes, less than the 2750 of a level. With SIGXFSZ ignored, a write
    // past the limit fails instead of killing the child.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
  };
  const Case cases[] = {
      {"the disk fills up, Continue", disk_full, 1, 1, false},
      {"the disk fills up, Stop", disk_full, 0, 1, true},
      // The open fails, then each of the 22 lines.
      {"a folder that cannot be written",
       [&] {
         // The folder cannot be written, so nothing can be made beside the old file.
         chmod(folder.c_str(), 0555);
         Become_Nobody();
       },
       1, 23, false},
      {"a file that may not be written",
       [&] {
         chmod(folder.c_str(), 0777);
         // The folder can be written but the file itself is read-only; the case still expects the
         // open and all 22 lines to alert.
         chmod(file.c_str(), 0444);
         Become_Nobody();
       },
       1, 23, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const int status = Save_In_Child(c.prepare, c.answer);
    ASSERT_NE(status, 99) << "could not take another user's permissions";
    ASSERT_GE(status, 0) << "the child did not end normally";
    EXPECT_EQ(status >= 100, c.ended);
    EXPECT_GE(status % 100, c.min_alerts);
    // Modes are restored after each child so the old file can be read here and saved over by the
    // next case.
    std::filesystem::permissions(folder_, std::filesystem::perms(0755));
    std::filesystem::permissions(folder_ / "Level.dat", std::filesystem::perms(0644));
    Expect_Old_File_Alone();
  }
}
