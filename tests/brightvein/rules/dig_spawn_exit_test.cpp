// dig_spawn_exit_test.cpp -- the four digs, the spawn sequence with its
// timing and its claim on the start cell, and the exit opening.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

constexpr double kUptime = kTestUptime;

// F T P as they lie for a dig to the left; a dig to the right sees the mirror
// image. The player stands (506).
struct SidewaysDig {
  const char* what;
  char target;
  char far;
  const char* claims;        // F T P before
  const char* after;         // b_SA of F T P; W is the first walking frame
  const char* claims_after;  // F T P
  int diamonds;
};

// clang-format off
const SidewaysDig kSidewaysDigs[] = {
    // what                              T    F    claims  after  claims  diamonds
    {"diamond",                          '*', '.', "000",  ". W", "010",  1},
    {"diamond in a claimed cell",        '*', '.', "011",  ". W", "011",  1},
    {"dirt",                             '.', '.', "000",  ". W", "010",  0},
    {"dirt in a claimed cell",           '.', '.', "010",  ". W", "010",  0},
    {"bubble",                           'b', '.', "000",  ". W", "010",  0},
    {"boulder, space beyond",            'o', ' ', "000",  "o P", "110",  0},
    {"boulder, space beyond, claimed",   'o', ' ', "110",  "o P", "110",  0},
    {"boulder, dirt beyond",             'o', '.', "000",  ".oP", "000",  0},
    {"boulder, boulder beyond",          'o', 'o', "000",  "ooP", "000",  0},
    {"space",                            ' ', '.', "000",  ". P", "000",  0},
    {"wall",                             'w', '.', "000",  ".wP", "000",  0},
    {"steel",                            '#', '.', "000",  ".#P", "000",  0},
    {"explosion",                        'X', '.', "000",  ".XP", "000",  0},
    {"butterfly",                        'B', '.', "000",  ".BP", "000",  0},
    {"amoeba",                           'A', '.', "000",  ".AP", "000",  0},
    {"open exit",                        'E', '.', "000",  ".EP", "000",  0},
    {"dormant magic wall",               'M', '.', "000",  ".MP", "000",  0},
    {"blast wall",                       'q', '.', "000",  ".qP", "000",  0},
};
// clang-format on

TEST(Digs, SidewaysDigsEmptyTheTargetPushBouldersAndNeverMoveThePlayer) {
  struct Dig {
    const char* name;
    void (*dig)();
    char walker;
    int16_t shown;  // the player's tile after taking something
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
      New_Player_Game();
      Daimonds_S = 2;
      // Walk frames in the middle of their cycles: a dig shows the first.
      laz_S = 211;
      raz_S = 203;
      const auto lay = [&](std::string text) { return d.mirrored ? Reversed(text) : text; };
      Set_Board({lay(std::string{c.far, c.target, 'P'})}, x0, y);
      Set_Rows(c_SA, {lay(c.claims)}, x0, y, Digit_Legend());
      const int px = typ_x_S;
      const double stamp_k = timerk_D;

      d.dig();

      EXPECT_EQ(Rows(b_SA, x0, y, 3, 1)[0], lay(Walking(c.after, d.walker)));
      EXPECT_EQ(Rows(c_SA, x0, y, 3, 1, Digit_Legend())[0], lay(c.claims_after));
      if (Is_Player_Walking(b_SA(px, y))) {
        EXPECT_EQ(b_SA(px, y), d.shown);
      }
      EXPECT_EQ(Daimonds_S, 2 + c.diamonds);
      EXPECT_EQ(typ_x_S, px);
      EXPECT_EQ(typ_y_S, y);
      EXPECT_EQ(laz_S, 211);
      EXPECT_EQ(raz_S, 203);
      EXPECT_EQ(lmd_S, 0) << "a dig is no move";
      EXPECT_DOUBLE_EQ(timerk_D, stamp_k) << "digs are not paced";
    }
  }
}

TEST(Digs, VerticalDigsKeepThePlayersTileOfThePassStartAndPushNothing) {
  struct Case {
    const char* what;
    char target;
    bool takes;
    int diamonds;
  };
  const Case cases[] = {
      {"diamond", '*', true, 1},  {"dirt", '.', true, 0},    {"bubble", 'b', true, 0},
      {"boulder", 'o', false, 0}, {"space", ' ', false, 0},  {"wall", 'w', false, 0},
      {"steel", '#', false, 0},   {"amoeba", 'A', false, 0}, {"explosion", 'X', false, 0},
  };
  struct Dig {
    const char* name;
    void (*dig)();
    bool upside_down;  // the column reads P T B from the top
  };
  const Dig digs[] = {{"up", Dig_Up, false}, {"down", Dig_Down, true}};
  constexpr int x = 5, y0 = 4;
  for (const Dig& d : digs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << d.name << ": " << c.what);
      New_Player_Game();
      // B T P from the top for a dig up; space beyond, where no boulder goes.
      std::string cells = {' ', c.target, 'P'};
      if (d.upside_down) cells = Reversed(cells);
      Set_Board({cells.substr(0, 1), cells.substr(1, 1), cells.substr(2, 1)}, x, y0);
      const int py = typ_y_S;
      const int ty = d.upside_down ? py + 1 : py - 1;
      const int by = d.upside_down ? py + 2 : py - 2;
      // The idle animation has written a blink frame in this pass.
      b_SA(x, py) = TILE_PLAYER_BLINK + 2;

      d.dig();

      EXPECT_EQ(b_SA(x, py), c.takes ? TILE_PLAYER : TILE_PLAYER_BLINK + 2);
      EXPECT_EQ(b_SA(x, ty), c.takes ? TILE_SPACE : a_SA(x, ty));
      EXPECT_EQ(c_SA(x, ty), c.takes ? 1 : 0);
      EXPECT_EQ(b_SA(x, by), TILE_SPACE);
      EXPECT_EQ(c_SA(x, by), 0);
      EXPECT_EQ(c_SA(x, py), 0);
      EXPECT_EQ(Daimonds_S, c.diamonds);
      EXPECT_EQ(typ_y_S, py);
    }
  }
}

// The spawn's last tile is still the current one in the pass after it placed
// the player; a dig up or down then must not leave that tile in the player's
// place.
TEST(Digs, VerticalDigInThePassAfterTheSpawnKeepsThePlacedPlayer) {
  New_Player_Game();
  Set_Board({".", " "}, 5, 4);
  b_SA(5, 5) = TILE_PLAYER;
  typ_x_S = 5;
  typ_y_S = 5;
  Dig_Up();
  EXPECT_EQ(b_SA(5, 4), TILE_SPACE);
  EXPECT_EQ(b_SA(5, 5), TILE_PLAYER);
}

TEST(Digs, ADiamondThatFellAwayInThisPassIsStillCountedAndStaysOnTheBoard) {
  New_Player_Game();
  Set_Board({"*P", "  "}, 4, 4);
  // The diamond's rule has already moved it down this pass.
  b_SA(4, 4) = TILE_SPACE;
  b_SA(4, 5) = TILE_DIAMOND;
  c_SA(4, 5) = 1;
  Dig_Left();
  EXPECT_EQ(Daimonds_S, 1);
  EXPECT_EQ(b_SA(4, 4), TILE_SPACE);
  EXPECT_EQ(b_SA(4, 5), TILE_DIAMOND);
}

TEST(Digs, HeldDigActsInEveryPassAndFindsSpaceOnceTheDirtIsGone) {
  New_Player_Game();
  Set_Board({"..P"}, 3, 5);
  Dig_Left();
  Commit_Board();
  EXPECT_EQ(Rows(a_SA, 3, 5, 3, 1)[0], ". <");
  Dig_Left();
  Commit_Board();
  EXPECT_EQ(Rows(a_SA, 3, 5, 3, 1)[0], ". <") << "the dig does not reach further";
  EXPECT_EQ(typ_x_S, 5);
}

TEST(Digs, AtTheLevelsEdgesNothingOutsideIsTouched) {
  struct Case {
    const char* what;
    void (*dig)();
    int x;
    int16_t target;
  };
  const Case cases[] = {
      {"right from column 38", Dig_Right, 38, TILE_STEEL},
      {"right at a boulder in column 38", Dig_Right, 37, TILE_BOULDER},
      {"left at a boulder in column 1", Dig_Left, 2, TILE_BOULDER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    New_Player_Game();
    Fill_Level(TILE_SPACE);
    Set_Board({"P"}, c.x, 10);
    const int tx = c.dig == Dig_Right ? c.x + 1 : c.x - 1;
    a_SA(tx, 10) = b_SA(tx, 10) = c.target;
    c.dig();
    EXPECT_EQ(b_SA(tx, 10), c.target);
    EXPECT_EQ(b_SA(0, 10), TILE_STEEL);
    EXPECT_EQ(b_SA(39, 10), TILE_STEEL);
    EXPECT_EQ(b_SA(40, 10), 0);
    EXPECT_EQ(c_SA(40, 10), 0);
    EXPECT_EQ(SysHeadlessAlertCount(), 0);
  }
}

// ---------------------------------------------------------------------------
// The spawn sequence
// ---------------------------------------------------------------------------

class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Start_Test_Level(7, 9);
    typ_x_S = 0;
    typ_y_S = 0;
  }
};

TEST_F(SpawnTest, StartCellShowsSteelAndSpaceByTheCountAndThePlayerAtThirty) {
  struct Case {
    int16_t count;
    int16_t tile;
  };
  const Case cases[] = {
      {1, TILE_STEEL},  {4, TILE_STEEL},  {5, TILE_SPACE},  {9, TILE_SPACE},
      {10, TILE_STEEL}, {14, TILE_STEEL}, {15, TILE_SPACE}, {19, TILE_SPACE},
      {20, TILE_STEEL}, {24, TILE_STEEL}, {25, TILE_SPACE}, {29, TILE_SPACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Not due: the count stays and the tile is written again.
    Meise_S = c.count;
    timerj_D = 5;
    timerxj_D = 0.08;
    b_SA(7, 9) = TILE_DIRT;
    c_SA(7, 9) = 0;
    New_Meise();
    EXPECT_EQ(Meise_S, c.count);
    EXPECT_EQ(b_SA(7, 9), c.tile);
    EXPECT_EQ(c_SA(7, 9), 1);
    EXPECT_DOUBLE_EQ(timerj_D, 5);

    // Due: one step, stamped.
    if (c.count == 1) continue;
    Meise_S = static_cast<int16_t>(c.count - 1);
    timerxj_D = 0.09;
    New_Meise();
    EXPECT_EQ(Meise_S, c.count);
    EXPECT_EQ(b_SA(7, 9), c.tile);
    EXPECT_DOUBLE_EQ(timerj_D, kUptime);
  }
  EXPECT_EQ(typ_x_S, 0) << "the player is not placed before thirty";

  Meise_S = 29;
  timerxj_D = 0.09;
  a_SA(7, 9) = TILE_SPACE;
  New_Meise();
  EXPECT_EQ(Meise_S, 100);
  EXPECT_EQ(b_SA(7, 9), TILE_PLAYER);
  EXPECT_EQ(a_SA(7, 9), TILE_SPACE);
  EXPECT_EQ(c_SA(7, 9), 1);
  EXPECT_EQ(typ_x_S, 7);
  EXPECT_EQ(typ_y_S, 9);
}

// Pass by pass through the frame loop, at 100 passes a second: restore and
// first step in one pass, then one step per twelfth of a second.
TEST_F(SpawnTest, SequenceRunsFromTheRestoreToThePlayerInTwentyEightTwelfthsOfASecond) {
  ASSERT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_EQ(Meise_S, 2) << "restored and stepped at once";
  const double restored = MyGetTime();
  int16_t last = Meise_S;
  int steps = 0;
  double placed_at = 0;
  for (int pass = 0; pass < 400 && Meise_S != 100; ++pass) {
    // During the sequence the start cell is claimed even after the commit.
    EXPECT_EQ(c_SA(7, 9), 1);
    EXPECT_EQ(b_SA(7, 9), Meise_S % 10 < 5 ? TILE_STEEL : TILE_SPACE) << "count " << Meise_S;
    Advance_Clock(0.01);
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    if (Meise_S != last) {
      ++steps;
      if (Meise_S == 100) {
        placed_at = MyGetTime();
      } else {
        EXPECT_EQ(Meise_S, last + 1);
      }
    }
    last = Meise_S;
  }
  ASSERT_EQ(Meise_S, 100);
  EXPECT_EQ(steps, 28);
  EXPECT_GE(placed_at - restored, 28 / 12.0);
  EXPECT_LE(placed_at - restored, 28 / 12.0 + 28 * 0.01);
  EXPECT_EQ(b_SA(7, 9), TILE_PLAYER);
  EXPECT_EQ(a_SA(7, 9), TILE_SPACE) << "the placed player reaches a_SA with the next commit";
  EXPECT_EQ(c_SA(7, 9), 1) << "the claim holds into the next pass";

  Advance_Clock(0.01);
  ASSERT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_EQ(a_SA(7, 9), TILE_PLAYER);
  EXPECT_EQ(c_SA(7, 9), 0);
}

// The pieces of the pass after the player is placed, in the loop's order.
TEST_F(SpawnTest, ThePassAfterThePlacementRefusesAStepButNotACollect) {
  struct Case {
    const char* what;
    int16_t left;
    bool enters;
  };
  const Case cases[] = {
      {"step into space", TILE_SPACE, false},
      {"step into dirt", TILE_DIRT, false},
      {"collect a diamond", TILE_DIAMOND, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    a_SA(6, 9) = b_SA(6, 9) = c.left;
    Meise_S = 29;
    timerxj_D = 1;
    New_Meise();
    ASSERT_EQ(Meise_S, 100);

    Advance_Clock(0.01);
    Rule_Scan();
    Update_Ticks();
    Move_Left();
    EXPECT_EQ(typ_x_S, c.enters ? 6 : 7);
    Commit_Board();
    if (c.enters) continue;

    // A pass later the claim is gone, and so is the wait of the step repeat.
    Advance_Clock(0.2);
    Rule_Scan();
    Update_Ticks();
    Move_Left();
    EXPECT_EQ(typ_x_S, 6);
  }
}

// ---------------------------------------------------------------------------
// The exit
// ---------------------------------------------------------------------------

TEST(MakeExit, WritesTheOpenExitOverTheNextBoardWithoutClaimingIt) {
  New_Player_Game();
  xziel_S = 12;
  yziel_S = 3;
  b_SA(12, 3) = TILE_PLAYER_RIGHT + 3;
  Make_Exit();
  EXPECT_EQ(b_SA(12, 3), TILE_EXIT_OPEN);
  EXPECT_EQ(a_SA(12, 3), TILE_DIRT);
  EXPECT_EQ(c_SA(12, 3), 0);
  EXPECT_EQ(exxit_S, 1);
}

TEST_F(SpawnTest, ExitIsWrittenAgainInEveryPassUntilAnotherDiamondIsCollected) {
  Meise_S = 100;
  typ_x_S = 7;
  typ_y_S = 9;
  level_S = 3;  // a quota of 30
  Daimonds_S = 30;
  for (int pass = 0; pass < 3; ++pass) {
    a_SA(30, 10) = b_SA(30, 10) = TILE_DIRT;
    Advance_Clock(0.01);
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    EXPECT_EQ(a_SA(30, 10), TILE_EXIT_OPEN) << "pass " << pass;
  }
  Daimonds_S = 31;
  a_SA(30, 10) = b_SA(30, 10) = TILE_DIRT;
  ASSERT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_EQ(a_SA(30, 10), TILE_DIRT);
  EXPECT_EQ(exxit_S, 1) << "the exit stays open";
}

TEST_F(SpawnTest, PlayerOnTheOpenExitFinishesTheLevelWithTheExitWrittenOverIt) {
  Meise_S = 100;
  level_S = 3;
  Daimonds_S = 30;
  exxit_S = 1;
  typ_x_S = 30;
  typ_y_S = 10;
  a_SA(30, 10) = b_SA(30, 10) = TILE_PLAYER_RIGHT;
  EXPECT_EQ(Run_Frame(), kFrameLevelDone);
  EXPECT_EQ(b_SA(30, 10), TILE_EXIT_OPEN);
  EXPECT_EQ(level_S, 4);
}

}  // namespace
