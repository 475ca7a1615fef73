// signals_test.cpp -- SIGTERM, SIGINT and SIGHUP end a program on the real
// platform at once with status 0: a marked half-written file is removed, a
// finished one stays, an alert that waits for its answer goes with its box.
// A headless run leaves the test process's own signal handling alone.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/shared/x_session.h"

namespace {

namespace fs = std::filesystem;

const std::string kChild = SIGNAL_CHILD;

struct Signal {
  int number;
  const char* name;
};
constexpr Signal kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// The child started with the arguments and the write end of a pipe as its
// last one; true once it said "ready" (within the limit).
struct Child {
  pid_t pid = -1;
  ~Child() { Stop(pid, 5); }

  bool Start(std::vector<std::string> argv, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    argv.push_back(std::to_string(fds[1]));
    pid = Spawn(argv, env, fds[1]);
    close(fds[1]);
    std::string said;
    const double end = Now() + 30;
    while (Now() < end && said.find('\n') == std::string::npos) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char c;
      if (read(fds[0], &c, 1) != 1) break;
      said += c;
    }
    close(fds[0]);
    return said == "ready\n";
  }
  // Sends the signal; the exit status if the child is gone within a second.
  int End_With(int signal_number) {
    kill(pid, signal_number);
    const int status = Wait_Exit(pid, 1.0);
    if (status != -1) pid = -1;
    return status;
  }
};

class SignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::path(::testing::TempDir()) / "platform_signals" / name;
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  fs::path folder_;
};

// The machine's video layer is not needed to end on a signal.
const std::vector<std::string> kNoScreen{"SDL_VIDEODRIVER=dummy"};

TEST_F(SignalTest, EachSignalRemovesTheMarkedHalfWrittenFile) {
  const std::string level = "Data 01,02\r";
  for (const Signal& s : kSignals) {
    SCOPED_TRACE(s.name);
    std::ofstream(folder_ / "Level.dat", std::ios::binary) << level;
    const fs::path part = folder_ / "Level.dat.part";
    Child child;
    ASSERT_TRUE(child.Start({kChild, "marked", part.string()}, kNoScreen));
    ASSERT_TRUE(fs::exists(part)) << "the child wrote its half file";
    EXPECT_EQ(child.End_With(s.number), 0) << "gone within a second with status 0";
    EXPECT_FALSE(fs::exists(part)) << "the half-written file is removed";
    EXPECT_EQ(Read_File(folder_ / "Level.dat"), level) << "the file it would replace is as it was";
    EXPECT_EQ(Names_In(folder_), std::set<std::string>{"Level.dat"});
  }
}

TEST_F(SignalTest, EachSignalLeavesAFileWhoseMarkHasEnded) {
  for (const Signal& s : kSignals) {
    SCOPED_TRACE(s.name);
    const fs::path file = folder_ / "Level.dat";
    Child child;
    ASSERT_TRUE(child.Start({kChild, "finished", file.string()}, kNoScreen));
    EXPECT_EQ(child.End_With(s.number), 0);
    EXPECT_EQ(Read_File(file), "a whole file");
    fs::remove(file);
  }
}

TEST_F(SignalTest, EachSignalEndsAnAlertThatWaitsAndTakesItsBoxAlong) {
  for (const char* tool : {"Xvfb", "xwininfo", "timeout"}) {
    if (!On_Path(tool)) GTEST_SKIP() << "no " << tool << " here: the alert is not tested";
  }
  XServer xserver;
  if (!xserver.Start()) GTEST_SKIP() << "no X server could start: the alert is not tested";
  auto box_shows = [&] {
    return Output_Of(xserver.On("xwininfo -name 'Signal Child Alert'")).find("IsViewable") !=
           std::string::npos;
  };
  for (const Signal& s : kSignals) {
    SCOPED_TRACE(s.name);
    Child child;
    ASSERT_TRUE(child.Start({kChild, "alert"}, {"DISPLAY=" + xserver.display}));
    int ended = -1;
    const bool shown = Poll_Until(30, [&] {
      if (box_shows()) return true;
      ended = Wait_Exit(child.pid, 0);
      return ended != -1;
    });
    ASSERT_TRUE(shown) << "the alert neither showed nor ended the child";
    if (ended != -1) {
      child.pid = -1;
      ASSERT_EQ(ended, 0) << "an alert that cannot show stops the program";
      GTEST_SKIP() << "no message box can show on this X server (no fonts?): not tested";
    }
    EXPECT_EQ(child.End_With(s.number), 0) << "gone within a second with status 0";
    EXPECT_TRUE(Poll_Until(1.0, [&] { return !box_shows(); })) << "the box went with the program";
  }
}

// ---------------------------------------------------------------------------
// Who handles the signals in which mode
// ---------------------------------------------------------------------------

void Ignore(int) {}

using Handler = void (*)(int);

Handler Handler_Of(int signal_number) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler;
}

TEST(SignalModeTest, AHeadlessRunInstallsNothing) {
  Handler before[3];
  for (int i = 0; i < 3; ++i) before[i] = Handler_Of(kSignals[i].number);
  SysHeadlessBegin({});
  SysInit();
  EXPECT_FALSE(sys::SignalHandlersInstalled());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Handler_Of(kSignals[i].number), before[i]) << kSignals[i].name;
  SysHeadlessEnd();
}

// In a child process of its own: the real start takes the three signals
// over, and a headless run after it puts back what the process had.
TEST(SignalModeDeathTest, TheRealStartInstallsAndHeadlessPutsBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        signal(SIGHUP, Ignore);
        SysHeadlessEnd();
        SysInit();
        for (const Signal& s : kSignals) {
          if (Handler_Of(s.number) == SIG_DFL || Handler_Of(s.number) == Ignore) _exit(10);
        }
        SysHeadlessBegin({});
        if (Handler_Of(SIGHUP) != Ignore || Handler_Of(SIGTERM) != SIG_DFL) _exit(11);
        _exit(12);
      },
      ::testing::ExitedWithCode(12), "");
}

}  // namespace
