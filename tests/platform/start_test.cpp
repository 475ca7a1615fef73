// start_test.cpp -- both games started where there is no display to open a
// window on: one line that says so, status 1, at once; never a program that
// runs unseen on a video driver that shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "run_child.h"
#include "tests/shared/x_session.h"

namespace {

namespace fs = std::filesystem;

// A display number that no X server here serves.
std::string Display_Without_A_Server() {
  for (int n = 451; n < 999; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
  return ":998";
}

struct Case {
  const char* name;
  std::vector<std::string> set;  // besides what every case takes out of the environment
  std::string says;              // what the line says of the reason
};

TEST(StartTest, NoDisplayMeansOneLineAndStatusOne) {
  const std::string nowhere = Display_Without_A_Server();
  const fs::path runtime = fs::path(::testing::TempDir()) / "platform_start_runtime";
  fs::create_directories(runtime);  // a runtime folder with no Wayland server in it
  const std::string leaks = Leak_Suppressions(::testing::TempDir() + "platform_start_leaks.supp");
  const Case cases[] = {
      {"no DISPLAY", {}, "DISPLAY is not set"},
      {"no DISPLAY, a runtime folder",
       {"XDG_RUNTIME_DIR=" + runtime.string()},
       "DISPLAY is not set"},
      {"DISPLAY without a server", {"DISPLAY=" + nowhere}, "DISPLAY=" + nowhere},
      {"DISPLAY without a server, a runtime folder",
       {"DISPLAY=" + nowhere, "XDG_RUNTIME_DIR=" + runtime.string()},
       "DISPLAY=" + nowhere},
      {"the dummy driver asked for", {"SDL_VIDEODRIVER=dummy"}, "\"dummy\""},
      {"the offscreen driver asked for",
       {"SDL_VIDEODRIVER=offscreen", "DISPLAY=" + nowhere},
       "\"offscreen\""},
      {"the X driver asked for, no server", {"SDL_VIDEODRIVER=x11"}, "SDL_VIDEODRIVER=x11"},
      {"the X driver asked for, no server there",
       {"SDL_VIDEODRIVER=x11", "DISPLAY=" + nowhere},
       "SDL_VIDEODRIVER=x11: no X server answers at DISPLAY=" + nowhere},
  };
  for (const char* program : {BRIGHTVEIN_PROGRAM, RUBBLERUN_PROGRAM}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + ", " + c.name);
      ChildRun how;
      how.unset = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"};
      how.set = c.set;
      how.set.push_back(leaks);
      how.limit = 20;
      const ChildEnd end = Run_Child({program}, how);
      ASSERT_TRUE(end.in_time) << "still running after " << how.limit << " s: killed";
      EXPECT_EQ(end.signal, 0);
      EXPECT_EQ(end.status, 1);
      ASSERT_FALSE(end.err.empty());
      EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 1) << end.err;
      EXPECT_EQ(end.err.back(), '\n') << end.err;
      for (const std::string& part : {std::string("there is no display to open a window on"),
                                      std::string("DISPLAY"), c.says}) {
        EXPECT_NE(end.err.find(part), std::string::npos) << end.err;
      }
      EXPECT_EQ(end.out, "");
    }
  }
}

}  // namespace
