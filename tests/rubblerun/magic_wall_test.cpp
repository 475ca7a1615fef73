// magic_wall_test.cpp -- magic walls: the sleep and the animation of one wall,
// the board-wide wake, and whole frames: a boulder's landing wakes every wall,
// and the walls sleep only in the frame after the awake clock restarts.
#include <vector>

#include "tests/rubblerun/rule_fixture.h"

namespace {

constexpr int kX = 12, kY = 7;

TEST(MagicWall, SleepAndAnimationOfOneWall) {
  struct Case {
    const char* what;
    int16_t tile;
    int16_t claim;
    double awake;  // timerxm
    bool animation_due;
    int16_t after;
    int16_t claim_after;
  };
  // clang-format off
  const Case cases[] = {
    // what                                                 tile claim awake       anim   after claim
    {"awake, nothing due",                                  520, 0,    0,          false, 520,  0},
    {"animation step",                                      520, 0,    0,          true,  521,  0},
    {"last phase goes back to the first",                   523, 0,    9.9,        true,  520,  0},
    {"a dormant wall does not animate",                     535, 0,    0,          true,  535,  0},
    {"sleeps once the clock reads 10 s",                    522, 0,    10.0,       false, 535,  1},
    {"a hair over 1/0.1f reads 10 s in single precision",   522, 0,    9.9999999,  false, 535,  1},
    {"under 10 s stays awake",                              522, 0,    9.9999,     false, 522,  0},
    {"a claimed wall does not sleep",                       522, 1,    10.0,       false, 522,  1},
    {"sleep and animation in one call: the animation stands", 522, 0,  10.0,       true,  523,  1},
    {"a dormant wall in the sleep frame is written and claimed", 535, 0, 10.0,     false, 535,  1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start_Rule_Test();
    a_SA(kX, kY) = b_SA(kX, kY) = c.tile;
    c_SA(kX, kY) = c.claim;
    timerxm = c.awake;
    if (c.animation_due) Clocks_Due({&timerxf});
    Run_Rule_At(MagicWall, kX, kY);
    EXPECT_EQ(b_SA(kX, kY), c.after);
    EXPECT_EQ(c_SA(kX, kY), c.claim_after);
    EXPECT_EQ(a_SA(kX, kY), c.tile);
  }
}

TEST(MagicWall, TheWakeTurnsEveryDormantWallOfTheBoardInTheNextBoardOnly) {
  Start_Rule_Test();
  const std::vector<BoardCell> walls = {{0, 0}, {1, 1}, {38, 20}, {20, 3}, {40, 22}, {39, 21}};
  for (const BoardCell& w : walls) a_SA(w.x, w.y) = b_SA(w.x, w.y) = TILE_MAGIC_DORMANT;
  b_SA(20, 3) = TILE_BOULDER;  // what the next board holds is overwritten
  a_SA(5, 5) = b_SA(5, 5) = TILE_MAGIC_ACTIVE + 2;

  Activate_Magic_Walls();

  for (const BoardCell& w : walls) {
    EXPECT_EQ(b_SA(w.x, w.y), TILE_MAGIC_ACTIVE) << w.x << "," << w.y;
    EXPECT_EQ(a_SA(w.x, w.y), TILE_MAGIC_DORMANT);
    EXPECT_EQ(c_SA(w.x, w.y), 0);
  }
  EXPECT_EQ(b_SA(5, 5), TILE_MAGIC_ACTIVE + 2) << "an awake wall keeps its phase";
  EXPECT_EQ(b_SA(6, 6), TILE_DIRT);
}

// ---------------------------------------------------------------------------
// Whole frames, with the player active so every frame pumps 2 ticks.
// ---------------------------------------------------------------------------

class MagicWallFrameTest : public RubblerunTest {
 protected:
  void SetUp() override {
    Start_Frame_Test();
    // Dormant walls far apart, and a boulder falling onto one of them.
    Set_Board({":O:", ":m:", "..."}, 4, 4);
    m_SA(5, 4) = 500;
    for (const BoardCell& w : kOtherWalls) a_SA(w.x, w.y) = b_SA(w.x, w.y) = TILE_MAGIC_DORMANT;
  }

  static constexpr BoardCell kOtherWalls[] = {{1, 1}, {38, 20}, {20, 12}};

  // Frames until the boulder lands and the walls are awake (at most 10).
  static void Wake_By_Boulder() {
    for (int frames = 0; Awake_Walls() == 0 && frames < 10; ++frames) Run_Frame();
    ASSERT_EQ(Awake_Walls(), 4);
  }

  static int Awake_Walls() {
    int awake = 0;
    for (int x = 0; x <= kBoardRight; ++x) {
      for (int y = 0; y <= kBoardBottom; ++y) awake += Is_Magic_Active(a_SA(x, y)) ? 1 : 0;
    }
    return awake;
  }
};

TEST_F(MagicWallFrameTest, ALandingBoulderIsUsedUpAndWakesEveryWallInTheSameFrame) {
  Wake_By_Boulder();
  EXPECT_EQ(a_SA(5, 4), TILE_SPACE) << "the boulder is gone";
  EXPECT_EQ(a_SA(5, 6), TILE_SPACE) << "nothing came out below";
  EXPECT_NEAR(timerm, MyGetTime(), 0.05);
}

// The walls sleep in the one frame after the tick pass found the awake clock
// past 10 s and restarted it; a wall whose animation step falls in that frame
// stays awake for another period. With pumps of exactly 2 ticks the two
// clocks lock in step, so some frames here take a little longer, as a real
// machine's do.
TEST_F(MagicWallFrameTest, TheWallsSleepOnlyInTheFrameAfterTheAwakeClockRestarts) {
  Wake_By_Boulder();
  bool restarted_last_frame = false;
  int sleeps = 0, stayed_awake = 0;
  for (int frames = 0; sleeps == 0 && frames < 3000; ++frames) {
    if (frames % 7 == 0) Advance_Clock(0.001);
    const bool sleep_frame = static_cast<float>(timerxm) >= 10.0f;
    const bool animation_due = Is_Due(timerxf, waitf);
    EXPECT_EQ(sleep_frame, restarted_last_frame) << "frame " << frames;
    const double stamp = timerm;
    Run_Frame();
    restarted_last_frame = timerm != stamp;
    const int awake = Awake_Walls();
    if (!sleep_frame) {
      EXPECT_EQ(awake, 4) << "frame " << frames;
    } else if (animation_due) {
      EXPECT_EQ(awake, 4) << "the animation's write stands";
      ++stayed_awake;
    } else {
      EXPECT_EQ(awake, 0) << "every wall at once";
      ++sleeps;
    }
  }
  EXPECT_EQ(sleeps, 1);
  EXPECT_GE(MyGetTime() - kTestUptime, 10.0 * (1 + stayed_awake));
  EXPECT_EQ(a_SA(5, 5), TILE_MAGIC_DORMANT) << "the woken wall sleeps with the rest";
}

TEST_F(MagicWallFrameTest, TheSleepFrameWithTheAnimationDueKeepsTheWallsAwake) {
  Wake_By_Boulder();
  // The next scan is a sleep frame in which the animation is due as well.
  timerxm = 10.0;
  timerxf = 1.0;
  timerm = MyGetTime();
  Run_Frame();
  EXPECT_EQ(Awake_Walls(), 4);
  // And a sleep frame without the animation puts them to sleep.
  timerxm = 10.0;
  timerxf = 0;
  timerf = MyGetTime();
  timerm = MyGetTime();
  Run_Frame();
  EXPECT_EQ(Awake_Walls(), 0);
}

}  // namespace
