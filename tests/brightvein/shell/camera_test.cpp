// camera_test.cpp -- the camera's delayed, frame-length-scaled glide toward
// the player, and the display rate that drops while frames are too slow.
#include "tests/brightvein/fixture.h"

namespace {

constexpr double kFrameUnit = 0.000114000024;  // what zeit2_D counts

class CameraTest : public BrightveinTest {};

// Frames of T seconds in which the distance to the target stays D: the
// camera is put back where it was after every move. Returns each frame's step.
struct Steps {
  double across[12];
  double down[12];
};
Steps Steps_At_Constant_Distance(double d, double t) {
  Steps steps{};
  typ_x_S = 20;
  typ_y_S = 10;
  for (int frame = 0; frame < 12; ++frame) {
    h1_D = 32 * 20 - d;
    h2_D = 32 * 10 - d;
    zeit2_D = t / kFrameUnit;
    Follow_Camera();
    steps.across[frame] = h1_D - (32 * 20 - d);
    steps.down[frame] = h2_D - (32 * 10 - d);
  }
  return steps;
}

TEST_F(CameraTest, AConstantDistanceMovesTheCameraInProportionToDistanceAndTime) {
  struct Case {
    double d, t;
  };
  const Case cases[] = {{100, 1 / 60.0}, {100, 1 / 30.0}, {40, 1 / 60.0}, {200, 0.004}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "D " << c.d << ", T " << c.t);
    Reset_Globals();
    const Steps steps = Steps_At_Constant_Distance(c.d, c.t);
    // The distance first moves the camera two frames after it was measured,
    // then with the weights 1, 2, 3, 4, 3, 2, 1 over lags 2 to 8.
    const int weight_sum[] = {0, 0, 1, 3, 6, 10, 13, 15, 16, 16, 16, 16};
    for (int frame = 0; frame < 12; ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame + 1);
      const double per_weight = c.d * c.t / (1500 * kFrameUnit);
      EXPECT_NEAR(steps.across[frame], weight_sum[frame] * per_weight / 70, 1e-9);
      EXPECT_NEAR(steps.down[frame], weight_sum[frame] * per_weight / 60, 1e-9);
    }
    EXPECT_NEAR(steps.across[11] / (c.d * c.t), 1.337, 0.001);
    EXPECT_NEAR(steps.down[11] / (c.d * c.t), 1.559, 0.001);
  }
}

TEST_F(CameraTest, TheCameraGlidesOntoThePlayerFromProgramStart) {
  typ_x_S = 10;
  typ_y_S = 5;
  for (int frame = 0; frame < 600; ++frame) {
    zeit2_D = (1 / 60.0) / kFrameUnit;
    Follow_Camera();
    ASSERT_LE(h1_D, 320) << "from below it never passes the target";
    ASSERT_LE(h2_D, 160);
  }
  EXPECT_NEAR(h1_D, 320, 1);
  EXPECT_NEAR(h2_D, 160, 1);
  EXPECT_DOUBLE_EQ(aa1_D, 15);
  EXPECT_DOUBLE_EQ(aa2_D, 5);
  EXPECT_DOUBLE_EQ(cx_D, 320);
  EXPECT_DOUBLE_EQ(cy_D, 160);
}

// The histories as after a long constant distance: a step of 16 D / 1500
// before the frame-length scaling.
void Settled_Histories(double d) {
  for (double& v : dx_DA) v = d;
  for (double& v : dy_DA) v = d;
  for (double& v : xdif_DA) v = 4 * d / 1500;
  for (double& v : ydif_DA) v = 4 * d / 1500;
}

TEST_F(CameraTest, AStepThatWouldPassTheTargetFromBelowIsTakenBack) {
  typ_x_S = 10;
  typ_y_S = 10;
  Settled_Histories(3000);  // a step of about 4 pixels at T = 1/60
  zeit2_D = (1 / 60.0) / kFrameUnit;
  h1_D = 320 - 0.5;
  h2_D = 320 - 0.5;
  Follow_Camera();
  EXPECT_GT(xdif_D, 0.5);
  EXPECT_DOUBLE_EQ(h1_D, 320 - 0.5) << "stays where it was";
  EXPECT_DOUBLE_EQ(h2_D, 320 - 0.5);

  // From above nothing checks: the camera passes the target.
  Settled_Histories(3000);
  h1_D = 320 + 0.5;
  h2_D = 320 + 0.5;
  Follow_Camera();
  EXPECT_DOUBLE_EQ(h1_D, 320 + 0.5 - xdif_D);
  EXPECT_DOUBLE_EQ(h2_D, 320 + 0.5 - ydif_D);
  EXPECT_LT(h1_D, 320);
  EXPECT_LT(h2_D, 320);
}

TEST_F(CameraTest, OnTargetTheLastDistanceRepeatsButNothingMoves) {
  typ_x_S = 10;
  typ_y_S = 10;
  Settled_Histories(50);
  zeit2_D = (1 / 60.0) / kFrameUnit;
  h1_D = 320;
  h2_D = 320;
  Follow_Camera();
  EXPECT_DOUBLE_EQ(dx_DA[0], 50);
  EXPECT_DOUBLE_EQ(dy_DA[0], 50);
  EXPECT_GT(xdif_D, 0);
  EXPECT_DOUBLE_EQ(h1_D, 320);
  EXPECT_DOUBLE_EQ(h2_D, 320);
}

TEST_F(CameraTest, AFrameOfNoLengthGivesNoStep) {
  typ_x_S = 10;
  typ_y_S = 10;
  Settled_Histories(100);
  zeit2_D = 0;
  Follow_Camera();
  EXPECT_DOUBLE_EQ(xdif_D, 0);
  EXPECT_DOUBLE_EQ(ydif_D, 0);
  EXPECT_DOUBLE_EQ(h1_D, 0);
  EXPECT_DOUBLE_EQ(h2_D, 0);
}

// ---------------------------------------------------------------------------
// Display rate
// ---------------------------------------------------------------------------

class FrameRateTest : public BrightveinTest {
 protected:
  void SetUp() override {
    BrightveinTest::SetUp();
    Start_Test_Game();
    Set_Clock(100);
    Start_Level();
  }
  // One frame of the given rate ending at the clock plus its length.
  static void Frame(double rate) {
    timedd_D = MyGetTime();
    Advance_Clock(1 / rate);
    Adapt_Frame_Rate();
  }
  // Frames of the rate for the seconds.
  static void Frames(double rate, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * rate); ++i) Frame(rate);
  }
};

TEST_F(FrameRateTest, NothingChangesInTheFirstFiveSeconds) {
  Frames(2, 5);  // to exactly 5 s after the level's start
  EXPECT_EQ(waitz_D, 60);
  EXPECT_NEAR(timedd_D, 2, 1e-6) << "the frame's rate replaces its start";
  Frame(2);  // 5.5 s
  EXPECT_EQ(waitz_D, 50);
}

TEST_F(FrameRateTest, SlowFramesLowerTheRateByTenUntilZero) {
  Frames(1000, 5.1);
  EXPECT_EQ(waitz_D, 60);
  Frame(55.5);
  EXPECT_EQ(waitz_D, 60) << "not more than 5 below";
  Frame(54);
  EXPECT_EQ(waitz_D, 50);
  const double expected[] = {40, 30, 20, 10, 0, 0, 0};
  for (double rate : expected) {
    Frame(4);
    EXPECT_EQ(waitz_D, rate);
  }
  // Rate 0 is never raised: the display stays shut.
  Frames(1000, 30);
  EXPECT_EQ(waitz_D, 0);
  EXPECT_EQ(extrafive_S, 0);
}

TEST_F(FrameRateTest, OneRaiseTenSecondsAfterTheLastLowering) {
  Frames(1000, 5.1);
  Frame(50);
  Frame(40);
  Frame(30);
  EXPECT_EQ(waitz_D, 30);
  const double lowered = MyGetTime();
  while (MyGetTime() - lowered < 9.99) Frame(1000);
  EXPECT_EQ(waitz_D, 30);
  Frames(1000, 0.02);
  EXPECT_EQ(waitz_D, 40);
  EXPECT_EQ(extrafive_S, 1);
  // A slow frame now is outside the window: no lowering, and no second raise.
  Frame(20);
  Frames(1000, 30);
  EXPECT_EQ(waitz_D, 40);
}

TEST_F(FrameRateTest, NoRaiseBelow25) {
  Frames(1000, 5.1);
  Frame(40);
  Frame(30);
  Frame(20);
  Frame(10);
  EXPECT_EQ(waitz_D, 20);
  Frames(1000, 20);
  EXPECT_EQ(waitz_D, 20);
  EXPECT_EQ(extrafive_S, 0);
}

TEST_F(FrameRateTest, APauseLongerThanTenSecondsRaisesSixtyToSeventy) {
  Frames(1000, 6);
  EXPECT_EQ(waitz_D, 60);
  Advance_Clock(12);       // the pause
  timeee_D = MyGetTime();  // its end restarts the settle time
  Frame(1000);
  EXPECT_EQ(waitz_D, 70);
  Frames(10, 20);
  EXPECT_EQ(waitz_D, 70) << "at 70 nothing lowers until a reset";
}

TEST_F(FrameRateTest, RateZeroDrawsNothingUntilTheRateIsSixtyAgain) {
  Fill_Level(TILE_DIRT);
  Meise_S = 100;
  waitz_D = 0;
  for (int i = 0; i < 20; ++i) {
    Advance_Clock(0.5);
    Run_Frame();
    EXPECT_EQ(first_painted_S, 0);
  }
  EXPECT_EQ(waitz_D, 0);
  waitz_D = 60;  // the F key
  Advance_Clock(0.5);
  Run_Frame();
  EXPECT_EQ(first_painted_S, 1);
}

TEST_F(FrameRateTest, TheCameraMovesInFramesWithoutADisplayPass) {
  Fill_Level(TILE_DIRT);
  Set_Board({"P"}, 20, 10);
  Meise_S = 100;
  waitz_D = 0;
  for (int i = 0; i < 4; ++i) {
    Advance_Clock(1 / 60.0);
    Run_Frame();
  }
  EXPECT_EQ(first_painted_S, 0);
  EXPECT_GT(h1_D, 0);
  EXPECT_GT(h2_D, 0);
}

}  // namespace
