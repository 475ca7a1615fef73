// real_window_test.cpp -- the real program, end to end, in an X server of its
// own (Xvfb): keys typed with xdotool, the window read back with xwd and
// checked by pixels against what the headless platform draws with the same
// code, and the X server's key repeat read with xset. Skipped where no X
// server can start.
#include <csignal>
#include <cstdio>
#include <string>

#include "tests/rubblerun/fixture.h"
#include "tests/shared/x_session.h"

namespace {

const std::string kProgram = RUBBLERUN_PROGRAM;

void Save(const Screen& s, const std::string& name) {
  Save_Screen(s, kProgram + "_screens", name);
}

// ---------------------------------------------------------------------------
// What the screens should show: the game's own procedures on the headless
// platform with the real pictures.
// ---------------------------------------------------------------------------
struct Taken {};

void Reset_With_Real_Pictures() {
  SysHeadlessOptions options;
  options.pictures = kProgram + "_pictures";
  Reset_Rubblerun(options);
  Start_Game();
}

// The title as it waits for its key: taken at its first read.
Screen Expected_Title() {
  Reset_With_Real_Pictures();
  Screen title;
  SysHeadlessSetHook(
      [](void* user) {
        *static_cast<Screen*>(user) = Headless_Window();
        throw Taken{};
      },
      &title);
  try {
    Show_Title_Screen();
  } catch (const Taken&) {
  }
  SysHeadlessSetHook(nullptr, nullptr);
  SysHeadlessEnd();
  return title;
}

// Level 1's first frame after a key left the title.
Screen Expected_Level_One() {
  Reset_With_Real_Pictures();
  SysHeadlessType(" ");
  Show_Title_Screen();
  Load_Data_Level();
  Start_Level();
  Run_Frame();
  Screen level = Headless_Window();
  SysHeadlessEnd();
  return level;
}

// The key repeat the X server applies to every program: on or off, its delay
// and its rate.
std::string Key_Repeat(const XServer& xserver) {
  const std::string all = Output_Of(xserver.On("xset q"));
  std::string repeat;
  for (const char* what : {"auto repeat:", "auto repeat delay:"}) {
    const size_t at = all.find(what);
    if (at == std::string::npos) return "";
    repeat += all.substr(at, all.find('\n', at) - at) + "\n";
  }
  return repeat;
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "xset"}) {
      if (!On_Path(tool)) GTEST_SKIP() << "no " << tool << " here: the real window is not tested";
    }
    if (!xserver.Start()) GTEST_SKIP() << "no X server could start: the real window is not tested";
    game.xserver = &xserver;
  }
  void TearDown() override {
    if (HasFailure() && game.last.w > 0) Save(game.last, "failed");
    Stop(game.pid, 5);
  }

  bool Start_Program() { return game.Start({kProgram}, "Rubblerun", kProgram + "_leaks.supp"); }

  XServer xserver;
  XProgram game;
  Screen& last = game.last;
};

constexpr SysRect kWholeWindow{0, 0, kWindowWidth, kWindowHeight};

TEST_F(RealWindowTest, TitleThenLevelOneAndTheServersKeyRepeatNeverChanges) {
  const Screen title = Expected_Title();
  const Screen level = Expected_Level_One();
  Save(title, "expected_title");
  Save(level, "expected_level_1");
  ASSERT_EQ(title.w, 672);
  ASSERT_EQ(title.h, 416);
  ASSERT_GE(Colours(title, kPlayArea, 16), 16) << "the title picture is in the set";

  const std::string repeat_before = Key_Repeat(xserver);
  ASSERT_NE(repeat_before, "") << "xset q shows no key repeat";

  ASSERT_TRUE(Start_Program()) << "the window \"Rubblerun\" never showed";
  ASSERT_TRUE(game.Wait_For_Screen(60, [&](const Screen& s) {
    return Likeness(s, title, kWholeWindow) > 0.995;
  })) << "the title never showed";
  const double title_ms = (Now() - game.started) * 1000;
  Save(last, "1_title");
  std::printf("[ timing ] first title frame seen %.0f ms after the program started\n", title_ms);
  RecordProperty("first_title_frame_ms", static_cast<int>(title_ms));
  EXPECT_EQ(last.w, 672);
  EXPECT_EQ(last.h, 416);
  EXPECT_EQ(Key_Repeat(xserver), repeat_before) << "the program changed the server's key repeat";

  // Any key: the frame turns black and level 1 shows through the camera.
  game.Type("space");
  ASSERT_TRUE(game.Wait_For_Screen(60, [&](const Screen& s) {
    return Likeness(s, level, kWholeWindow) > 0.995;
  })) << "level 1 never showed";
  Save(last, "2_level_1");
  for (SysRect strip : {SysRect{0, 0, 672, 32}, SysRect{0, 32, 32, 384}, SysRect{640, 32, 672, 384},
                        SysRect{0, 384, 672, 416}}) {
    EXPECT_EQ(Colours(last, strip, 2), 1)
        << "the frame at (" << strip.left << ", " << strip.top << ")";
    EXPECT_EQ(last.At(strip.left, strip.top), kBlack);
  }
  EXPECT_EQ(Key_Repeat(xserver), repeat_before);

  // Nothing pumps once the level runs without a player, so the program is
  // ended from outside: the server's key repeat is as it was.
  EXPECT_EQ(kill(game.pid, SIGKILL), 0);
  EXPECT_EQ(Wait_Exit(game.pid, 20), -2) << "the kill ended it";
  game.pid = -1;
  EXPECT_EQ(Key_Repeat(xserver), repeat_before) << "after the kill";
}

}  // namespace
