// player_play_test.cpp -- the player in the running frame loop: spawned at
// the start cell, then steered by held keys through a dig, a walk, a diamond
// and two boulder pushes.
#include "tests/brightvein/fixture.h"

namespace {

constexpr double kUptime = 3600;  // seconds: any stamp of 0 lies long past
constexpr double kPass = 0.01;    // seconds per pass

void Start_Run() {
  SysHeadlessOptions options;
  options.start_us = static_cast<uint64_t>(kUptime * 1e6);
  Reset_Brightvein(options);
  Start_Test_Game();
}

void Pass() {
  Advance_Clock(kPass);
  ASSERT_EQ(Run_Frame(), kFrameGoOn);
}

TEST(PlayerInPlay, SpawnsThenDigsWalksCollectsAndPushes) {
  Start_Run();
  level_S = 1;  // the quota is the number of diamonds the load counted
  rd_S = 2;
  Fill_Level(TILE_DIRT);
  Set_Board({"P.*o  "}, 5, 10);
  a_SA(20, 15) = b_SA(20, 15) = TILE_DIAMOND;
  xstart_S = 5;
  ystart_S = 10;
  xziel_S = 30;
  yziel_S = 10;
  Start_Level();

  for (int pass = 0; pass < 400 && Meise_S != 100; ++pass) Pass();
  ASSERT_EQ(Meise_S, 100);
  EXPECT_EQ(typ_x_S, 5);
  EXPECT_EQ(typ_y_S, 10);
  EXPECT_STREQ(a_str.c_str(), " 2");

  // Control and down: the dirt below goes, the player stays.
  SysHeadlessSetKey(kKeyLeftControl, true);
  SysHeadlessSetKey(kKeyDown, true);
  Pass();
  SysHeadlessReleaseAllKeys();
  EXPECT_EQ(a_SA(5, 11), TILE_SPACE);
  EXPECT_EQ(a_SA(5, 10), TILE_PLAYER);
  EXPECT_EQ(typ_x_S, 5);

  // Right held: a step into dirt, the diamond, then the boulder twice, until
  // dirt stops it.
  SysHeadlessSetKey(kKeyRight, true);
  int stepped_to[8] = {};
  int steps = 0;
  int16_t last_x = typ_x_S;
  for (int pass = 0; pass < 150; ++pass) {
    Pass();
    if (typ_x_S != last_x && steps < 8) stepped_to[steps++] = typ_x_S;
    last_x = typ_x_S;
    if (typ_x_S == 7) {
      EXPECT_EQ(Daimonds_S, 1);
    }
  }
  SysHeadlessReleaseAllKeys();
  Pass();

  ASSERT_EQ(steps, 4);
  EXPECT_EQ(stepped_to[0], 6);
  EXPECT_EQ(stepped_to[1], 7);
  EXPECT_EQ(stepped_to[2], 8);
  EXPECT_EQ(stepped_to[3], 9);
  EXPECT_EQ(Daimonds_S, 1);
  EXPECT_STREQ(a_str.c_str(), " 1") << "one diamond still needed";
  EXPECT_EQ(Rows(a_SA, 4, 10, 8, 2), (Picture{".    >o.",  //
                                              ". ......"}));
  EXPECT_EQ(exxit_S, 0);
}

}  // namespace
