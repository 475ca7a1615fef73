// camera_test.cpp -- the smoothed camera: a tenth of the average of the last
// three distances per frame, single precision, taken back when it passes the
// target from below.
#include <vector>

#include "tests/rubblerun/fixture.h"

namespace {

using CameraTest = RubblerunTest;

// The history starts with zeros, so the first step averages 32 with two zeros; steps grow for
// three frames as the history fills with larger distances, then shrink as the camera nears 352.
TEST_F(CameraTest, AOneCellMoveFromASettledCameraStepsAThirdAtFirstAndMoreAsTheHistoryFills) {
  h1 = 320;  // settled on column 10
  typ_x_S = 11;
  std::vector<float> steps;
  for (int frame = 0; frame < 6; ++frame) {
    const float before = h1;
    Follow_Camera();
    steps.push_back(h1 - before);
  }
  // After six frames the history has shifted, so dx[2] holds the fourth frame's distance: 32 less
  // the first three steps.
  EXPECT_FLOAT_EQ(dx[2], 32 - steps[0] - steps[1] - steps[2]);
  EXPECT_NEAR(steps[0], 32 / 3.0 / 10, 1e-4) << "xdif of 32/3 in the first frame";
  EXPECT_GT(steps[1], steps[0]);
  EXPECT_GT(steps[2], steps[1]);
  EXPECT_LT(steps[5], steps[2]) << "and less as the distances shrink";
}

TEST_F(CameraTest, FromBelowTheCameraNeverPassesItsTargetAndSettlesOnIt) {
  // Targets are 32 pixels per cell: 1216 across and 640 down.
  typ_x_S = 38;
  typ_y_S = 20;
  float last_x = 0;
  for (int frame = 0; frame < 2000; ++frame) {
    Follow_Camera();
    ASSERT_LE(h1, 32 * 38) << "frame " << frame;
    ASSERT_LE(h2, 32 * 20) << "frame " << frame;
    ASSERT_GE(h1, last_x - 1e-3f) << "a step taken back may lose its last bit";
    last_x = h1;
  }
  EXPECT_NEAR(h1, 32 * 38, 0.5);
  EXPECT_NEAR(h2, 32 * 20, 0.5);
}

TEST_F(CameraTest, StepsByCase) {
  struct Case {
    const char* what;
    float h1;
    float history[3];
    int16_t column;
    float h1_after;
    float dx0_after;
  };
  // clang-format off
  const Case cases[] = {
      // what                          h1    dx 0..2        column  h1 after  dx[0] after
      {"on target: nothing moves and the last distance stays",
                                       320, {5, 7, 9},     10,     320,      5},
      {"a step past the target from below is taken back",
                                       319, {90, 90, 90},  10,     319,      1},
      {"from above a step may pass the target",
                                       321, {90, 90, 90},  10,     321 - (1 + 90 + 90) / 3.0f / 10, 1},
      {"from above, a step that stays above",
                                       400, {80, 80, 80},  10,     400 - 8,  80},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Case two: distance 1, mean (1+90+90)/3 ≈ 60.3, step ≈ 6.03 would reach 325, so h1 goes back
    // to 319 while dx[0] still records 1.
    h1 = c.h1;
    for (int i = 0; i < 3; ++i) dx[i] = c.history[i];
    typ_x_S = c.column;
    Follow_Camera();
    EXPECT_NEAR(h1, c.h1_after, 1e-4);
    // A distance enters dx[0] as a magnitude, 1 rather than -1 from 321; on target nothing is
    // written and the old dx[0] stays.
    EXPECT_EQ(dx[0], c.dx0_after);
    EXPECT_EQ(dx[1], c.history[0]);
    EXPECT_EQ(dx[2], c.history[1]);
    EXPECT_FLOAT_EQ(xdif, (dx[0] + dx[1] + dx[2]) / 3.0f);
  }
}

TEST_F(CameraTest, RowsFollowWithTheirOwnHistory) {
  typ_x_S = 0;
  typ_y_S = 3;
  dx[0] = dx[1] = dx[2] = 50;
  Follow_Camera();
  EXPECT_EQ(h1, 0);
  // Rows use dy: 96 averaged with two zeros is 32, and a tenth of that is 3.2.
  EXPECT_NEAR(h2, 96 / 3.0 / 10, 1e-5);
  EXPECT_EQ(dy[0], 96);
  EXPECT_EQ(dx[0], 50) << "x on target keeps its history";
}

}  // namespace
