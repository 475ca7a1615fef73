// real_window_test.cpp -- the real SDL path, once, in an X server of its own:
// start-up with the folders beside the program, a window, drawing, flushes,
// pumps, key and mouse reads, and a fatal alert whose "Quit" ends the
// program (the child's "session"). And SysExit's status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/shared/x_session.h"

namespace {

TEST(RealWindowTest, RunsOnTheXServerAndEndsThroughTheFatalAlert) {
  for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "timeout"}) {
    if (!On_Path(tool)) GTEST_SKIP() << "no " << tool << " here: the real path is not tested";
  }
  XServer xserver;
  if (!xserver.Start()) GTEST_SKIP() << "no X server could start: the real path is not tested";
  const pid_t pid =
      Spawn({SIGNAL_CHILD, "session"},
            {"DISPLAY=" + xserver.display, "SDL_VIDEODRIVER=x11",
             Leak_Suppressions(::testing::TempDir() + "platform_real_window_leaks.supp")});
  ASSERT_GT(pid, 0);
  // The box of the fatal alert, answered with its default button, "Quit".
  int status = -1;
  const bool ended = Poll_Until(60, [&] {
    if (const std::string box = xserver.Showing_Window("Out of data"); !box.empty())
      xserver.Press_Return_In(box);
    return waitpid(pid, &status, WNOHANG) == pid;
  });
  if (!ended) Stop(pid, 5);
  ASSERT_TRUE(ended) << "the session never ended";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "wait status " << status << " (2: a check of the session failed, see its message)";
}

TEST(RealWindowDeathTest, ExitEndsTheProcessWithItsStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SysHeadlessEnd();
        SysExit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
