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

}  // namespace
