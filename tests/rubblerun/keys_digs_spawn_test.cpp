// keys_digs_spawn_test.cpp -- the typed key of a frame and its bounds, the
// four digs, the restart from the loaded level, the spawn sequence with its
// timing and its claim, the exit, and the restart four seconds after a death.
#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/rubblerun/fixture.h"

namespace {

// A game under way after an hour of uptime, the player active.
class KeysTest : public RubblerunTest {
 protected:
  void SetUp() override {
    Start_Test_Game();
    Meise_S = 100;
  }
};

// ---------------------------------------------------------------------------
// The key of a frame
// ---------------------------------------------------------------------------

// Every cell dirt, the ring too, so that only the bounds stop a dig.
void Fill_Everything_With_Dirt() {
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) a_SA(x, y) = b_SA(x, y) = TILE_DIRT;
  }
}

// The cells a frame's key emptied, as "x,y" texts.
std::string Emptied() {
  std::string cells;
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) {
      if (b_SA(x, y) == TILE_SPACE) cells += std::to_string(x) + "," + std::to_string(y) + " ";
    }
  }
  return cells;
}

TEST_F(KeysTest, EachDigKeyActsOnlyWithinItsBoundAndOtherCharactersDoNothing) {
  struct Case {
    const char* typed;
    int x, y;
    const char* emptied;
  };
  // clang-format off
  const Case cases[] = {
      // typed  player   emptied
      {"a",     2,  10,  "1,10 "},
      {"a",     1,  10,  ""},        // column 1: the bound, not the steel, stops it
      {"s",     38, 10,  "39,10 "},
      {"s",     39, 10,  ""},
      {"w",     10, 2,   "10,1 "},
      {"w",     10, 1,   ""},
      {"y",     10, 19,  "10,20 "},
      {"y",     10, 20,  ""},
      {"A",     10, 10,  ""},        // capitals do nothing
      {"S",     10, 10,  ""},
      {"W",     10, 10,  ""},
      {"Y",     10, 10,  ""},
      {"z",     10, 10,  ""},        // "y", not "z", digs down
      {"d",     10, 10,  ""},
      {" ",     10, 10,  ""},
      {"\x10",  10, 10,  ""},        // a function key
      {"\x7f",  10, 10,  ""},        // forward Delete
      {"\x01",  10, 10,  ""},        // Home
      {"\x0b",  10, 10,  ""},        // Page Up
      {"\x1a",  10, 10,  ""},        // a character beyond ASCII (ö, ф)
      {"2",     10, 10,  ""},        // a digit, from the keypad too
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.typed << "' at " << c.x << "," << c.y);
    SetUp();
    Fill_Everything_With_Dirt();
    Set_Board({"P"}, c.x, c.y);
    lmd_S = 2;
    SysHeadlessType(c.typed);
    Keytest();
    EXPECT_STREQ(a_str.c_str(), c.typed);
    EXPECT_EQ(Emptied(), c.emptied);
    EXPECT_EQ(lmd_S, 2) << "a key, even one the game ignores, keeps the last move";
    EXPECT_EQ(typ_x_S, c.x);
    EXPECT_EQ(typ_y_S, c.y);
  }
}

TEST_F(KeysTest, AFrameWithoutAKeyForgetsTheLastMoveAndAFrameWithoutAPlayerReadsNothing) {
  struct Case {
    int16_t meise;
    const char* typed;
    int16_t lmd_after;
    int16_t catd_after;
    double pumped;
  };
  const Case cases[] = {
      {100, "", 0, 1, 2 / 60.0},
      {100, "w", 3, 1, 2 / 60.0},
      {99, "w", 3, 0, 0},  // the key waits for the player
      {0, "", 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Meise " << c.meise << " '" << c.typed << "'");
    SetUp();
    Fill_Level(TILE_DIRT);
    Set_Board({"P"}, 10, 10);
    Meise_S = c.meise;
    lmd_S = 3;
    catd_S = 1;
    SysHeadlessType(c.typed);
    const double before = MyGetTime();
    Keytest();
    EXPECT_NEAR(MyGetTime() - before, c.pumped, 1e-6);
    EXPECT_EQ(lmd_S, c.lmd_after);
    EXPECT_EQ(catd_S, c.catd_after);
    EXPECT_EQ(b_SA(10, 9), *c.typed != '\0' && c.meise > 99 ? TILE_SPACE : TILE_DIRT);
  }
}

// ---------------------------------------------------------------------------
// The digs
// ---------------------------------------------------------------------------

// B N P as they lie for a dig to the left; a dig to the right sees the mirror
// image. The player stands (506).
struct SidewaysDig {
  const char* what;
  char n;
  char b;
  const char* claims;        // B N P before
  const char* after;         // b_SA of B N P; @ is the digging player
  const char* claims_after;  // B N P
  int diamonds;
};

// clang-format off
const SidewaysDig kSidewaysDigs[] = {
    // what                              N    B    claims  after  claims  diamonds
    {"diamond",                          'd', ':', "000",  ":.@", "010",  1},
    {"diamond a rule claimed",           'd', ':', "011",  ":.@", "011",  1},
    {"dirt",                             ':', ':', "000",  ":.@", "010",  0},
    {"dirt a rule claimed",              ':', ':', "010",  ":.@", "010",  0},
    {"boulder, space beyond",            'O', '.', "000",  "O.P", "110",  0},
    {"boulder, claimed space beyond",    'O', '.', "110",  "O.P", "110",  0},
    {"boulder, dirt beyond",             'O', ':', "000",  ":OP", "000",  0},
    {"boulder, boulder beyond",          'O', 'O', "000",  "OOP", "000",  0},
    {"space",                            '.', ':', "000",  ":.P", "000",  0},
    {"wall",                             'W', ':', "000",  ":WP", "000",  0},
    {"steel",                            'X', ':', "000",  ":XP", "000",  0},
    {"firefly",                          'f', ':', "000",  ":fP", "000",  0},
    {"butterfly",                        'b', ':', "000",  ":bP", "000",  0},
    {"amoeba",                           'a', ':', "000",  ":aP", "000",  0},
    {"dormant magic wall",               'm', ':', "000",  ":mP", "000",  0},
    {"active magic wall",                'M', ':', "000",  ":MP", "000",  0},
    {"explosion",                        'x', ':', "000",  ":xP", "000",  0},
    {"open exit",                        'E', ':', "000",  ":EP", "000",  0},
};
// clang-format on

TEST_F(KeysTest, SidewaysDigsTakeDiamondsClearDirtPushBouldersAndNeverMoveThePlayer) {
  struct Dig {
    const char* name;
    void (*dig)();
    char shows;
    int16_t tile;
    bool mirrored;
  };
  const Dig digs[] = {
      {"left", Dig_Left, '<', TILE_PLAYER_LEFT, false},
      {"right", Dig_Right, '>', TILE_PLAYER_RIGHT, true},
  };
  constexpr int x0 = 3, y = 5;
  for (const Dig& d : digs) {
    for (const SidewaysDig& c : kSidewaysDigs) {
      SCOPED_TRACE(testing::Message() << d.name << ": " << c.what);
      SetUp();
      Daimonds_S = 2;
      lmd_S = 4;
      laz_S = 211;  // walk frames in mid cycle: a dig shows the first
      raz_S = 203;
      const auto lay = [&](std::string text) { return d.mirrored ? Reversed(text) : text; };
      std::string after = c.after;
      std::replace(after.begin(), after.end(), '@', d.shows);
      Set_Board({lay(std::string{c.b, c.n, 'P'})}, x0, y);
      Set_Rows(c_SA, {lay(c.claims)}, x0, y, Digit_Legend());
      const int px = typ_x_S;

      d.dig();

      EXPECT_EQ(Rows(b_SA, x0, y, 3, 1)[0], lay(after));
      EXPECT_EQ(Rows(c_SA, x0, y, 3, 1, Digit_Legend())[0], lay(c.claims_after));
      if (b_SA(px, y) != TILE_PLAYER) {
        EXPECT_EQ(b_SA(px, y), d.tile);
      }
      EXPECT_EQ(Daimonds_S, 2 + c.diamonds);
      EXPECT_EQ(typ_x_S, px);
      EXPECT_EQ(laz_S, 211);
      EXPECT_EQ(raz_S, 203);
      EXPECT_EQ(lmd_S, 4) << "a dig is no move";
    }
  }
}

TEST_F(KeysTest, VerticalDigsClearEveryTileFromDirtUpAndShowThePlayerOfTheFrameStart) {
  struct Case {
    const char* what;
    char n;
    bool empties;
    int diamonds;
  };
  const Case cases[] = {
      {"diamond", 'd', true, 1},
      {"dirt", ':', true, 0},
      {"space", '.', true, 0},
      {"wall", 'W', true, 0},
      {"active magic wall", 'M', true, 0},
      {"dormant magic wall", 'm', true, 0},
      {"firefly", 'f', true, 0},
      {"explosion", 'x', true, 0},
      {"amoeba", 'a', true, 0},
      {"boulder", 'O', false, 0},
      {"steel", 'X', false, 0},
      {"butterfly", 'b', false, 0},
      {"open exit", 'E', false, 0},
  };
  struct Dig {
    const char* name;
    void (*dig)();
    int dy;
  };
  const Dig digs[] = {{"up", Dig_Up, -1}, {"down", Dig_Down, +1}};
  constexpr int x = 5, py = 6;
  for (const Dig& d : digs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << d.name << ": " << c.what);
      SetUp();
      Fill_Level(TILE_DIRT);
      Set_Board({"P"}, x, py);
      const int ny = py + d.dy;
      Set_Rows(a_SA, {std::string(1, c.n)}, x, ny);
      Set_Rows(b_SA, {std::string(1, c.n)}, x, ny);
      a_SA(x, py) = TILE_PLAYER_BLINK + 1;  // as the frame began
      b_SA(x, py) = TILE_PLAYER_BLINK + 2;  // the blink wrote its next frame
      lmd_S = 1;

      d.dig();

      EXPECT_EQ(b_SA(x, ny), c.empties ? TILE_SPACE : a_SA(x, ny));
      EXPECT_EQ(c_SA(x, ny), c.empties ? 1 : 0);
      EXPECT_EQ(b_SA(x, py), c.empties ? TILE_PLAYER_BLINK + 1 : TILE_PLAYER_BLINK + 2);
      EXPECT_EQ(c_SA(x, py), 0);
      EXPECT_EQ(b_SA(x, py - d.dy), TILE_DIRT) << "nothing on the player's other side";
      EXPECT_EQ(b_SA(x, ny + d.dy), TILE_DIRT) << "nothing beyond N";
      EXPECT_EQ(Daimonds_S, c.diamonds);
      EXPECT_EQ(typ_y_S, py);
      EXPECT_EQ(lmd_S, 1);
    }
  }
}

// In the frame after the spawn placed the player, the current board still
// holds the flash's last tile, space: the dig must not write it over the
// player, or a boulder could fall into the player's cell unharmed and the
// player's next step would wipe it out.
TEST_F(KeysTest, AVerticalDigRightAfterTheSpawnKeepsThePlacedPlayer) {
  for (void (*dig)() : {Dig_Up, Dig_Down}) {
    SetUp();
    Fill_Level(TILE_DIRT);
    a_SA(3, 2) = TILE_SPACE;
    b_SA(3, 2) = TILE_PLAYER;
    c_SA(3, 2) = 1;
    typ_x_S = 3;
    typ_y_S = 2;
    dig();
    EXPECT_EQ(b_SA(3, 2), TILE_PLAYER);
    EXPECT_EQ(b_SA(3, dig == Dig_Up ? 1 : 3), TILE_SPACE);
  }
}

TEST_F(KeysTest, AHeldDigActsInEveryFrameAndTakesWhatFallsIn) {
  Fill_Level(TILE_DIRT);
  Set_Board({"d", "P"}, 5, 5);
  Dig_Up();
  x_S = 5;
  y_S = 5;
  Commit_Board();
  EXPECT_EQ(Daimonds_S, 1);
  EXPECT_EQ(a_SA(5, 5), TILE_SPACE);
  a_SA(5, 5) = b_SA(5, 5) = TILE_DIAMOND + 3;  // another one fell in
  Dig_Up();
  EXPECT_EQ(Daimonds_S, 2);
  EXPECT_EQ(b_SA(5, 5), TILE_SPACE);
}

// ---------------------------------------------------------------------------
// The restart
// ---------------------------------------------------------------------------

TEST_F(KeysTest, TheRestartPutsTheLoadedLevelBackWithFreshHeadingsAndDrawsIt) {
  SysHeadlessOptions options;
  options.pictures = Solid_Pictures();
  Start_Test_Game(options);
  // The level as loaded, and a board that has run on since.
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) {
      d_SA(x, y) = x <= 39 && y <= 21 ? TILE_DIRT : TILE_NONE;
      a_SA(x, y) = b_SA(x, y) = TILE_BOULDER;
      c_SA(x, y) = 1;
      m_SA(x, y) = 500;
      n_SA(x, y) = 2;
    }
  }
  Set_Rows(d_SA, {"Xfgb", "Xcde"}, 0, 0,
           Tile_Legend_With({{'g', 525, 525}, {'c', 303, 303}, {'e', 307, 307}}));
  xstart_S = 7;
  ystart_S = 4;
  Daimonds_S = 11;
  Meise_S = 1;
  lives_S = 3;
  catd_S = 1;
  timerr = 12;

  Board_Again();

  const Legend legend = Tile_Legend_With({{'g', 525, 525}, {'c', 303, 303}, {'e', 307, 307}});
  EXPECT_EQ(Rows(a_SA, 0, 0, 5, 2, legend), (Picture{"Xfgb:", "Xcde:"}));
  EXPECT_EQ(Rows(b_SA, 0, 0, 5, 2, legend), (Picture{"Xfgb:", "Xcde:"}));
  EXPECT_EQ(Rows(m_SA, 0, 0, 5, 2, Digit_Legend()), (Picture{"04000", "00000"}))
      << "a heading under the loaded firefly only";
  EXPECT_EQ(Rows(n_SA, 0, 0, 5, 2, Digit_Legend()), (Picture{"00030", "03030"}))
      << "under every butterfly";
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) {
      ASSERT_EQ(c_SA(x, y), 0) << x << "," << y;
      ASSERT_EQ(a_SA(x, y), d_SA(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(typ_x_S, 7);
  EXPECT_EQ(typ_y_S, 4);
  EXPECT_EQ(Daimonds_S, 11) << "the count of the attempt is the death's to clear";
  EXPECT_EQ(Meise_S, 1);
  EXPECT_EQ(lives_S, 3);
  EXPECT_EQ(catd_S, 1);
  EXPECT_EQ(timerr, 12);
  EXPECT_EQ(x_S, 41);
  EXPECT_EQ(y_S, 23);
  // Drawn at once through the camera at 0: cell (0, 0) at (93, 95).
  EXPECT_EQ(Picture_At(93, 95), TILE_STEEL);
  EXPECT_EQ(Picture_At(93 + 32, 95), TILE_FIREFLY);
}

// ---------------------------------------------------------------------------
// The spawn sequence
// ---------------------------------------------------------------------------

TEST_F(KeysTest, TheStartCellShowsSteelAndSpaceByTheCountAndThePlayerAtThirty) {
  struct Case {
    int16_t count;  // after the call
    int16_t tile;
  };
  const Case cases[] = {
      {1, TILE_STEEL},  {4, TILE_STEEL},  {5, TILE_SPACE},  {9, TILE_SPACE},
      {10, TILE_STEEL}, {14, TILE_STEEL}, {15, TILE_SPACE}, {19, TILE_SPACE},
      {20, TILE_STEEL}, {24, TILE_STEEL}, {25, TILE_SPACE}, {29, TILE_SPACE},
  };
  level_S = 3;  // starts at (3, 2)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    for (const bool due : {false, true}) {
      if (due && c.count == 1) continue;
      Meise_S = static_cast<int16_t>(due ? c.count - 1 : c.count);
      timerxj = due ? 0.1 : 0.0999;
      b_SA(3, 2) = TILE_DIRT;
      c_SA(3, 2) = 0;
      New_Meise();
      EXPECT_EQ(Meise_S, c.count);
      EXPECT_EQ(b_SA(3, 2), c.tile);
      EXPECT_EQ(c_SA(3, 2), 1);
    }
  }
  EXPECT_EQ(timerj, 0) << "the tick pass stamps j, not the spawn";

  Meise_S = 29;
  timerxj = 0.1;
  typ_x_S = 9;
  New_Meise();
  EXPECT_EQ(Meise_S, 100);
  EXPECT_EQ(b_SA(3, 2), TILE_PLAYER);
  EXPECT_EQ(typ_x_S, 3);
  EXPECT_EQ(typ_y_S, 2);
}

TEST_F(KeysTest, TheFirstSpawnOfALevelLooksItsStartCellUpAndLaterRestartsKeepIt) {
  struct Case {
    int16_t level;
    int16_t xstart, ystart;  // before
    int16_t x, y;            // the cell used
  };
  const Case cases[] = {
      {1, 0, 0, 3, 2},   {5, 0, 0, 3, 3},
      {9, 0, 0, 19, 1},  {9, 7, 0, 7, 1},  // each half is looked up on its own
      {1, 12, 8, 12, 8},                   // a restart of the same level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    SetUp();
    level_S = c.level;
    xstart_S = c.xstart;
    ystart_S = c.ystart;
    typ_x_S = 30;  // where Board_Again put the player: the start cell, or (0, 0)
    typ_y_S = 17;
    Meise_S = 1;
    timerxj = 0;
    New_Meise();
    EXPECT_EQ(xstart_S, c.x);
    EXPECT_EQ(ystart_S, c.y);
    EXPECT_EQ(typ_x_S, c.xstart == 0 ? c.x : 30);
    EXPECT_EQ(typ_y_S, c.ystart == 0 ? c.y : 17);
    EXPECT_EQ(b_SA(c.x, c.y), TILE_STEEL);
    EXPECT_EQ(c_SA(c.x, c.y), 1);
  }
}

// Frame by frame from a level's load, 30 ms apart: the restart and the first
// step in the first frame, then one step per 4 frames (the spawn clock's
// tenth of a second, crossed), the start cell claimed after every frame, and
// no pump until the player stands.
TEST_F(KeysTest, TheSpawnRunsFrameByFrameFromTheLevelsFirstFrameToThePlacedPlayer) {
  Load_Data_Level();
  Start_Level();
  Meise_S = 0;
  ASSERT_EQ(Run_Frame(), kFrameGoOn);
  ASSERT_EQ(Meise_S, 2) << "restarted and stepped in the first frame";
  EXPECT_EQ(b_SA(3, 2), TILE_STEEL);
  EXPECT_EQ(a_SA(3, 2), TILE_SPACE) << "shown from the next frame on";

  int frames = 1;
  int16_t last = Meise_S;
  while (Meise_S < 100 && frames < 400) {
    EXPECT_EQ(c_SA(3, 2), 1) << "claimed into the next frame's scan, count " << Meise_S;
    EXPECT_EQ(b_SA(3, 2) == TILE_STEEL,
              last <= 4 || (last >= 10 && last <= 14) || (last >= 20 && last <= 24))
        << "count " << last;
    Advance_Clock(0.03);
    const double before = MyGetTime();
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    EXPECT_EQ(MyGetTime(), before) << "no pump while spawning";
    ++frames;
    if (Meise_S != last) {
      EXPECT_EQ(frames % 4, 1) << "a step every fourth frame";
      if (Meise_S != 100) {
        EXPECT_EQ(Meise_S, last + 1);
      }
    }
    last = Meise_S;
  }
  ASSERT_EQ(Meise_S, 100);
  EXPECT_EQ(frames, 1 + 28 * 4);
  EXPECT_EQ(b_SA(3, 2), TILE_PLAYER);
  EXPECT_EQ(c_SA(3, 2), 1);
  EXPECT_EQ(typ_x_S, 3);
  EXPECT_EQ(typ_y_S, 2);

  // The next frame reads a key: one pump; the player is on the board.
  const double before = MyGetTime();
  ASSERT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_NEAR(MyGetTime() - before, 2 / 60.0, 1e-6);
  EXPECT_EQ(a_SA(3, 2), TILE_PLAYER);
  EXPECT_EQ(c_SA(3, 2), 0);
}

// ---------------------------------------------------------------------------
// The exit
// ---------------------------------------------------------------------------

TEST_F(KeysTest, TheExitIsWrittenUnclaimedAtTheLevelsExitCell) {
  struct Case {
    int16_t level;
    int x, y;
  };
  const Case cases[] = {{1, 38, 16}, {5, 18, 10}, {9, 1, 3}, {10, 18, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    level_S = c.level;
    b_SA(c.x, c.y) = TILE_PLAYER_RIGHT + 2;  // a player stepped on it this frame
    Make_Exit();
    EXPECT_EQ(b_SA(c.x, c.y), TILE_EXIT_OPEN);
    EXPECT_EQ(c_SA(c.x, c.y), 0);
  }
  for (const int level : {0, 11, -1}) {
    SetUp();
    level_S = static_cast<int16_t>(level);
    Make_Exit();
    EXPECT_EQ(b_SA(0, 0), 0) << "no exit outside the ten levels";
  }
}

TEST_F(KeysTest, TheExitOpensInEveryFrameWhileTheCountIsAtOrAboveTheQuota) {
  struct Case {
    int16_t diamonds;
    bool open;
  };
  const Case cases[] = {{11, false}, {12, true}, {13, true}, {0, false}};
  Load_Data_Level();
  Start_Level();
  Board_Again();
  Set_Board({"P"}, 5, 3);
  Meise_S = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diamonds);
    Daimonds_S = c.diamonds;
    a_SA(38, 16) = b_SA(38, 16) = TILE_SPACE;
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    EXPECT_EQ(a_SA(38, 16), c.open ? TILE_EXIT_OPEN : TILE_SPACE);
  }
}

// ---------------------------------------------------------------------------
// The restart after a death
// ---------------------------------------------------------------------------

// A death in a frame: four seconds of frames without the player, unpaced,
// then the level as loaded and the spawn sequence from its start cell.
TEST_F(KeysTest, AfterADeathTheLevelRestartsOnceMoreThanFourSecondsHavePassed) {
  Load_Data_Level();
  Start_Level();
  Board_Again();
  // The player stands in a tunnel at (10, 10) with a boulder over it.
  Set_Board({"O", "P"}, 10, 9);
  Meise_S = 100;
  Daimonds_S = 9;
  lives_S = 5;
  x_S = 10;
  y_S = 9;
  const double death = MyGetTime();
  Explode2();
  ASSERT_EQ(Meise_S, 0);
  ASSERT_EQ(timerr, death);

  int frames = 0;
  double restarted_at = 0;
  while (Meise_S == 0 && frames < 1000) {
    const double before = MyGetTime();
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    EXPECT_EQ(MyGetTime(), before) << "a frame without a player pumps nothing";
    restarted_at = MyGetTime();
    Advance_Clock(0.3);
    ++frames;
  }
  ASSERT_EQ(Meise_S, 2);
  EXPECT_NEAR(restarted_at - death, 4.2, 1e-6) << "the first frame past 4 s";
  EXPECT_EQ(lives_S, 4);
  EXPECT_EQ(Daimonds_S, 0);
  EXPECT_EQ(typ_x_S, 3) << "back on the start cell";
  EXPECT_EQ(typ_y_S, 2);
  EXPECT_EQ(Rows(a_SA, 9, 9, 3, 2), (Picture{"O::", "O::"})) << "the level as loaded";
  EXPECT_EQ(b_SA(3, 2), TILE_STEEL) << "the spawn's first flash";
  EXPECT_EQ(c_SA(3, 2), 1);
}

}  // namespace
