// amoeba_test.cpp -- the amoeba: its animation and count, the growth roll of
// each cell with its one draw, the two conversions, and whole frames: the
// thresholds, the converted cells read as space for a frame, and a level's
// count that does not carry into the next level.
#include <cmath>
#include <string>

#include "tests/rubblerun/rule_fixture.h"

namespace {

constexpr int kX = 12, kY = 7;

TEST(Amoeba, AnimatesAndCountsEveryCall) {
  struct Case {
    int16_t tile;
    bool due;
    int16_t after;
  };
  const Case cases[] = {{531, true, 532}, {533, true, 534}, {534, true, 531}, {532, false, 532}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tile << (c.due ? " due" : " not due"));
    const DrawCount draws(1);
    Start_Rule_Test();
    a_SA(kX, kY) = b_SA(kX, kY) = c.tile;
    amoebas_S = 3;
    if (c.due) Clocks_Due({&timerxa});
    Run_Rule_At(Amoeba, kX, kY);
    EXPECT_EQ(b_SA(kX, kY), c.after);
    EXPECT_EQ(amoebas_S, 4);
    EXPECT_EQ(draws.Made(), 0) << "no growth frame, no draw";
  }
}

// Each roll names one neighbour and the tile it must hold; the cell grows
// there or nowhere, with one draw.
TEST(Amoeba, EachGrowthRollNamesOneNeighbourAndOneTile) {
  struct Roll {
    int value;
    int dx, dy;
    char tile;   // what the neighbour must hold
    char other;  // the tile it does not grow into on this roll
  };
  const Roll rolls[] = {
      {1, 1, 0, '.', ':'}, {2, 1, 0, ':', '.'}, {3, -1, 0, '.', ':'}, {4, -1, 0, ':', '.'},
      {5, 0, 1, '.', ':'}, {6, 0, 1, ':', '.'}, {7, 0, -1, '.', ':'}, {8, 0, -1, ':', '.'},
  };
  for (const Roll& r : rolls) {
    const uint32_t seed = Seed_Drawing(8, r.value);
    struct Case {
      const char* what;
      char neighbours;  // what all four neighbours hold
      int16_t claim;    // the named neighbour's claim
      bool grows;
    };
    const Case cases[] = {
        {"the named tile", r.tile, 0, true},
        {"the other tile", r.other, 0, false},
        {"the named tile, claimed", r.tile, 1, false},
        {"a wall", 'W', 0, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "roll " << r.value << ", " << c.what);
      const DrawCount draws(seed);
      Start_Rule_Test(seed);
      const std::string n(1, c.neighbours);
      Set_Board({"X" + n + "X", n + "a" + n, "X" + n + "X"}, kX - 1, kY - 1);
      c_SA(kX + r.dx, kY + r.dy) = c.claim;
      Clocks_Due({&timerxi});
      const double stall = timern;

      Run_Rule_At(Amoeba, kX, kY);

      Picture expected = {"X" + n + "X", n + "a" + n, "X" + n + "X"};
      if (c.grows) expected[static_cast<size_t>(1 + r.dy)][static_cast<size_t>(1 + r.dx)] = 'a';
      EXPECT_EQ(Rows(b_SA, kX - 1, kY - 1, 3, 3), expected);
      EXPECT_EQ(c_SA(kX + r.dx, kY + r.dy), c.grows ? 1 : c.claim);
      EXPECT_EQ(ii_S, r.value);
      if (c.grows) {
        EXPECT_EQ(timern, MyGetTime()) << "a growth restarts the stall clock";
      } else {
        EXPECT_EQ(timern, stall);
      }
      EXPECT_EQ(draws.Made(), 1);
      EXPECT_EQ(amoebas_S, 1);
    }
  }
}

// Every cell rolls once in a growth frame: three cells gain three, while two
// cells rolling for one space give it to the cell scanned first.
TEST(Amoeba, InAGrowthFrameEveryCellRollsOnce) {
  // Three cells in dirt, three even rolls (each names dirt): each grows.
  const uint32_t seed = [] {
    for (uint32_t s = 1; s < 100000; ++s) {
      SysHeadlessOptions options;
      options.seed = s;
      SysHeadlessBegin(options);
      SysInit();
      bool even = true;
      for (int i = 0; i < 3; ++i) even = even && SysRnd(8) % 2 == 0;
      if (even) return s;
    }
    return 1u;
  }();
  const DrawCount draws(seed);
  Start_Rule_Test(seed);
  for (int y : {4, 10, 16}) a_SA(6, y) = b_SA(6, y) = TILE_AMOEBA;
  Clocks_Due({&timerxi});
  Rule_Scan();
  int cells = 0;
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) cells += Is_Amoeba(b_SA(x, y)) ? 1 : 0;
  }
  EXPECT_EQ(cells, 6);
  EXPECT_EQ(amoebas_S, 3) << "the cells grown into are counted from the next scan";
  EXPECT_EQ(draws.Made(), 3);

  // Right from (5, 5) and left from (7, 5) both name the space (6, 5).
  const uint32_t seed2 = Seed_Drawing(8, {1, 3});
  const DrawCount draws2(seed2);
  Start_Rule_Test(seed2);
  Set_Board({"WWWWW", "WaWaW", "W...W", "WWWWW"}, 4, 4);
  a_SA(6, 5) = b_SA(6, 5) = TILE_SPACE;
  Clocks_Due({&timerxi});
  Rule_Scan();
  EXPECT_EQ(Rows(b_SA, 4, 4, 5, 3), (Picture{"WWWWW", "WaaaW", "W...W"}));
  EXPECT_EQ(Rows(c_SA, 4, 4, 5, 3, Digit_Legend()), (Picture{"00000", "00100", "00000"}));
  EXPECT_EQ(draws2.Made(), 2);
}

TEST(Amoeba, TheConversionsTurnEveryCellAtOnceAndShowIt) {
  struct Case {
    void (*convert)();
    int16_t tile;
    int16_t catd_after;
  };
  const Case cases[] = {{Converttoboulders, TILE_BOULDER, 0}, {Converttodaimonds, TILE_DIAMOND, 1}};
  for (const Case& c : cases) {
    SysHeadlessOptions options;
    options.pictures = Solid_Pictures();
    Start_Test_Game(options);
    Fill_Level(TILE_DIRT);
    for (const BoardCell& cell : {BoardCell{1, 1}, BoardCell{2, 1}, BoardCell{38, 20}}) {
      a_SA(cell.x, cell.y) = TILE_AMOEBA + 3;
      b_SA(cell.x, cell.y) = TILE_AMOEBA;
    }
    b_SA(3, 1) = TILE_AMOEBA;  // in the next board only: not converted
    Advance_Clock(1);
    const int flushes = SysHeadlessFlushCount();

    c.convert();

    for (const BoardCell& cell : {BoardCell{1, 1}, BoardCell{2, 1}, BoardCell{38, 20}}) {
      EXPECT_EQ(b_SA(cell.x, cell.y), c.tile);
      EXPECT_EQ(a_SA(cell.x, cell.y), TILE_SPACE) << "space until the next commit";
      EXPECT_EQ(c_SA(cell.x, cell.y), 0);
    }
    EXPECT_EQ(b_SA(3, 1), TILE_AMOEBA);
    // With the camera at 0, cell (2, 1) lies at (157, 127).
    EXPECT_EQ(Picture_At(157 + 16, 127 + 16), c.tile) << "drawn at once";
    EXPECT_EQ(SysHeadlessFlushCount(), flushes + 1);
    EXPECT_EQ(catd_S, c.catd_after);
  }
}

TEST(Amoeba, TheDiamondConversionMarksItselfDoneWithNoAmoebaLeft) {
  Start_Rule_Test();
  Converttodaimonds();
  EXPECT_EQ(catd_S, 1);
  EXPECT_EQ(b_SA(5, 5), TILE_DIRT);
}

// ---------------------------------------------------------------------------
// Whole frames
// ---------------------------------------------------------------------------

class AmoebaFrameTest : public RubblerunTest {
 protected:
  void SetUp() override { Start_Frame_Test(); }

  // n amoeba cells walled in, from column 2 down the columns.
  static void Walled_Amoeba(int n) {
    Fill_Level(TILE_WALL);
    Set_Board({"P"}, kFrameTestPlayer.x, kFrameTestPlayer.y);
    for (int i = 0; i < n; ++i) a_SA(2 + i / 20, 1 + i % 20) = b_SA(2 + i / 20, 1 + i % 20) = 531;
  }

  // The stall clock stamped so that the next tick pass, before any pump,
  // finds exactly this many seconds gone.
  static void Stall_For(double seconds) {
    const double now = MyGetTime();
    timern = now - seconds;
    while (now - timern > seconds) timern = std::nextafter(timern, now);
    while (now - timern < seconds) timern = std::nextafter(timern, 0.0);
  }

  static int Count(const Layer& layer, int16_t first, int16_t last) {
    int n = 0;
    for (int x = 0; x <= kBoardRight; ++x) {
      for (int y = 0; y <= kBoardBottom; ++y) n += layer(x, y) >= first && layer(x, y) <= last;
    }
    return n;
  }
};

TEST_F(AmoebaFrameTest, TheThresholdsOfTheConversions) {
  struct Case {
    const char* what;
    int cells;
    double since_growth;  // seconds since the stall clock's stamp
    int16_t catd;
    int boulders, diamonds, amoeba;  // in the next board after the frame
    int16_t catd_after;
  };
  // clang-format off
  const Case cases[] = {
    // what                                        cells  stall  catd  boulders diamonds amoeba catd
    {"199 cells, growing: nothing",                199,   10,    0,    0,       0,       199,   0},
    {"200 cells: boulders",                        200,   10,    0,    200,     0,       0,     0},
    {"200 cells and stalled: boulders, then done", 200,   181,   0,    200,     0,       0,     1},
    {"stalled past 180 s: diamonds",               2,     181,   0,    0,       2,       0,     1},
    {"stalled, already converted once: nothing",   2,     181,   1,    0,       0,       2,     1},
    {"180 s exactly is not past",                  2,     180,   0,    0,       0,       2,     0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Walled_Amoeba(c.cells);
    catd_S = c.catd;
    // The frame's tick pass reads the clock before the frame's pump.
    Stall_For(c.since_growth);
    Run_Frame();
    EXPECT_EQ(Count(b_SA, TILE_BOULDER, TILE_BOULDER), c.boulders);
    EXPECT_EQ(Count(b_SA, TILE_DIAMOND, TILE_DIAMOND_LAST), c.diamonds);
    EXPECT_EQ(Count(b_SA, TILE_AMOEBA, TILE_AMOEBA_LAST), c.amoeba);
    EXPECT_EQ(catd_S, c.catd_after);
  }
}

// For the frame after a conversion the cell reads as space: a boulder above
// falls into it and the two become one.
TEST_F(AmoebaFrameTest, AConvertedCellReadsAsSpaceForOneFrame) {
  Set_Board({"O", "a", ":"}, 8, 8);
  Stall_For(181);
  timere = MyGetTime() - 0.11;  // the boulder's clock falls due for the next frame
  Run_Frame();
  ASSERT_EQ(catd_S, 1);
  EXPECT_EQ(a_SA(8, 9), TILE_SPACE);
  EXPECT_EQ(b_SA(8, 9), TILE_DIAMOND);
  ASSERT_TRUE(Is_Due(timerxe, waite));
  Run_Frame();
  EXPECT_EQ(a_SA(8, 8), TILE_SPACE);
  EXPECT_EQ(a_SA(8, 9), TILE_BOULDER) << "the diamond under it is gone";
}

// After the diamond conversion and a death, the restart brings the loaded
// amoeba back with its stall clock restarted: it can grow again, and turns
// into diamonds only after another 180 s without growth.
TEST_F(AmoebaFrameTest, AConversionThenADeathThenTheRestart) {
  Fill_Level(TILE_WALL);
  Set_Board({"WWWW", "W.aW", "WaWW", "WWWW"}, 20, 10);
  Start_Level();
  Set_Board({"P"}, kFrameTestPlayer.x, kFrameTestPlayer.y);

  Stall_For(181);
  Run_Frame();
  ASSERT_EQ(catd_S, 1);
  Run_Frame();
  EXPECT_EQ(Rows(a_SA, 20, 10, 4, 4), (Picture{"WWWW", "W.dW", "WdWW", "WWWW"}));

  // The player dies; the frames run unpaced, here 5 ms each, until it is back.
  x_S = typ_x_S;
  y_S = typ_y_S;
  Explode3();
  ASSERT_EQ(Meise_S, 0);
  for (int frames = 0; Meise_S != 100 && frames < 5000; ++frames) {
    Run_Frame();
    if (Meise_S != 100) Advance_Clock(0.005);
  }
  ASSERT_EQ(Meise_S, 100);
  EXPECT_EQ(catd_S, 0);
  EXPECT_LT(timerxn, 4.0) << "the stall clock restarted with the board";

  for (int frames = 0; frames < 30; ++frames) Run_Frame();
  EXPECT_TRUE(Is_Amoeba(a_SA(22, 11)));
  EXPECT_TRUE(Is_Amoeba(a_SA(21, 12)));

  // And it can turn into diamonds again, 180 s after the restart.
  Stall_For(181);
  Run_Frame();
  EXPECT_EQ(catd_S, 1);
  EXPECT_EQ(b_SA(22, 11), TILE_DIAMOND);
}

TEST(Amoeba, TheRestartRestartsTheStallClock) {
  Start_Rule_Test();
  timern = 5;
  Board_Again();
  EXPECT_EQ(timern, MyGetTime());
}

// A level that ends skips its frame's count reset; the next level starts
// counting from 0 all the same.
TEST_F(AmoebaFrameTest, AFinishedLevelsCountDoesNotCarryIntoTheNextLevel) {
  Walled_Amoeba(150);
  level_S = 1;
  const BoardCell exit = Exit_Cell(1);
  a_SA(exit.x, exit.y) = b_SA(exit.x, exit.y) = TILE_EXIT_OPEN;
  typ_x_S = exit.x;
  typ_y_S = exit.y;
  ASSERT_EQ(Run_Frame(), kFrameLevelDone);
  EXPECT_EQ(amoebas_S, 150);
  Load_Data_Level();
  EXPECT_EQ(amoebas_S, 0);
}

}  // namespace
