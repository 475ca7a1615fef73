// magic_wall_test.cpp -- magic walls: the animation, waking and sleeping over
// the board, the end of the active period, and the walls with the falling
// objects that wake them and pass through them.
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

constexpr double kNow = 10;
constexpr double kOldStamp = 3;

// Magic-wall phases the plain legend shows as 'm': 0..3 are 520..523.
const Legend& Wall_Legend() {
  static const Legend legend =
      Tile_Legend_With({{'0', TILE_MAGIC_ACTIVE, TILE_MAGIC_ACTIVE},
                        {'1', TILE_MAGIC_ACTIVE + 1, TILE_MAGIC_ACTIVE + 1},
                        {'2', TILE_MAGIC_ACTIVE + 2, TILE_MAGIC_ACTIVE + 2},
                        {'3', TILE_MAGIC_ACTIVE + 3, TILE_MAGIC_ACTIVE + 3}});
  return legend;
}

TEST(MagicWall, AnimationStepsActiveWallsAndRestampsOnDormantOnes) {
  struct Case {
    int16_t tile;
    bool due;
    int16_t after;
  };
  const Case cases[] = {
      {520, true, 521}, {521, true, 522},  {522, true, 523},  {523, true, 520},
      {535, true, 535}, {520, false, 520}, {535, false, 535},
  };
  for (const Case& c : cases) {
    for (const int16_t claim : {int16_t{0}, int16_t{1}}) {
      SCOPED_TRACE(testing::Message()
                   << c.tile << (c.due ? " due" : " not due") << ", claim " << claim);
      New_Player_Game();
      Set_Clock(kNow);
      a_SA(5, 5) = b_SA(5, 5) = c.tile;
      c_SA(5, 5) = claim;
      timerxf_D = c.due ? 1 / waitf_D : 1 / waitf_D - 0.001;
      timerf_D = kOldStamp;
      x_S = 5;
      y_S = 5;
      MagicWall();
      EXPECT_EQ(b_SA(5, 5), c.after);
      EXPECT_EQ(c_SA(5, 5), claim) << "no claim tested or set";
      EXPECT_DOUBLE_EQ(timerf_D, c.due ? kNow : kOldStamp);
    }
  }
}

TEST(MagicWall, ActivateWakesTheDormantWallsOfTheFrameStartInTheInteriorOnly) {
  New_Player_Game();
  Set_Clock(kNow);
  for (int y = 0; y <= 21; ++y) a_SA(0, y) = b_SA(0, y) = TILE_MAGIC_DORMANT;
  for (int x = 0; x <= 39; ++x) a_SA(x, 21) = b_SA(x, 21) = TILE_MAGIC_DORMANT;
  Set_Board({"M..M",  //
             "M2.M",  //
             "...M"},
            36, 1, Wall_Legend());
  a_SA(5, 5) = TILE_MAGIC_DORMANT;  // this pass has already written a boulder here
  b_SA(5, 5) = TILE_BOULDER;
  a_SA(6, 5) = TILE_BOULDER;  // and a wall only in the next board
  b_SA(6, 5) = TILE_MAGIC_DORMANT;
  c_SA(36, 1) = 1;

  Activate_Magic_Walls();

  EXPECT_EQ(Rows(b_SA, 36, 1, 4, 3, Wall_Legend()), (Picture{"0..M",  //
                                                             "02.M",  //
                                                             "...M"}));
  EXPECT_EQ(Rows(a_SA, 36, 1, 4, 3, Wall_Legend()), (Picture{"M..M",  //
                                                             "M2.M",  //
                                                             "...M"}))
      << "the rules see the walls as active from the next pass";
  EXPECT_EQ(b_SA(5, 5), TILE_MAGIC_ACTIVE);
  EXPECT_EQ(b_SA(6, 5), TILE_MAGIC_DORMANT);
  for (int y = 0; y <= 21; ++y) EXPECT_EQ(b_SA(0, y), TILE_MAGIC_DORMANT) << "border, row " << y;
  for (int x = 0; x <= 39; ++x)
    EXPECT_EQ(b_SA(x, 21), TILE_MAGIC_DORMANT) << "border, column " << x;
  EXPECT_EQ(c_SA(36, 1), 1);
  EXPECT_EQ(c_SA(36, 2), 0) << "no claims";
  EXPECT_EQ(mwall_S, 1);
  EXPECT_DOUBLE_EQ(timerm_D, kNow);
}

TEST(MagicWall, DeactivatePutsEveryActiveWallOfTheFrameStartToSleep) {
  New_Player_Game();
  Set_Clock(kNow);
  a_SA(0, 3) = b_SA(0, 3) = TILE_MAGIC_ACTIVE;
  Set_Board({"0123",  //
             "M.m."},
            35, 1, Wall_Legend());
  // This pass's animation step is already in the next board.
  b_SA(35, 1) = TILE_MAGIC_ACTIVE + 1;
  a_SA(5, 5) = TILE_BOULDER;
  b_SA(5, 5) = TILE_MAGIC_ACTIVE;
  mwall_S = 1;
  timerm_D = kOldStamp;

  Deactivate_Magic_Walls();

  EXPECT_EQ(Rows(b_SA, 35, 1, 4, 2, Wall_Legend()), (Picture{"MMMM",  //
                                                             "M.M."}));
  EXPECT_EQ(b_SA(5, 5), TILE_MAGIC_ACTIVE) << "only the frame start counts";
  EXPECT_EQ(b_SA(0, 3), TILE_MAGIC_ACTIVE) << "the border is left alone";
  EXPECT_EQ(mwall_S, 0);
  EXPECT_DOUBLE_EQ(timerm_D, kOldStamp);
}

class MagicWallPassTest : public BrightveinTest {
 protected:
  // A level under way with the player on it and nothing drawn.
  void SetUp() override {
    Start_Test_Level(5, 5);
    Meise_S = 100;
    waitz_D = 0;
  }
};

// The frame loop ends the period when more than 20 s have passed since the
// activation; exactly 20 s is not enough.
TEST_F(MagicWallPassTest, TheActivePeriodEndsInTheFirstPassPastTwentySeconds) {
  Set_Board({"0123"}, 10, 10, Wall_Legend());
  mwall_S = 1;
  Advance_Clock(25);
  timerm_D = MyGetTime() - waitm_D;
  ASSERT_EQ(MyGetTime() - timerm_D, waitm_D);

  Run_Frame();
  EXPECT_EQ(mwall_S, 1);
  EXPECT_EQ(Rows(a_SA, 10, 10, 4, 1)[0], "mmmm");

  Advance_Clock(0.000001);
  Run_Frame();
  EXPECT_EQ(mwall_S, 0);
  EXPECT_EQ(Rows(a_SA, 10, 10, 4, 1)[0], "MMMM") << "the pass's animation step is overridden";

  // Nothing of the period is left: later passes change nothing.
  Advance_Clock(1);
  Run_Frame();
  EXPECT_EQ(Rows(a_SA, 10, 10, 4, 1)[0], "MMMM");
}

// Rule_Scan and the commit, with every rule clock due: one pass of the
// rules without the rest of the frame.
void Scan_And_Commit() {
  timerxe_D = 1 / waite_D;
  timerxd_D = 1 / waitd_D;
  timerxc_D = 0;  // diamonds keep their phase
  timerxf_D = 1 / waitf_D;
  Rule_Scan();
  Commit_Board();
}

// A boulder lands on a dormant wall: it is swallowed, and every dormant wall
// wakes in the next board only, so walls later in the same scan are still
// dormant to their own rule and stay in their first phase.
TEST(MagicWallWake, ByABoulder) {
  New_Player_Game();
  Set_Clock(kNow);
  Set_Board({"w w", "wMw", "w w"}, 3, 5);
  Set_Board({"wow", "wMw", "w w"}, 10, 5);
  Set_Board({"M", "M"}, 20, 6);
  m_SA(11, 5) = 500;

  Scan_And_Commit();
  EXPECT_EQ(mwall_S, 1);
  EXPECT_DOUBLE_EQ(timerm_D, kNow);
  EXPECT_EQ(Rows(a_SA, 10, 5, 3, 3, Wall_Legend()), (Picture{"w w", "w0w", "w w"}));
  EXPECT_EQ(Rows(a_SA, 20, 6, 1, 2, Wall_Legend()), (Picture{"0", "0"}));
  EXPECT_EQ(a_SA(4, 6), TILE_MAGIC_ACTIVE) << "a wall the scan had passed";

  Scan_And_Commit();
  EXPECT_EQ(Rows(a_SA, 20, 6, 1, 2, Wall_Legend()), (Picture{"1", "1"})) << "all in step";
  EXPECT_EQ(a_SA(4, 6), TILE_MAGIC_ACTIVE + 1);
}

// A diamond lands on a dormant wall: the wall below it is active at once
// and the diamond waits on it, then passes as a boulder.
TEST(MagicWallWake, ByADiamond) {
  New_Player_Game();
  Set_Clock(kNow);
  Set_Board({"w*w", "wMw", "w w", "w.w"}, 10, 5);
  Set_Board({"M"}, 20, 6);
  m_SA(11, 5) = 200;

  Scan_And_Commit();
  EXPECT_EQ(mwall_S, 1);
  EXPECT_EQ(Rows(a_SA, 10, 5, 3, 4, Wall_Legend()), (Picture{"w*w", "w0w", "w w", "w.w"}));
  EXPECT_EQ(a_SA(20, 6), TILE_MAGIC_ACTIVE);
  EXPECT_EQ(m_SA(11, 5), 200);

  Scan_And_Commit();
  EXPECT_EQ(Rows(a_SA, 10, 5, 3, 4, Wall_Legend()), (Picture{"w w", "w1w", "wow", "w.w"}));
}

// Two objects land on dormant walls in the same pass: the first wakes the
// walls; the second finds them still dormant in a_SA but mwall_S already
// set, so it neither wakes nor passes (it keeps its mark) until the next
// pass, when it goes through as a diamond.
TEST(MagicWallWake, ASecondLanderInTheSamePassWaitsForTheNext) {
  New_Player_Game();
  Set_Clock(kNow);
  Set_Board({"wow", "wMw", "w w"}, 10, 5);
  Set_Board({"wow", "wMw", "w w"}, 15, 5);
  m_SA(11, 5) = 500;
  m_SA(16, 5) = 500;
  const double stamp_before = [] {
    Scan_And_Commit();
    return timerm_D;
  }();
  EXPECT_EQ(Rows(a_SA, 10, 5, 3, 3, Wall_Legend()), (Picture{"w w", "w0w", "w w"}));
  EXPECT_EQ(Rows(a_SA, 15, 5, 3, 3, Wall_Legend()), (Picture{"wow", "w0w", "w w"}));
  EXPECT_EQ(m_SA(16, 5), 500);

  Advance_Clock(1);
  Scan_And_Commit();
  EXPECT_EQ(Rows(a_SA, 15, 5, 3, 3, Wall_Legend()), (Picture{"w w", "w1w", "w*w"}));
  EXPECT_DOUBLE_EQ(timerm_D, stamp_before) << "the period was not extended";
}

// A restart inside the active period brings the dormant walls back while
// mwall_S stays 1: a boulder landing on them waits, marked, until the frame
// loop has ended the earlier period; then it is swallowed and wakes them.
TEST_F(MagicWallPassTest, ARestartInsideTheActivePeriodLeavesTheWallsUnwakeableUntilItEnds) {
  Set_Board({"wow",  //
             "w w",  //
             "wMw",  //
             "w w",  //
             "w.w"},
            9, 3);
  Start_Level();
  constexpr double kPass = 0.05;
  int pass = 0;
  while (mwall_S == 0 && pass++ < 100) {
    Advance_Clock(kPass);
    Run_Frame();
  }
  ASSERT_EQ(mwall_S, 1) << "the first boulder never woke the walls";
  const double woken = timerm_D;
  EXPECT_EQ(a_SA(10, 5), TILE_MAGIC_ACTIVE);
  EXPECT_EQ(a_SA(10, 4), TILE_SPACE) << "swallowed";

  // R restarts the level; the player comes back through the spawn sequence.
  SysHeadlessSetKey(kKeyR, true);
  Advance_Clock(kPass);
  Run_Frame();
  SysHeadlessSetKey(kKeyR, false);
  EXPECT_EQ(a_SA(10, 5), TILE_MAGIC_DORMANT);
  EXPECT_EQ(mwall_S, 1);

  bool landed = false;
  pass = 0;
  while (MyGetTime() - woken + kPass <= waitm_D && pass++ < 1000) {
    Advance_Clock(kPass);
    Run_Frame();
    landed = landed || a_SA(10, 4) == TILE_BOULDER;
    EXPECT_EQ(a_SA(10, 5), TILE_MAGIC_DORMANT) << "woken again at " << MyGetTime() - woken;
    EXPECT_EQ(mwall_S, 1);
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(a_SA(10, 4), TILE_BOULDER);
  EXPECT_EQ(m_SA(10, 4), 500) << "it keeps its mark on the dormant wall";

  // The pass past 20 s ends the period (finding no active wall); the
  // boulder's next action wakes the walls anew.
  pass = 0;
  while (mwall_S == 1 && pass++ < 10) {
    Advance_Clock(kPass);
    Run_Frame();
  }
  EXPECT_EQ(mwall_S, 0);
  pass = 0;
  while (mwall_S == 0 && pass++ < 10) {
    Advance_Clock(kPass);
    Run_Frame();
  }
  EXPECT_EQ(mwall_S, 1);
  EXPECT_GT(timerm_D, woken + waitm_D);
  EXPECT_EQ(a_SA(10, 4), TILE_SPACE);
  EXPECT_EQ(a_SA(10, 5), TILE_MAGIC_ACTIVE);
}

}  // namespace
