// outside_faults_test.cpp -- the real platform against faults from outside:
// output into a closed pipe, a save that meets the file-size limit, and the X
// server going away while the save's alert waits. Nothing is killed by a
// signal it did not ask for, the old "Level.dat" stays byte for byte, and no
// half-written file is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/shared/run_child.h"
#include "tests/shared/x_session.h"

namespace {

namespace fs = std::filesystem;

const std::string kChild = SIGNAL_CHILD;

fs::path Fresh_Folder(const std::string& name) {
  const fs::path folder = fs::path(::testing::TempDir()) / "platform_outside" / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The child's environment: the X server's video driver alone.
std::vector<std::string> On_Screen(const XServer& xserver) {
  return {"DISPLAY=" + xserver.display, "SDL_VIDEODRIVER=x11",
          Leak_Suppressions(::testing::TempDir() + "platform_outside_leaks.supp")};
}

// A picture whose compressed pixels are damaged: the platform says so on
// standard error as it passes the picture over.
void Write_Damaged_Picture(const fs::path& path) {
  std::vector<uint32_t> px(64 * 64);
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
  ASSERT_TRUE(SysHeadlessWritePng(path.c_str(), 64, 64, px.data()));
  std::string bytes = Read_File(path);
  const size_t idat = bytes.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  for (size_t i = idat + 40; i < idat + 80; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ClosedPipeTest, OutputIntoAClosedPipeIsNoEnd) {
  if (!On_Path("Xvfb")) GTEST_SKIP() << "no Xvfb here: the real platform is not tested";
  XServer xserver;
  if (!xserver.Start()) GTEST_SKIP() << "no X server could start: not tested";
  const fs::path folder = Fresh_Folder("closed_pipe");
  Write_Damaged_Picture(folder / "250.png");
  struct Case {
    const char* name;
    std::vector<std::string> set;
    int status;  // 4: the damaged picture was passed over and the program went on
  };
  const Case cases[] = {
      {"a damaged picture", On_Screen(xserver), 4},
      {"no display", {On_Screen(xserver).back()}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildRun how;
    how.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    how.set = c.set;
    // Caught first: the program does write to standard error here.
    const ChildEnd seen = Run_Child({kChild, "picture", folder.string(), "250"}, how);
    ASSERT_TRUE(seen.in_time);
    EXPECT_EQ(seen.status, c.status);
    EXPECT_NE(seen.err, "") << "nothing written: the closed pipe would prove nothing";
    how.closed_pipe = true;
    const ChildEnd end = Run_Child({kChild, "picture", folder.string(), "250"}, how);
    ASSERT_TRUE(end.in_time) << "still running: killed";
    EXPECT_EQ(end.signal, 0) << "ended by a signal";
    EXPECT_EQ(end.status, c.status);
  }
}

// A save whose file meets the file-size limit, its alert on the screen, and
// what ends the wait: "Continue" for each alert, a signal (one that ends the
// program with status 0, Ctrl+\'s that ends it by itself), or the X server
// going away.
TEST(SaveAlertTest, ASaveOverTheFileSizeLimitAlertsAndLeavesNothingBehind) {
  for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "timeout"}) {
    if (!On_Path(tool)) GTEST_SKIP() << "no " << tool << " here: not tested";
  }
  enum How { kContinue, kSignal, kServerGone };
  struct Case {
    const char* name;
    How how;
    int signal_number;  // kSignal: the one sent
    int status;         // the exit status; -1: any
    int killed_by;      // or the signal that ends it; 0: none
  };
  const Case cases[] = {
      {"Continue at every alert", kContinue, 0, 6, 0},  // 6: the program went on
      {"SIGTERM", kSignal, SIGTERM, 0, 0},
      {"SIGUSR1", kSignal, SIGUSR1, 0, 0},
      {"SIGQUIT", kSignal, SIGQUIT, -1, SIGQUIT},
      {"the X server goes away", kServerGone, 0, -1, 0},
  };
  const DefaultSignals defaults({SIGUSR1, SIGQUIT});
  const std::string old_level = "Data 01,01\r";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XServer xserver;
    if (!xserver.Start()) GTEST_SKIP() << "no X server could start: not tested";
    const fs::path folder = Fresh_Folder("save_" + std::to_string(&c - cases));
    std::ofstream(folder / "Level.dat", std::ios::binary) << old_level;
    // 1024 bytes: the ninth of the 22 lines of 125 does not fit.
    Child child;
    ASSERT_TRUE(child.Start({kChild, "save", folder.string()}, On_Screen(xserver), 1024));
    const pid_t pid = child.pid;
    // A key typed in the window starts the save: the window has the keyboard
    // as the editor's has when it saves.
    std::string window;
    ASSERT_TRUE(
        Poll_Until(30, [&] { return !(window = xserver.Showing_Window("Save Child")).empty(); }));
    Output_Of(xserver.On("xdotool windowfocus --sync " + window));
    Output_Of(xserver.On("xdotool key s"));
    auto alert = [&] { return xserver.Showing_Window("The program has returned a file error."); };
    int status = 0;
    auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };
    bool gone = false;
    const bool shown = Poll_Until(60, [&] {
      gone = ended();
      return gone || !alert().empty();
    });
    if (gone) child.pid = -1;
    ASSERT_TRUE(shown && !gone) << "no alert showed; wait status " << status;
    bool marked = false;
    for (const std::string& name : Names_In(folder)) marked |= name.rfind(".Level.dat.", 0) == 0;
    EXPECT_TRUE(marked) << "the alert is up in the middle of the save";

    if (c.how == kSignal) kill(pid, c.signal_number);
    if (c.how == kServerGone) {
      Stop(xserver.pid, 5);
      xserver.pid = -1;
    }
    const bool end = Poll_Until(60, [&] {
      if (c.how == kContinue) {
        if (const std::string box = alert(); !box.empty()) xserver.Press_Return_In(box);
      }
      return ended();
    });
    if (end) child.pid = -1;
    ASSERT_TRUE(end) << "the program never ended";
    EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, c.killed_by) << "wait status " << status;
    if (c.status != -1) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << "wait status " << status;
    }
    EXPECT_EQ(Read_File(folder / "Level.dat"), old_level) << "the old file byte for byte";
    EXPECT_EQ(Names_In(folder), std::set<std::string>{"Level.dat"}) << "nothing left beside it";
  }
}

}  // namespace
