// files_test.cpp -- what the tools' reader and writer promise beyond failing
// cleanly (tool_faults_test.cpp): a file replaced keeps its permissions and
// the link that names it, an input too large is refused unread, and a stop
// request in the middle of a write leaves no hidden file behind.
#include "tools/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/shared/run_child.h"
#include "tests/shared/x_session.h"

namespace fs = std::filesystem;

namespace {

fs::path Fresh_Folder(const char* name) {
  const fs::path folder = fs::path(testing::TempDir()) / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(ToolFilesTest, ReplacingKeepsTheLinkAndThePermissions) {
  const fs::path folder = Fresh_Folder("tool_files_link");
  std::ofstream(folder / "replay") << "old";
  ASSERT_EQ(chmod((folder / "replay").c_str(), 0640), 0);
  fs::create_symlink("replay", folder / "link");

  std::string error;
  ASSERT_TRUE(Write_Output((folder / "link").string(), "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(Read_File(folder / "replay"), "new");
  struct stat st;
  ASSERT_EQ(stat((folder / "replay").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Names_In(folder), (std::set<std::string>{"link", "replay"}));
  fs::remove_all(folder);
}

TEST(ToolFilesTest, AnInputTooLargeIsRefusedUnread) {
  const fs::path folder = Fresh_Folder("tool_files_large");
  const fs::path large = folder / "large.replay";
  std::ofstream(large) << "game";
  fs::resize_file(large, kMaxInputBytes + 1);

  std::string text = "before", error;
  EXPECT_FALSE(Read_Input(large.string(), text, error));
  EXPECT_EQ(error, "cannot read " + large.string() + ": larger than 64 MiB");
  fs::resize_file(large, kMaxInputBytes);
  EXPECT_TRUE(Read_Input(large.string(), text, error)) << error;
  EXPECT_EQ(text.size(), kMaxInputBytes);
  fs::remove_all(folder);
}

// Sends the signal: the child's wait status once it is gone, or -1 when it
// is still there after five seconds (it then goes with its Child).
int End_With(Child& child, int signal_number) {
  kill(child.pid, signal_number);
  int status = 0;
  if (!Poll_Until(5, [&] { return waitpid(child.pid, &status, WNOHANG) == child.pid; })) return -1;
  child.pid = -1;
  return status;
}

bool Ended_By(int status, int signal_number) {
  return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

TEST(ToolFilesTest, EachStopRequestRemovesTheHiddenFileAndEndsByItsSignal) {
  const DefaultSignals defaults({std::begin(kStopSignals), std::end(kStopSignals)});
  const fs::path folder = Fresh_Folder("tool_files_stop");
  const fs::path target = folder / "sheet.png";
  struct Moment {
    const char* name;
    size_t hidden_size;  // of the hidden file when the stop comes; 0 when there is none
  };
  const Moment moments[] = {{"made", 0}, {"written", 1 << 20}, {"done", 0}};
  for (const Moment& m : moments) {
    for (int s : kStopSignals) {
      SCOPED_TRACE(std::string(m.name) + ", " + strsignal(s));
      std::ofstream(target) << "old";
      Child child;
      ASSERT_TRUE(child.Start({WRITE_CHILD, m.name, target.string()}, {}));
      const bool done = std::strcmp(m.name, "done") == 0;
      if (!done) {
        const std::set<std::string> names = Names_In(folder);
        ASSERT_EQ(names.size(), 2u) << "the target and the hidden file";
        const std::string hidden = *names.begin();
        ASSERT_EQ(hidden.rfind(".sheet.png.", 0), 0u) << hidden;
        EXPECT_EQ(fs::file_size(folder / hidden), m.hidden_size);
      }
      EXPECT_TRUE(Ended_By(End_With(child, s), s));
      EXPECT_EQ(Read_File(target), done ? std::string(1 << 20, 'n') : "old");
      EXPECT_EQ(Names_In(folder), std::set<std::string>{"sheet.png"}) << "no hidden file";
    }
  }
  fs::remove_all(folder);
}

// Started with SIGHUP ignored (nohup), a tool keeps it so: the hangup neither
// ends the write nor removes the file; the other stop requests still do.
TEST(ToolFilesTest, AStopRequestIgnoredFromTheStartStaysIgnored) {
  const DefaultSignals defaults({std::begin(kStopSignals), std::end(kStopSignals)});
  const fs::path folder = Fresh_Folder("tool_files_nohup");
  const fs::path target = folder / "sheet.png";
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
  Child child;
  const bool started = child.Start({WRITE_CHILD, "made", target.string()}, {});
  sigaction(SIGHUP, &before, nullptr);
  ASSERT_TRUE(started);
  kill(child.pid, SIGHUP);
  int status = 0;
  EXPECT_FALSE(Poll_Until(0.5, [&] { return waitpid(child.pid, &status, WNOHANG) != 0; }))
      << "ended by the hangup";
  EXPECT_EQ(Names_In(folder).size(), 1u) << "the hidden file is still there";
  EXPECT_TRUE(Ended_By(End_With(child, SIGTERM), SIGTERM));
  EXPECT_TRUE(Names_In(folder).empty());
  fs::remove_all(folder);
}

}  // namespace
