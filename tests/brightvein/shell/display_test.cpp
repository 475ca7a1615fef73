// display_test.cpp -- the display pass: what it draws where, the edge
// pictures of dirt and boulders, and the effects it steps (sparkles, the
// bubble's wobble, the follower's pulse, the diamond's squash).
#include <algorithm>
#include <vector>

#include "tests/brightvein/shell/solid_pictures.h"

namespace {

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_With_Solid_Pictures();
    Start_Test_Game();
    Fill_Level(TILE_WALL);
  }
};

// Where cell (x, y) lies at camera 0: (93 + 32 x, 95 + 32 y).
int Cell_Left(int x) {
  return 93 + 32 * x;
}
int Cell_Top(int y) {
  return 95 + 32 * y;
}
// True when the middle of cell (x, y) lies inside the play area.
bool On_Screen(int x, int y) {
  return Cell_Left(x) + 16 < 640 && Cell_Top(y) + 16 < 384;
}
// The picture shown in the middle of cell (x, y).
int Shown(int x, int y) {
  return Picture_At(Cell_Left(x) + 16, Cell_Top(y) + 16);
}

TEST_F(DisplayTest, APassDrawsFrameBorderCellsAndStatusAndStampsItsEnd) {
  level_S = 2;
  a_str = " 7";
  b_SA(0, 0) = TILE_DIRT;  // the border shows steel whatever b_SA holds
  b_SA(3, 2) = TILE_BOULDER;
  b_SA(4, 2) = TILE_SPACE;
  b_SA(5, 2) = TILE_MAGIC_DORMANT;
  Set_Clock(12.5);
  Display_Pass();

  EXPECT_EQ(Shown(0, 0), TILE_STEEL);
  EXPECT_EQ(Shown(0, 5), TILE_STEEL);
  EXPECT_EQ(Shown(1, 1), TILE_WALL);
  EXPECT_EQ(Shown(3, 2), TILE_BOULDER);
  EXPECT_EQ(Shown(4, 2), PIC_SPACE);
  EXPECT_EQ(Shown(5, 2), TILE_WALL);
  EXPECT_EQ(Picture_At(5, 5), 6003) << "the top frame piece of level 2";
  EXPECT_EQ(Picture_At(20, 200), 6005) << "the side piece";
  EXPECT_EQ(Picture_At(Cell_Left(0) - 1, 200), 6005) << "the side piece beside the level";
  // " 7": mitte_S = 321 - 30 / 2 = 306; the 7 at 336, digits of set 9000.
  EXPECT_EQ(mitte_S, 306);
  EXPECT_EQ(Picture_At(336, 393), 9007);
  EXPECT_EQ(Picture_At(350, 408), 9007);
  EXPECT_EQ(Picture_At(351, 400), 6004) << "the bottom piece around the digit";
  EXPECT_EQ(timerz_D, 12.5);
  EXPECT_EQ(first_painted_S, 1);
}

TEST_F(DisplayTest, TheStatusDigitsOf12LieAt329And344) {
  struct Case {
    int16_t level;
    int set;
  };
  const Case cases[] = {{1, 9010}, {5, 9010},  {13, 9010}, {0, 9000},  {2, 9000}, {14, 9000},
                        {3, 9020}, {15, 9020}, {4, 9030},  {16, 9030}, {17, 9000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    level_S = c.level;
    a_str = " 12";
    Clip(0, 0, 672, 416);
    Draw_Status();
    EXPECT_EQ(mitte_S, 299);
    EXPECT_EQ(Picture_At(329, 393), c.set + 1);
    EXPECT_EQ(Picture_At(343, 408), c.set + 1);
    EXPECT_EQ(Picture_At(344, 393), c.set + 2);
    EXPECT_EQ(Picture_At(358, 408), c.set + 2);
    EXPECT_EQ(Picture_At(359, 400), -1);
    EXPECT_EQ(Picture_At(328, 400), -1) << "the leading space draws nothing";
    EXPECT_EQ(Picture_At(344, 409), -1);
  }
}

TEST_F(DisplayTest, OnlyDigitsOfTheStatusTextAreDrawn) {
  Clip(0, 0, 672, 416);
  a_str = "-4x";  // L = 3: mitte_S 299, "4" at 329
  level_S = 0;
  Draw_Status();
  EXPECT_EQ(Picture_At(314, 400), -1);
  EXPECT_EQ(Picture_At(329, 400), 9004);
  EXPECT_EQ(Picture_At(344, 400), -1);
  a_str = "";
  Draw_Status();
  EXPECT_EQ(mitte_S, 321);
}

TEST_F(DisplayTest, BoulderEdgeMasksPickTheirPictures) {
  // Mask bits: 1 dirt above, 2 right, 4 below, 8 left.
  const int want[16] = {500, 500,  500, 5005, 500,  500,  5002, 5007,
                        500, 5004, 500, 5006, 5003, 5008, 5001, 5000};
  for (int mask = 0; mask < 16; ++mask) {
    SCOPED_TRACE(testing::Message() << "mask " << mask);
    Fill_Level(TILE_WALL);
    b_SA(10, 5) = TILE_BOULDER;
    // Diagonal dirt never counts.
    b_SA(9, 4) = b_SA(11, 4) = b_SA(9, 6) = b_SA(11, 6) = TILE_DIRT;
    const int16_t dirt = mask % 3 == 0 ? TILE_BLASTWALL : TILE_DIRT;  // both count as dirt
    if (mask & 1) b_SA(10, 4) = dirt;
    if (mask & 2) b_SA(11, 5) = dirt;
    if (mask & 4) b_SA(10, 6) = dirt;
    if (mask & 8) b_SA(9, 5) = dirt;
    a_SA(10, 4) = a_SA(11, 5) = a_SA(10, 6) = a_SA(9, 5) = TILE_DIRT;  // a_SA is not read
    Display_Pass();
    EXPECT_EQ(dirt_S, mask);
    EXPECT_EQ(Shown(10, 5), want[mask]);
  }
}

TEST_F(DisplayTest, DirtShowsHowManyOfItsEightNeighboursHoldDirt) {
  // The cells around (10, 5) in reading order, the order they are filled.
  const int around[8][2] = {{9, 4}, {10, 4}, {11, 4}, {9, 5}, {11, 5}, {9, 6}, {10, 6}, {11, 6}};
  for (int n = 0; n <= 8; ++n) {
    SCOPED_TRACE(testing::Message() << n << " dirt neighbours");
    Fill_Level(TILE_BOULDER);
    b_SA(10, 5) = TILE_DIRT;
    for (int i = 0; i < n; ++i)
      b_SA(around[i][0], around[i][1]) = i % 2 ? TILE_BLASTWALL : TILE_DIRT;
    Display_Pass();
    EXPECT_EQ(Shown(10, 5), n == 8 ? TILE_DIRT : 7007 - n);
  }
}

TEST_F(DisplayTest, DirtAtTheLevelsEdgeCountsTheSteelBorderAsNoDirt) {
  Fill_Level(TILE_DIRT);
  Display_Pass();
  EXPECT_EQ(Shown(1, 1), 7004) << "three dirt neighbours";
  EXPECT_EQ(Shown(2, 1), 7002) << "five";
  EXPECT_EQ(Shown(2, 2), TILE_DIRT) << "eight";
  EXPECT_EQ(d_S, 3) << "the last cell, (38, 20), has three";
}

// The first row of the cell (x, y) that shows the picture, counted from the
// cell's top; 32 when none does.
int Top_Row_Of(int picture, int x, int y) {
  for (int row = 0; row < 32; ++row) {
    if (Picture_At(Cell_Left(x) + 16, Cell_Top(y) + row) == picture) return row;
  }
  return 32;
}

TEST_F(DisplayTest, ALandedDiamondSquashesOverElevenPasses) {
  b_SA(5, 5) = TILE_DIAMOND + 2;
  e_SA(5, 5) = 1;
  const int inset[] = {3, 6, 9, 12, 10, 8, 6, 4, 2, 1, 0, 0, 0};
  const int phase[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0};
  for (int pass = 0; pass < 13; ++pass) {
    SCOPED_TRACE(testing::Message() << "pass " << pass + 1);
    Display_Pass();
    EXPECT_EQ(Top_Row_Of(TILE_DIAMOND + 2, 5, 5), inset[pass]);
    EXPECT_EQ(e_SA(5, 5), phase[pass]);
    if (inset[pass] > 0) {
      EXPECT_EQ(SysHeadlessPixel(Cell_Left(5) + 16, Cell_Top(5)), kBlack);
    }
  }
}

TEST_F(DisplayTest, AFallingDiamondWaitsWithItsSquash) {
  b_SA(5, 5) = TILE_DIAMOND;
  b_SA(5, 6) = TILE_SPACE;
  e_SA(5, 5) = 1;
  Display_Pass();
  Display_Pass();
  EXPECT_EQ(e_SA(5, 5), 1);
  EXPECT_EQ(Top_Row_Of(TILE_DIAMOND, 5, 5), 0);
  b_SA(5, 6) = TILE_BOULDER;
  Display_Pass();
  EXPECT_EQ(e_SA(5, 5), 2);
  EXPECT_EQ(Top_Row_Of(TILE_DIAMOND, 5, 5), 3);
  // A phase outside the squash changes nothing.
  e_SA(5, 5) = 12;
  Display_Pass();
  EXPECT_EQ(e_SA(5, 5), 12);
  EXPECT_EQ(Top_Row_Of(TILE_DIAMOND, 5, 5), 0);
}

TEST_F(DisplayTest, ASparkleRunsItsPhasesOnePerDueTickAndStampsSWhenItEnds) {
  b_SA(5, 5) = TILE_SPACE;
  e_SA(5, 5) = 8000;
  const int picture[] = {8001, 8002, 8003, 8004, 8003, 8002, 8001, 8000, PIC_SPACE};
  const int after[] = {8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 0};
  double clock = 20;
  for (int step = 0; step < 9; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step + 1);
    clock += 0.05;
    Set_Clock(clock);
    timerxq_D = 1 / waitq_D;  // tick q due
    Display_Pass();
    EXPECT_EQ(e_SA(5, 5), after[step]);
    EXPECT_EQ(Shown(5, 5), picture[step]);
    EXPECT_EQ(timerq_D, MyGetTime());
    EXPECT_EQ(timers_D, step == 8 ? MyGetTime() : 0);
  }

  // Without a due tick the phase stays and shows.
  e_SA(5, 5) = 8006;
  timerxq_D = 1 / waitq_D - 0.001;
  Display_Pass();
  EXPECT_EQ(e_SA(5, 5), 8006);
  EXPECT_EQ(Shown(5, 5), 8002);
}

// Which cells a pass starts a sparkle in, worked out from the same rolls:
// one per cell that gets past dirt and sparkling space, row by row.
std::vector<int> Expected_Starts(bool s_due) {
  std::vector<int> started;  // 40 * y + x
  for (int y = kInteriorTop; y <= kInteriorBottom; ++y) {
    for (int x = kInteriorLeft; x <= kInteriorRight; ++x) {
      const int16_t b = b_SA(x, y);
      const int16_t e = e_SA(x, y);
      if (b == TILE_DIRT) continue;
      if (b == TILE_SPACE && e >= 8000 && e <= 8008) continue;
      const int r = SysRnd(500);
      if (s_due && r == 1 && e == 0 && b == TILE_SPACE) started.push_back(40 * y + x);
    }
  }
  return started;
}

// The generator from the seed again, moved on by some rolls.
void Rolls_From(int skip) {
  SysInit();
  for (int i = 0; i < skip; ++i) static_cast<void>(SysRnd(500));
}

TEST_F(DisplayTest, EveryCellPastStepFourRollsOnceAndOnlyIdleSpaceStartsASparkle) {
  // Space, with dirt, boulders, sparkles and a bubble's leftover 1 between.
  for (int y = kInteriorTop; y <= kInteriorBottom; ++y) {
    for (int x = kInteriorLeft; x <= kInteriorRight; ++x) {
      const int kind = (x + 3 * y) % 7;
      b_SA(x, y) = kind == 0 ? TILE_DIRT : kind == 1 ? TILE_BOULDER : TILE_SPACE;
      e_SA(x, y) = kind == 2 ? 8003 : kind == 3 ? 1 : 0;
    }
  }
  int starts = 0;
  for (int pass = 0; pass < 8; ++pass) {
    SCOPED_TRACE(testing::Message() << "pass " << pass + 1);
    const bool s_due = pass != 2;
    const Layer before = e_SA;
    Rolls_From(1000 * pass);
    const std::vector<int> model = Expected_Starts(s_due);
    const int next_roll = SysRnd(1000000);

    Rolls_From(1000 * pass);
    timerxs_D = s_due ? 1 / waits_D : 1 / waits_D - 0.001;
    timerxq_D = 0;
    Display_Pass();
    EXPECT_EQ(SysRnd(1000000), next_roll) << "as many rolls as the model";
    for (int y = kInteriorTop; y <= kInteriorBottom; ++y) {
      for (int x = kInteriorLeft; x <= kInteriorRight; ++x) {
        const bool expected = std::find(model.begin(), model.end(), 40 * y + x) != model.end();
        EXPECT_EQ(e_SA(x, y), expected ? 8000 : before(x, y)) << x << ", " << y;
        if (expected && On_Screen(x, y)) {
          EXPECT_EQ(Shown(x, y), 8000);
        }
      }
    }
    starts += static_cast<int>(model.size());
  }
  EXPECT_GT(starts, 0) << "the rolls should start some sparkle";
}

TEST_F(DisplayTest, ASparkleThatStartsWhileQIsDueShowsItsSecondPhaseAtOnce) {
  // Space where the camera at 0 shows it, dirt (no rolls) elsewhere.
  Fill_Level(TILE_DIRT);
  for (int y = 1; y <= 8; ++y) {
    for (int x = 1; x <= 16; ++x) b_SA(x, y) = TILE_SPACE;
  }
  timerxs_D = 1;
  timerxq_D = 1;
  for (int pass = 0; pass < 200; ++pass) {
    Display_Pass();
    for (int y = kInteriorTop; y <= kInteriorBottom; ++y) {
      for (int x = kInteriorLeft; x <= kInteriorRight; ++x) {
        if (e_SA(x, y) == 0) continue;
        EXPECT_EQ(e_SA(x, y), 8001);
        EXPECT_EQ(Shown(x, y), 8001);
        return;
      }
    }
  }
  FAIL() << "no sparkle in 200 passes";
}

TEST_F(DisplayTest, TheBubbleWobblesOneStepPerDueTick) {
  b_SA(5, 5) = TILE_BUBBLE;
  const int wobble[] = {1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1, 2};
  const int direction[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0};
  double clock = 30;
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step + 1);
    clock += 0.04;
    Set_Clock(clock);
    timerxu_D = 1 / waitu_D;
    Display_Pass();
    EXPECT_EQ(m_SA(5, 5), wobble[step]);
    EXPECT_EQ(e_SA(5, 5), direction[step]);
    EXPECT_EQ(timeru_D, MyGetTime());
  }
  // The wobble shows: m 2 is 3 wide on each side, 2 high at top and bottom.
  EXPECT_EQ(Top_Row_Of(TILE_BUBBLE, 5, 5), 2);
  EXPECT_EQ(SysHeadlessPixel(Cell_Left(5) + 2, Cell_Top(5) + 16), kBlack);
  EXPECT_EQ(Shown(5, 5), TILE_BUBBLE);

  timerxu_D = 1 / waitu_D - 0.001;
  Display_Pass();
  EXPECT_EQ(m_SA(5, 5), 2);
  EXPECT_EQ(timeru_D, MyGetTime());

  // A bubble that arrives on a larger m, falling, counts down from it.
  m_SA(5, 5) = 9;
  e_SA(5, 5) = 1;
  timerxu_D = 1;
  Display_Pass();
  EXPECT_EQ(m_SA(5, 5), 8);
}

TEST_F(DisplayTest, TheFollowerPulsesWithItsAnimationTickWithoutStampingIt) {
  b_SA(5, 5) = TILE_FOLLOWER + 3;
  const int pulse[] = {1, 2, 3, 2, 1, 0, 1, 2};
  timeaa_D = 7;
  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step + 1);
    timexaa_D = 1 / waiaa_D;
    Display_Pass();
    EXPECT_EQ(m_SA(5, 5), pulse[step]);
  }
  EXPECT_EQ(timeaa_D, 7);

  // Grown by the amoeba: 32 and falling, shrinking one a step.
  m_SA(5, 5) = 32;
  e_SA(5, 5) = 1;
  Display_Pass();
  EXPECT_EQ(m_SA(5, 5), 31);
  EXPECT_EQ(Top_Row_Of(TILE_FOLLOWER + 3, 5, 5), 32) << "nothing shows at 16 or more";

  // Not due: nothing steps. A direction other than 0 or 1: the pulse stays.
  timexaa_D = 0;
  Display_Pass();
  EXPECT_EQ(m_SA(5, 5), 31);
  timexaa_D = 1;
  e_SA(5, 5) = 5;
  Display_Pass();
  EXPECT_EQ(m_SA(5, 5), 31);
}

}  // namespace
