// real_window_test.cpp -- the real program, end to end, in an X server of its
// own (Xvfb): keys typed with xdotool, the window read back with xwd and
// checked by pixels against what the headless platform draws with the same
// code, and the X server's key repeat read with xset. Skipped where no X
// server can start.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

// Level 1 after a key left the title: the spawn's frames run unpaced, so the
// camera has long settled on the start cell when the digger stands there.
Screen Expected_Level_One() {
  Reset_With_Real_Pictures();
  SysHeadlessType(" ");
  Show_Title_Screen();
  Load_Data_Level();
  Start_Level();
  for (int frame = 0; frame < 5000 && Meise_S < 100; ++frame) {
    Run_Frame();
    Advance_Clock(0.002);
  }
  EXPECT_EQ(Meise_S, 100) << "the digger never stood on its start cell";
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

// A 32 x 32 cell picture as the display pass draws it, on black.
struct Cell {
  int16_t tile;
  Screen screen;
};

std::vector<Cell> Cell_Pictures(std::initializer_list<std::pair<int16_t, int16_t>> ranges) {
  Reset_With_Real_Pictures();
  SysClip(SysRect{0, 0, kWindowWidth, kWindowHeight});
  std::vector<Cell> cells;
  for (const auto& [first, last] : ranges) {
    for (int tile = first; tile <= last; ++tile) {
      SysColor(7);
      SysBox(0, 0, kWindowWidth, kWindowHeight, 1);
      Pic(static_cast<int16_t>(tile), 5, 5);  // the camera at 0: at (253, 255)
      const Screen window = Headless_Window();
      Cell cell{static_cast<int16_t>(tile), {}};
      cell.screen.w = cell.screen.h = 32;
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) cell.screen.px.push_back(window.At(253 + x, 255 + y));
      }
      cells.push_back(cell);
    }
  }
  SysHeadlessEnd();
  return cells;
}

// Where board cell (x, y) stands once the camera has settled on it.
int Settled_Left(int x) {
  return static_cast<int>(93 + 11.75 * x);
}
int Settled_Top(int y) {
  return static_cast<int>(95 + 32.0 * y * 25 / 88);
}

// Any of the cells within 3 pixels of where the camera puts board cell (x, y)
// once settled on it; the tile found, or 0.
int16_t Tile_At(const Screen& s, const std::vector<Cell>& cells, int x, int y) {
  int16_t best = 0;
  double best_likeness = 0.9;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      for (const Cell& cell : cells) {
        const double likeness =
            Cell_Likeness(s, cell.screen, Settled_Left(x) + dx, Settled_Top(y) + dy);
        if (likeness > best_likeness) {
          best_likeness = likeness;
          best = cell.tile;
        }
      }
    }
  }
  return best;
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

  // Any key: the frame turns black and level 1 shows through the camera,
  // settled on the digger on its start cell (the idle blink may show).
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

  // Killed from outside: the server's key repeat is as it was.
  EXPECT_EQ(kill(game.pid, SIGKILL), 0);
  EXPECT_EQ(Wait_Exit(game.pid, 20), -2) << "the kill ended it";
  game.pid = -1;
  EXPECT_EQ(Key_Repeat(xserver), repeat_before) << "after the kill";
}

// Screens of other depths draw the same title: 16 bits a pixel through the
// window's own surface, 30 bits (no surface there) through a renderer.
TEST_F(RealWindowTest, TheTitleShowsOnScreensOf16And30Bits) {
  const Screen title = Expected_Title();
  ASSERT_GE(Colours(title, kPlayArea, 16), 16) << "the title picture is in the set";
  for (const int depth : {16, 30}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    XServer deep;
    deep.depth = depth;
    ASSERT_TRUE(deep.Start(1024, 768)) << "no X server of that depth could start";
    XProgram program;
    program.xserver = &deep;
    ASSERT_TRUE(program.Start({kProgram}, "Rubblerun", kProgram + "_leaks.supp"))
        << "the window \"Rubblerun\" never showed";
    const bool shown = program.Wait_For_Screen(
        60, [&](const Screen& s) { return Likeness(s, title, kWholeWindow) > 0.995; });
    Save(program.last, "title_at_depth_" + std::to_string(depth));
    EXPECT_TRUE(shown) << "the title never showed";
    EXPECT_EQ(Stop(program.pid, 20), 0) << "SIGTERM ends the program with status 0";
  }
}

// The digger on its start cell, a step down, a dig, two steps up into row 1
// and a held right arrow, then SIGTERM. Each stage is looked for where the
// camera settles on the digger's cell.
TEST_F(RealWindowTest, TheDiggerStepsDigsAndWalksOnAHeldKeyThenSigtermEndsIt) {
  const std::vector<Cell> digger = Cell_Pictures(
      {{TILE_PLAYER_RIGHT, TILE_PLAYER_LEFT_LAST}, {TILE_PLAYER, TILE_PLAYER_BLINK_LAST}});
  const std::vector<Cell> dirt = Cell_Pictures({{TILE_DIRT, TILE_DIRT}});
  const Screen title = Expected_Title();
  ASSERT_GE(Colours(title, kPlayArea, 16), 16) << "the title picture is in the set";
  const std::string repeat_before = Key_Repeat(xserver);

  ASSERT_TRUE(Start_Program()) << "the window \"Rubblerun\" never showed";
  ASSERT_TRUE(game.Wait_For_Screen(60, [&](const Screen& s) {
    return Likeness(s, title, kWholeWindow) > 0.995;
  })) << "the title never showed";
  game.Type("space");
  ASSERT_TRUE(game.Wait_For_Screen(60, [&](const Screen& s) {
    return Tile_At(s, digger, 3, 2) != 0;
  })) << "the digger never stood on its start cell (3, 2)";
  Save(last, "3_digger_on_start");

  game.Type("Down");
  ASSERT_TRUE(game.Wait_For_Screen(30, [&](const Screen& s) {
    return Tile_At(s, digger, 3, 3) != 0;
  })) << "Down never moved the digger to (3, 3)";
  Save(last, "4_down");

  // "s" digs the dirt to the right without moving. (The digger shows its
  // digging frame until the next step of an idle blink, if one runs, so the
  // frame is not waited for.)
  game.Type("s");
  ASSERT_TRUE(game.Wait_For_Screen(30, [&](const Screen& s) {
    return Tile_At(s, dirt, 4, 3) == 0 && Tile_At(s, digger, 3, 3) != 0;
  })) << "\"s\" never dug (4, 3)";
  Save(last, "5_dug");

  for (int row : {2, 1}) {
    game.Type("Up");
    ASSERT_TRUE(
        game.Wait_For_Screen(30, [&](const Screen& s) { return Tile_At(s, digger, 3, row) != 0; }))
        << "Up never moved the digger to (3, " << row << ")";
  }

  // One press held: the step at the press, then the program's own repeat
  // after 8 ticks carries the digger on along row 1, which is open ground as
  // far as the boulder at (12, 1).
  game.Hold("Right", true);
  const double held = Now();
  Poll_Until(1.5, [&] { return Now() - held > 1.2; });
  game.Hold("Right", false);
  int reached = 0;
  const bool walked = game.Wait_For_Screen(30, [&](const Screen& s) {
    for (int x = 12; x >= 6; --x) {
      if (Tile_At(s, digger, x, 1) != 0) {
        reached = x;
        return true;
      }
    }
    return false;
  });
  Save(last, "6_held_right");
  ASSERT_TRUE(walked) << "a held Right never carried the digger 3 cells or more";
  std::printf("[ walked ] a held Right took the digger from column 3 to column %d\n", reached);

  // Ends at once with status 0, and the server's key repeat is as it was.
  EXPECT_EQ(kill(game.pid, SIGTERM), 0);
  EXPECT_EQ(Wait_Exit(game.pid, 20), 0) << "SIGTERM ends the program with status 0";
  game.pid = -1;
  EXPECT_EQ(Key_Repeat(xserver), repeat_before);
}

// SIGTERM, SIGINT and SIGHUP end the program at once wherever it is, with
// status 0, and leave the server's key repeat as it was: at the title, which
// tests no quit request, and in play, also while the digger spawns and
// nothing pumps.
TEST_F(RealWindowTest, EachSignalEndsTheProgramAtTheTitleAndInPlay) {
  struct Signal {
    int number;
    const char* name;
  };
  constexpr Signal kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
  const Screen title = Expected_Title();
  const Screen level = Expected_Level_One();
  ASSERT_GE(Colours(title, kPlayArea, 16), 16) << "the title picture is in the set";
  const std::string repeat_before = Key_Repeat(xserver);
  ASSERT_NE(repeat_before, "") << "xset q shows no key repeat";

  for (const bool in_play : {false, true}) {
    for (const Signal& signal : kSignals) {
      SCOPED_TRACE(std::string(signal.name) + (in_play ? " in play" : " at the title"));
      ASSERT_TRUE(Start_Program()) << "the window \"Rubblerun\" never showed";
      ASSERT_TRUE(game.Wait_For_Screen(60, [&](const Screen& s) {
        return Likeness(s, title, kWholeWindow) > 0.995;
      })) << "the title never showed";
      if (in_play) {
        game.Type("space");
        ASSERT_TRUE(game.Wait_For_Screen(60, [&](const Screen& s) {
          return Likeness(s, level, kWholeWindow) > 0.995;
        })) << "level 1 never showed";
      }
      kill(game.pid, signal.number);
      const int status = Wait_Exit(game.pid, 1.0);
      if (status == -1) Stop(game.pid, 5);
      game.pid = -1;
      EXPECT_EQ(status, 0) << "gone within a second with status 0";
      EXPECT_EQ(Key_Repeat(xserver), repeat_before);
    }
  }
}

}  // namespace
