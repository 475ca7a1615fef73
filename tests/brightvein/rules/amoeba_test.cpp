// amoeba_test.cpp -- the amoeba: its twelve growth rolls against the target's
// tile and claim, the growth wait on the clock, the animation and grow-in
// inset, the neighbour test, both conversions; then whole passes for one
// growth per wait, the 200-cell limit and the stall.
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"
#include "tests/brightvein/rules/draws.h"
#include "tests/brightvein/shell/solid_pictures.h"

namespace {

constexpr double kNow = 100;

void Set_Due(double* elapsed, double wait, bool due) {
  *elapsed = due ? 1 / wait : 1 / wait - 0.001;
}

class AmoebaTest : public BrightveinTest {
 protected:
  // A new game, the level a steel frame round steel: nothing can grow but
  // what a test opens. No clock due, the growth wait closed.
  void SetUp() override {
    BrightveinTest::SetUp();
    Start_Test_Game();
    Fill_Level(TILE_STEEL);
    Set_Clock(kNow);
    timeri_D = kNow;
    timern_D = kNow;
  }

  static void Run_Amoeba(int x, int y) {
    x_S = static_cast<int16_t>(x);
    y_S = static_cast<int16_t>(y);
    Amoeba();
  }
};

// One roll: the side it names and the tile it needs there.
struct Roll {
  int roll;
  int dx;
  int dy;
  int16_t needs;
  int16_t wrong;  // a growable tile that this roll does not take
  bool follower;
};
// clang-format off
constexpr Roll kRolls[] = {
    // roll  side     needs       wrong       follower
    { 1,    +1,  0,  TILE_SPACE, TILE_DIRT,  false},
    { 2,    +1,  0,  TILE_DIRT,  TILE_SPACE, false},
    { 3,    -1,  0,  TILE_SPACE, TILE_DIRT,  false},
    { 4,    -1,  0,  TILE_DIRT,  TILE_SPACE, false},
    { 5,     0, +1,  TILE_SPACE, TILE_WALL,  false},
    { 6,     0, +1,  TILE_DIRT,  TILE_WALL,  false},
    { 7,     0, -1,  TILE_SPACE, TILE_DIRT,  false},
    { 8,     0, -1,  TILE_DIRT,  TILE_SPACE, false},
    { 9,    +1,  0,  TILE_WALL,  TILE_SPACE, true},
    {10,    -1,  0,  TILE_WALL,  TILE_DIRT,  true},
    {11,     0, +1,  TILE_WALL,  TILE_SPACE, true},
    {12,     0, -1,  TILE_WALL,  TILE_DIRT,  true},
};
// clang-format on

constexpr int kSides[4][2] = {{+1, 0}, {-1, 0}, {0, +1}, {0, -1}};

// Each roll against its target holding the right tile, a wrong one, or the
// right one already claimed. The three other neighbours hold the same tile
// as the target, so only the named side may change.
TEST_F(AmoebaTest, GrowthRollTable) {
  enum Target { kRight, kWrong, kClaimed };
  constexpr int x = 10, y = 10;
  for (const Roll& r : kRolls) {
    const int skip = Skip_For({{12, r.roll}});
    const int phase = Draw_At(skip, 1, 8);  // drawn only for a follower
    for (Target target : {kRight, kWrong, kClaimed}) {
      SCOPED_TRACE(testing::Message() << "roll " << r.roll << ", target "
                                      << (target == kRight   ? "right"
                                          : target == kWrong ? "wrong"
                                                             : "claimed"));
      Fill_Level(TILE_STEEL);
      c_SA = Layer{};
      m_SA = Layer{};
      e_SA = Layer{};
      const int16_t tile = target == kWrong ? r.wrong : r.needs;
      for (const auto& side : kSides) a_SA(x + side[0], y + side[1]) = tile;
      for (const auto& side : kSides) b_SA(x + side[0], y + side[1]) = tile;
      a_SA(x, y) = b_SA(x, y) = TILE_AMOEBA;
      const int tx = x + r.dx, ty = y + r.dy;
      if (target == kClaimed) c_SA(tx, ty) = 1;
      const Layer b_before = b_SA;
      const Layer c_before = c_SA;
      timeri_D = kNow - 10;  // the wait just over
      timern_D = kNow - 10;

      Draws_From(skip);
      Set_Due(&timerxa_D, waita_D, false);
      Run_Amoeba(x, y);
      const int next_draw = Probe();

      EXPECT_EQ(ii_S, r.roll);
      const bool grows = target == kRight;
      EXPECT_EQ(next_draw, Probe_After(skip, grows && r.follower ? 2 : 1));
      for (const auto& side : kSides) {
        const int nx = x + side[0], ny = y + side[1];
        if (grows && nx == tx && ny == ty) continue;
        EXPECT_EQ(b_SA(nx, ny), b_before(nx, ny)) << "side " << side[0] << "," << side[1];
        EXPECT_EQ(c_SA(nx, ny), c_before(nx, ny));
        EXPECT_EQ(m_SA(nx, ny), 0);
      }
      if (grows) {
        EXPECT_EQ(b_SA(tx, ty), r.follower ? TILE_FOLLOWER - 1 + phase : TILE_AMOEBA);
        EXPECT_EQ(c_SA(tx, ty), 1);
        EXPECT_EQ(m_SA(tx, ty), 32) << "it grows in from nothing";
        EXPECT_EQ(e_SA(tx, ty), r.follower ? 1 : 0);
        EXPECT_DOUBLE_EQ(timeri_D, kNow) << "the wait starts again";
        EXPECT_DOUBLE_EQ(timern_D, kNow) << "and so does the stall";
      } else {
        EXPECT_DOUBLE_EQ(timeri_D, kNow - 10) << "the wait stays open";
        EXPECT_DOUBLE_EQ(timern_D, kNow - 10);
      }
      EXPECT_EQ(a_SA(tx, ty), tile) << "growth shows in the next board only";
    }
  }
}

// The wait is read on the clock at the call, whatever the elapsed times of
// the pass say: short of 10 s nothing is drawn.
TEST_F(AmoebaTest, GrowthWaitsTenSecondsOnTheClockItself) {
  struct Case {
    double since_growth;
    double stale_elapsed;  // timerxi_D, which the wait does not read
    bool draws;
  };
  const Case cases[] = {{9.999, 100, false}, {10, 0, true}, {25, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.since_growth << " s since the last growth");
    Fill_Level(TILE_STEEL);
    a_SA(10, 10) = b_SA(10, 10) = TILE_AMOEBA;
    timeri_D = kNow - c.since_growth;
    timerxi_D = c.stale_elapsed;
    Draws_From(0);
    Run_Amoeba(10, 10);
    const int next_draw = Probe();
    EXPECT_EQ(next_draw, Probe_After(0, c.draws ? 1 : 0));
  }
}

// The phase steps on its own clock over whatever the next board holds, and
// the inset shrinks by 2 to 0.
TEST_F(AmoebaTest, AnimationAndGrowInInset) {
  struct Case {
    int16_t before;
    int16_t inset;
    bool due;
    int16_t after;
    int16_t inset_after;
  };
  // clang-format off
  const Case cases[] = {
      // before inset due    after  inset after
      {570,     32,   true,  571,   30},
      {576,     1,    true,  577,   0},
      {577,     2,    true,  570,   0},
      {573,     0,    true,  574,   0},
      {573,     32,   false, 8100,  32},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " inset " << c.inset << (c.due ? " due" : ""));
    a_SA(10, 10) = c.before;
    b_SA(10, 10) = TILE_EXPLOSION;  // what an earlier rule of the scan wrote
    c_SA(10, 10) = 1;
    m_SA(10, 10) = c.inset;
    timera_D = 0;
    Set_Due(&timerxa_D, waita_D, c.due);
    Run_Amoeba(10, 10);
    EXPECT_EQ(b_SA(10, 10), c.after);
    EXPECT_EQ(m_SA(10, 10), c.inset_after);
    EXPECT_DOUBLE_EQ(timera_D, c.due ? kNow : 0);
  }
}

// Dirt, space or wall on any side, claimed or not, means it can still grow;
// nothing clears the flag; while the amoeba is diamonds nothing is looked at.
TEST_F(AmoebaTest, NeighbourTest) {
  struct Case {
    const char* what;
    Picture around;
    bool claimed;
    int16_t catd;
    int16_t growable_after;
  };
  // clang-format off
  const Case cases[] = {
      {"dirt on the left",          {"###", ".A#", "###"}, false, 0, 1},
      {"space on the right",        {"###", "#A ", "###"}, false, 0, 1},
      {"wall above",                {"#w#", "#A#", "###"}, false, 0, 1},
      {"claimed dirt below",        {"###", "#A#", "#.#"}, true,  0, 1},
      {"the rest of the tiles",     {"o*#", "bAX", "fEq"}, false, 0, 0},
      {"diagonal dirt only",        {".#.", "#A#", ".#."}, false, 0, 0},
      {"dirt, after the diamonds",  {"###", ".A#", "###"}, false, 1, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set_Board(c.around, 9, 9);
    c_SA = Layer{};
    if (c.claimed) {
      for (int x = 9; x <= 11; ++x) {
        for (int y = 9; y <= 11; ++y) c_SA(x, y) = 1;
      }
    }
    catd_S = c.catd;
    growable_S = 0;
    Run_Amoeba(10, 10);
    EXPECT_EQ(growable_S, c.growable_after);
    growable_S = 1;
    Run_Amoeba(10, 10);
    EXPECT_EQ(growable_S, 1) << "nothing clears it";
  }
}

// While the amoeba is diamonds it still grows; only the neighbour test rests.
TEST_F(AmoebaTest, GrowsAlsoAfterTurningIntoDiamonds) {
  Set_Board({"###", "#A ", "###"}, 9, 9);
  catd_S = 1;
  timeri_D = kNow - 10;
  const int skip = Skip_For({{12, 1}});
  Draws_From(skip);
  Run_Amoeba(10, 10);
  EXPECT_EQ(b_SA(11, 10), TILE_AMOEBA);
  EXPECT_EQ(growable_S, 0);
}

// Once the wait is over every amoeba cell the scan reaches rolls, in scan
// order, until one grows; the rest of the scan draws nothing.
TEST_F(AmoebaTest, CellsRollInScanOrderUntilOneGrows) {
  // Four cells down one column, each with dirt on its right only.
  for (int y : {4, 8, 12, 16}) {
    a_SA(10, y) = b_SA(10, y) = TILE_AMOEBA;
    a_SA(11, y) = b_SA(11, y) = TILE_DIRT;
  }
  timeri_D = kNow - 10;
  const int skip = Skip_For({{12, -2}, {12, -2}, {12, 2}});
  Draws_From(skip);
  Rule_Scan();
  const int next_draw = Probe();
  EXPECT_EQ(next_draw, Probe_After(skip, 3)) << "the fourth cell drew nothing";
  EXPECT_EQ(Rows(b_SA, 10, 4, 2, 13), (Picture{"A.", "##", "##", "##", "A.", "##", "##", "##", "AA",
                                               "##", "##", "##", "A."}));
  EXPECT_EQ(amoebas_S, 4);
  EXPECT_EQ(growable_S, 1);
}

// Both conversions change every amoeba cell of x 1..39, y 1..21 at once, on
// screen too, flush once, and leave space in the current board; claims are
// neither looked at nor set.
struct Cell {
  int x;
  int y;
};

TEST(AmoebaConversion, BouldersOrDiamondsOverOneColumnAndRowPastTheInterior) {
  const Cell kInside[] = {{3, 3}, {4, 3}, {1, 1}, {38, 20}, {39, 21}, {39, 5}, {7, 21}};
  const Cell kOutside[] = {{0, 3}, {3, 0}, {40, 5}, {5, 22}};
  struct Case {
    const char* what;
    void (*convert)();
    int16_t tile;
    int16_t catd_after;
  };
  const Case cases[] = {{"boulders", Converttoboulders, TILE_BOULDER, 0},
                        {"diamonds", Converttodaimonds, TILE_DIAMOND, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_With_Solid_Pictures();
    Start_Test_Game();
    Fill_Level(TILE_DIRT);
    Set_Clock(kNow);
    // The whole board is drawn with the camera at rest: cell (x, y) has its
    // corner at (93 + 32x, 95 + 32y).
    for (const Cell& cell : kInside) {
      a_SA(cell.x, cell.y) = b_SA(cell.x, cell.y) =
          static_cast<int16_t>(TILE_AMOEBA + (cell.x + cell.y) % 8);
    }
    for (const Cell& cell : kOutside) a_SA(cell.x, cell.y) = TILE_AMOEBA;
    c_SA(4, 3) = 1;
    x_S = 39;
    y_S = 21;
    Advance_Clock(1);
    const int flushes = SysHeadlessFlushCount();

    c.convert();

    EXPECT_EQ(SysHeadlessFlushCount(), flushes + 1);
    EXPECT_EQ(Picture_At(93 + 32 * 3 + 16, 95 + 32 * 3 + 16), c.tile) << "drawn at once";
    for (const Cell& cell : kInside) {
      EXPECT_EQ(b_SA(cell.x, cell.y), c.tile) << cell.x << "," << cell.y;
      EXPECT_EQ(a_SA(cell.x, cell.y), TILE_SPACE) << cell.x << "," << cell.y;
    }
    for (const Cell& cell : kOutside) {
      EXPECT_EQ(a_SA(cell.x, cell.y), TILE_AMOEBA) << cell.x << "," << cell.y << " lies outside";
    }
    EXPECT_EQ(c_SA(4, 3), 1);
    EXPECT_EQ(c_SA(3, 3), 0);
    EXPECT_EQ(catd_S, c.catd_after);
    EXPECT_EQ(x_S, 39) << "the scan cell stays where the scan left it";
    EXPECT_EQ(q1_S, 40);
    EXPECT_EQ(q2_S, 22);
  }
}

// ---------------------------------------------------------------------------
// Whole passes
// ---------------------------------------------------------------------------
class AmoebaPassTest : public BrightveinTest {
 protected:
  // A level under way, the player sealed in at (1, 1); the board a steel
  // frame round `fill`; nothing drawn.
  static void Start(int16_t fill) {
    SysHeadlessOptions options;
    options.start_us = static_cast<uint64_t>(kTestUptime * 1e6);
    Reset_Brightvein(options);
    Start_Test_Game();
    Fill_Level(fill);
    Set_Board({"P#", "##"}, 1, 1);
    Start_Level();
    Meise_S = 100;
    waitz_D = 0;
  }

  static bool Pass(double seconds = 0.01) {
    Advance_Clock(seconds);
    return Run_Frame() == kFrameGoOn;
  }

  static int Count(bool (*is)(int)) {
    int count = 0;
    for (int x = 0; x <= 39; ++x) {
      for (int y = 0; y <= 21; ++y) count += is(a_SA(x, y)) ? 1 : 0;
    }
    return count;
  }
};

// Three amoebas in open space: the whole board grows by one cell at a
// time, never twice within 10 s.
TEST_F(AmoebaPassTest, OneGrowthPerTenSecondsAcrossSeveralCells) {
  Start(TILE_SPACE);
  for (const Cell& cell : std::vector<Cell>{{10, 5}, {20, 10}, {30, 15}}) {
    a_SA(cell.x, cell.y) = b_SA(cell.x, cell.y) = TILE_AMOEBA;
  }
  const double start = MyGetTime();
  std::vector<double> growths;
  int cells = 3;
  for (int pass = 0; pass < 6000 && MyGetTime() - start < 55; ++pass) {
    ASSERT_TRUE(Pass());
    const int now = Count(Is_Amoeba);
    if (now != cells) {
      EXPECT_EQ(now, cells + 1) << "one cell per growth";
      growths.push_back(MyGetTime() - start);
      cells = now;
    }
  }
  ASSERT_GE(growths.size(), 4u);
  EXPECT_GE(growths[0], 10.0);
  for (size_t i = 1; i < growths.size(); ++i) EXPECT_GE(growths[i] - growths[i - 1], 10.0);
}

// A scan that runs more than 199 amoeba cells turns them all into boulders
// after it; the count is of the cells run, so a border cell does not count
// and a cell grown in the pass counts from the next one.
TEST_F(AmoebaPassTest, TwoHundredCellsTurnIntoBoulders) {
  struct Case {
    const char* what;
    int interior;       // cells in columns 1..10 in scan order
    bool border_cell;   // one more at (39, 5), never run
    bool grows;         // the 199th grows into the 200th cell's place
    int passes_before;  // passes that leave the amoeba
  };
  const Case cases[] = {
      {"200 cells", 200, false, false, 0},
      {"199 cells", 199, false, false, -1},
      {"199 cells and one on the border", 199, true, false, -1},
      {"200 cells and one on the border", 200, true, false, 0},
      {"199 cells and a growth", 199, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(TILE_DIRT);
    Set_Board({"P#", "##"}, 30, 1);
    for (int k = 0; k < c.interior; ++k) {
      const int x = 1 + k / 20, y = 1 + k % 20;
      a_SA(x, y) = b_SA(x, y) = TILE_AMOEBA;
    }
    if (c.border_cell) a_SA(39, 5) = b_SA(39, 5) = TILE_AMOEBA;
    int skip = 0;
    if (c.grows) {
      // The cells before (9, 20) have nothing to grow into; it rolls "right
      // into dirt".
      std::vector<Draw> draws(179, Draw{12, 0});
      draws.push_back({12, 2});
      skip = Skip_For(draws);
      timeri_D = MyGetTime() - 20;
    }
    Draws_From(skip);

    const int passes = c.passes_before < 0 ? 2 : c.passes_before;
    for (int pass = 0; pass < passes; ++pass) {
      ASSERT_TRUE(Pass());
      EXPECT_EQ(Count([](int t) { return t == TILE_BOULDER; }), 0);
    }
    if (c.passes_before < 0) {
      EXPECT_EQ(Count(Is_Amoeba), c.interior + (c.border_cell ? 1 : 0));
      continue;
    }
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Count(Is_Amoeba), 0);
    EXPECT_EQ(b_SA(1, 1), TILE_BOULDER);
    EXPECT_EQ(b_SA(10, 20), TILE_BOULDER);
    if (c.border_cell) {
      EXPECT_EQ(b_SA(39, 5), TILE_BOULDER);
      EXPECT_EQ(a_SA(39, 5), TILE_SPACE) << "the commit does not reach the border";
    }
  }
}

// Walled in by steel and boulders the amoeba turns into diamonds once more
// than 30 s have passed since the level began.
TEST_F(AmoebaPassTest, ASealedAmoebaTurnsIntoDiamondsAfterItsStall) {
  Start(TILE_DIRT);
  Set_Board({"#oo#", "#AA#", "#AA#", "####"}, 10, 10);
  const double start = MyGetTime();
  for (int pass = 0; pass < 4000 && Count(Is_Amoeba) > 0; ++pass) {
    ASSERT_TRUE(Pass());
    if (Count(Is_Amoeba) > 0) {
      EXPECT_EQ(catd_S, 0);
    }
  }
  EXPECT_GT(MyGetTime() - start, 30.0);
  EXPECT_LT(MyGetTime() - start, 30.1);
  EXPECT_EQ(catd_S, 1);
  EXPECT_EQ(Rows(a_SA, 10, 10, 4, 4), (Picture{"#oo#", "#**#", "#**#", "####"}));
  EXPECT_EQ(Count(Is_Amoeba), 0);
}

// The stall alone is not enough: a cell that can still grow (even into a
// claimed cell) keeps the amoeba, and exactly 30 s is not yet a stall.
TEST_F(AmoebaPassTest, StallConversionNeedsNoGrowableNeighbourAndMoreThanThirtySeconds) {
  struct Case {
    const char* what;
    Picture board;
    bool claimed_neighbour;
    double stall;
    bool converts;
  };
  const Case cases[] = {
      {"sealed, 30.001 s", {"###", "#A#", "###"}, false, 30.001, true},
      {"sealed, 30 s", {"###", "#A#", "###"}, false, 30, false},
      {"dirt beside it", {"###", "#A.", "###"}, false, 31, false},
      {"a wall beside it", {"#w#", "#A#", "###"}, false, 31, false},
      {"claimed space beside it", {"###", "#A#", "# #"}, true, 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(TILE_STEEL);
    Set_Board(c.board, 10, 10);
    if (c.claimed_neighbour) c_SA(11, 12) = 1;
    timeri_D = MyGetTime();  // no growth in this pass
    timerxn_D = c.stall;     // as the previous pass left it
    Advance_Clock(0.01);
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    EXPECT_EQ(Is_Diamond(a_SA(11, 11)), c.converts);
    EXPECT_EQ(catd_S, c.converts ? 1 : 0);
  }
}

}  // namespace
