// signals_test.cpp -- every signal whose default ends a program ends one on
// the real platform at once: the requests to stop with status 0, those whose
// default dumps core by the same signal. A marked half-written file is
// removed, a finished one stays, an alert that waits for its answer goes with
// its box; a signal ignored from the start stays ignored. Every other way out
// but SIGKILL (exit(), a fault) removes the file too. The children run on an
// X server of their own. A headless run leaves the test process's own signal
// handling alone.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/shared/run_child.h"
#include "tests/shared/x_session.h"

namespace {

namespace fs = std::filesystem;

const std::string kChild = SIGNAL_CHILD;

// How the program ends on a signal: as if it had quit, or by the signal, as
// it would have without a handler.
enum class Ends { kStatus0, kBySignal };

struct Signal {
  int number;
  std::string name;
  Ends ends;
};

// Every signal whose default ends a program, but SIGKILL, the two a write
// turns into a failure (SIGPIPE, SIGXFSZ) and the faults (below).
std::vector<Signal> Ending_Signals() {
  std::vector<Signal> signals = {
      {SIGTERM, "SIGTERM", Ends::kStatus0},     {SIGINT, "SIGINT", Ends::kStatus0},
      {SIGHUP, "SIGHUP", Ends::kStatus0},       {SIGUSR1, "SIGUSR1", Ends::kStatus0},
      {SIGUSR2, "SIGUSR2", Ends::kStatus0},     {SIGALRM, "SIGALRM", Ends::kStatus0},
      {SIGVTALRM, "SIGVTALRM", Ends::kStatus0}, {SIGPROF, "SIGPROF", Ends::kStatus0},
      {SIGIO, "SIGIO", Ends::kStatus0},         {SIGSTKFLT, "SIGSTKFLT", Ends::kStatus0},
      {SIGPWR, "SIGPWR", Ends::kStatus0},       {SIGQUIT, "SIGQUIT", Ends::kBySignal},
      {SIGTRAP, "SIGTRAP", Ends::kBySignal},    {SIGXCPU, "SIGXCPU", Ends::kBySignal},
      {SIGSYS, "SIGSYS", Ends::kBySignal},
  };
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
    signals.push_back({s, "SIGRTMIN+" + std::to_string(s - SIGRTMIN), Ends::kStatus0});
  }
  return signals;
}

// The three a user sends most, and one of each other way to end.
std::vector<Signal> One_Of_Each_Way() {
  return {{SIGTERM, "SIGTERM", Ends::kStatus0},
          {SIGINT, "SIGINT", Ends::kStatus0},
          {SIGHUP, "SIGHUP", Ends::kStatus0},
          {SIGUSR1, "SIGUSR1", Ends::kStatus0},
          {SIGQUIT, "SIGQUIT", Ends::kBySignal}};
}

std::vector<int> Numbers_Of(const std::vector<Signal>& signals) {
  std::vector<int> numbers;
  for (const Signal& s : signals) numbers.push_back(s.number);
  return numbers;
}

// How a child that was left to end by itself ended: true when it did within
// the limit (else it is killed), with its wait status.
bool Ended_By_Itself(pid_t pid, double seconds, int& status) {
  if (Poll_Until(seconds, [&] { return waitpid(pid, &status, WNOHANG) == pid; })) return true;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return false;
}

// Sends the signal: true when the child is gone within a second (else it is
// killed), with its wait status.
bool Ends_At_Once(Child& child, int signal_number, int& status) {
  kill(child.pid, signal_number);
  const bool ended = Ended_By_Itself(child.pid, 1.0, status);
  child.pid = -1;
  return ended;
}

void Expect_Ended_As_Chosen(int status, const Signal& s) {
  if (s.ends == Ends::kStatus0) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  } else {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == s.number) << "wait status " << status;
  }
}

class SignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::path(::testing::TempDir()) / "platform_signals" / name;
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (!On_Path("Xvfb")) GTEST_SKIP() << "no Xvfb here: the real platform is not tested";
    if (!xserver_.Start()) GTEST_SKIP() << "no X server could start: not tested";
    screen_ = {"DISPLAY=" + xserver_.display, "SDL_VIDEODRIVER=x11",
               Leak_Suppressions((folder_.parent_path() / "leaks.supp").string())};
  }
  fs::path folder_;
  XServer xserver_;
  std::vector<std::string> screen_;  // the child's environment: the X server
  DefaultSignals defaults_{Numbers_Of(Ending_Signals())};
};

TEST_F(SignalTest, EachSignalRemovesTheMarkedHalfWrittenFile) {
  const std::string level = "Data 01,02\r";
  for (const Signal& s : Ending_Signals()) {
    SCOPED_TRACE(s.name);
    std::ofstream(folder_ / "Level.dat", std::ios::binary) << level;
    const fs::path part = folder_ / ".Level.dat.part";
    Child child;
    ASSERT_TRUE(child.Start({kChild, "marked", part.string()}, screen_));
    ASSERT_TRUE(fs::exists(part)) << "the child wrote its half file";
    int status = 0;
    EXPECT_TRUE(Ends_At_Once(child, s.number, status)) << "still running after a second: killed";
    Expect_Ended_As_Chosen(status, s);
    EXPECT_EQ(Read_File(folder_ / "Level.dat"), level) << "the file it would replace is as it was";
    EXPECT_EQ(Names_In(folder_), std::set<std::string>{"Level.dat"}) << "no half-written file";
  }
}

TEST_F(SignalTest, EachSignalLeavesAFileWhoseMarkHasEnded) {
  for (const Signal& s : One_Of_Each_Way()) {
    SCOPED_TRACE(s.name);
    const fs::path file = folder_ / "Level.dat";
    Child child;
    ASSERT_TRUE(child.Start({kChild, "finished", file.string()}, screen_));
    int status = 0;
    EXPECT_TRUE(Ends_At_Once(child, s.number, status));
    Expect_Ended_As_Chosen(status, s);
    EXPECT_EQ(Read_File(file), "a whole file");
    fs::remove(file);
  }
}

TEST_F(SignalTest, EachSignalEndsAnAlertThatWaitsAndTakesItsBoxAlong) {
  for (const char* tool : {"xwininfo", "timeout"}) {
    if (!On_Path(tool)) GTEST_SKIP() << "no " << tool << " here: the alert is not tested";
  }
  auto box_shows = [&] {
    return Output_Of(xserver_.On("xwininfo -name 'Signal Child Alert'")).find("IsViewable") !=
           std::string::npos;
  };
  for (const Signal& s : One_Of_Each_Way()) {
    SCOPED_TRACE(s.name);
    Child child;
    ASSERT_TRUE(child.Start({kChild, "alert"}, screen_));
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
    int status = 0;
    EXPECT_TRUE(Ends_At_Once(child, s.number, status));
    Expect_Ended_As_Chosen(status, s);
    EXPECT_TRUE(Poll_Until(1.0, [&] { return !box_shows(); })) << "the box went with the program";
  }
}

// As nohup or a shell's background job starts it: a signal ignored from the
// start never ends the program, and the save goes on. The program's own stop
// requests still end it.
TEST_F(SignalTest, ASignalIgnoredFromTheStartStaysIgnored) {
  const int ignored[] = {SIGQUIT, SIGUSR1, SIGRTMIN, SIGHUP};
  for (int s : ignored) signal(s, SIG_IGN);
  const fs::path part = folder_ / ".Level.dat.part";
  Child child;
  const bool started = child.Start({kChild, "marked", part.string()}, screen_);
  for (int s : ignored) signal(s, SIG_DFL);
  ASSERT_TRUE(started);
  for (int s : {SIGQUIT, SIGUSR1, SIGRTMIN}) kill(child.pid, s);
  EXPECT_EQ(Wait_Exit(child.pid, 0.5), -1) << "the program went on";
  EXPECT_TRUE(fs::exists(part)) << "and so does its save";
  int status = 0;
  EXPECT_TRUE(Ends_At_Once(child, SIGHUP, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
  EXPECT_FALSE(fs::exists(part)) << "the half-written file is removed";
}

// ---------------------------------------------------------------------------
// Every other way out the program takes
// ---------------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A fault ends the program as it would have without us: by the signal, or
// (under the sanitizers, which report these three) by their report.
void Expect_Ended_By(int status, int signal_number) {
  const bool reported =
      kSanitized &&
      (signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE) &&
      WIFEXITED(status) && WEXITSTATUS(status) != 0;
  EXPECT_TRUE(reported || (WIFSIGNALED(status) && WTERMSIG(status) == signal_number))
      << "wait status " << status << ", not signal " << signal_number;
}

TEST_F(SignalTest, AFaultRemovesTheMarkedFileAndEndsTheProgramAsBefore) {
  const std::string level = "Data 01,02\r";
  std::ofstream(folder_ / "Level.dat", std::ios::binary) << level;
  const fs::path part = folder_ / ".Level.dat.part";
  struct Case {
    const char* name;
    int signal_number;
    const char* own;  // the child's own fault, or nullptr: the signal sent from outside
  };
  const Case cases[] = {
      {"SIGABRT sent", SIGABRT, nullptr},
      {"SIGSEGV sent", SIGSEGV, nullptr},
      {"SIGBUS sent", SIGBUS, nullptr},
      {"SIGFPE sent", SIGFPE, nullptr},
      {"SIGILL sent", SIGILL, nullptr},
      {"abort()", SIGABRT, "abort"},
      {"a write through a wild pointer", SIGSEGV, "segv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int status = 0;
    if (c.own == nullptr) {
      Child child;
      ASSERT_TRUE(child.Start({kChild, "marked", part.string()}, screen_));
      ASSERT_TRUE(fs::exists(part));
      kill(child.pid, c.signal_number);
      EXPECT_TRUE(Ended_By_Itself(child.pid, 20, status)) << "still running: killed";
      child.pid = -1;
    } else {
      const pid_t pid = Spawn({kChild, "fault", part.string(), c.own}, screen_);
      ASSERT_GT(pid, 0);
      EXPECT_TRUE(Ended_By_Itself(pid, 20, status)) << "still running: killed";
    }
    Expect_Ended_By(status, c.signal_number);
    EXPECT_FALSE(fs::exists(part)) << "the half-written file is removed";
    EXPECT_EQ(Read_File(folder_ / "Level.dat"), level);
    EXPECT_EQ(Names_In(folder_), std::set<std::string>{"Level.dat"});
  }
}

// exit() from anywhere, as the window system's fatal error calls it.
TEST_F(SignalTest, ExitFromAnywhereRemovesTheMarkedFile) {
  for (int exit_status : {0, 1, 7}) {
    SCOPED_TRACE(exit_status);
    const fs::path part = folder_ / ".Level.dat.part";
    const pid_t pid = Spawn({kChild, "exit", part.string(), std::to_string(exit_status)}, screen_);
    ASSERT_GT(pid, 0);
    int status = 0;
    EXPECT_TRUE(Ended_By_Itself(pid, 20, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exit_status) << status;
    EXPECT_FALSE(fs::exists(part)) << "the half-written file is removed";
  }
}

// The alert's box is a child process of the program; when it ends through
// exit() (the window system's fatal error) the save goes on in the program.
TEST_F(SignalTest, AChildOfTheProgramThatExitsLeavesTheMarkedFile) {
  const fs::path part = folder_ / ".Level.dat.part";
  Child child;
  ASSERT_TRUE(child.Start({kChild, "fork_exit", part.string()}, screen_));
  EXPECT_TRUE(fs::exists(part)) << "the program's half-written file is still there";
  EXPECT_EQ(child.End_With(SIGTERM), 0);
  EXPECT_FALSE(fs::exists(part)) << "and goes when the program goes";
}

// ---------------------------------------------------------------------------
// Who handles the signals in which mode
// ---------------------------------------------------------------------------

using Handler = void (*)(int);

Handler Handler_Of(int signal_number) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler;
}

TEST(SignalModeTest, AHeadlessRunInstallsNothing) {
  std::vector<int> every = {SIGPIPE, SIGXFSZ, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
  for (const Signal& s : Ending_Signals()) every.push_back(s.number);
  std::vector<Handler> before;
  for (int s : every) before.push_back(Handler_Of(s));
  SysHeadlessBegin({});
  SysInit();
  EXPECT_FALSE(sys::SignalHandlersInstalled());
  for (size_t i = 0; i < every.size(); ++i)
    EXPECT_EQ(Handler_Of(every[i]), before[i]) << "signal " << every[i];
  SysHeadlessEnd();
}

// In a child process of its own: the real start takes the signals over, and
// a headless run after it puts back what the process had.
TEST_F(SignalTest, TheRealStartInstallsAndHeadlessPutsBack) {
  const pid_t pid = Spawn({kChild, "handlers"}, screen_);
  ASSERT_GT(pid, 0);
  int status = 0;
  EXPECT_TRUE(Ended_By_Itself(pid, 20, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 12) << "wait status " << status;
}

}  // namespace
