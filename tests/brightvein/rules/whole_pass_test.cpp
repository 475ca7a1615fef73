// whole_pass_test.cpp -- the falling objects, the blasts and the magic walls
// together, pass after pass through the frame loop on a level under way:
// what a player sees happen.
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

constexpr double kPass = 1 / 60.0;
constexpr int kPassLimit = 2000;

class WholePassTest : public BrightveinTest {
 protected:
  // A level of dirt with the player standing at (x, y), the start cell; the
  // picture's rows go in from (x0, y0) and the level is kept for restarts.
  static void Level(int x, int y, const Picture& rows, int x0, int y0) {
    Start_Test_Level(x, y);
    Set_Board(rows, x0, y0);
    Set_Board({"P"}, x, y);
    Start_Level();
    Meise_S = 100;
    waitz_D = 0;  // nothing drawn
  }

  static void Pass() {
    Advance_Clock(kPass);
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
  }

  // Passes until the condition holds; false when the limit is reached first.
  template <typename Condition>
  static bool Pass_Until(Condition condition) {
    for (int pass = 0; pass < kPassLimit; ++pass) {
      if (condition()) return true;
      Pass();
    }
    return condition();
  }
};

TEST_F(WholePassTest, ABoulderFallsThreeCellsCrushesThePlayerAndTheLevelRestartsFourSecondsLater) {
  Level(10, 6, {"www", "wow", "w w", "w w", "w w", "w w"}, 9, 1);
  // One cell per action, each landing in the next board first.
  std::vector<int> rows_seen;
  ASSERT_TRUE(Pass_Until([&] {
    for (int y = 2; y <= 5; ++y) {
      if (a_SA(10, y) == TILE_BOULDER && (rows_seen.empty() || rows_seen.back() != y)) {
        rows_seen.push_back(y);
      }
    }
    return lives_S < 1000;
  }));
  EXPECT_EQ(rows_seen, (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(lives_S, 999) << "exactly one life";
  EXPECT_EQ(Meise_S, 0);
  const double death = timerr_D;
  EXPECT_EQ(Rows(a_SA, 9, 5, 3, 3), (Picture{"XXX",  //
                                             "X X",  //
                                             "XXX"}))
      << "the boulder's cell, the player's and the row below";

  ASSERT_TRUE(Pass_Until([] { return Meise_S != 0; }));
  EXPECT_GT(MyGetTime() - death, 1 / waitr_D);
  EXPECT_LE(MyGetTime() - death, 1 / waitr_D + kPass + 1e-9) << "the first pass past 4 s";
  EXPECT_EQ(lives_S, 999);
  EXPECT_EQ(a_SA(10, 2), TILE_BOULDER) << "the level was restored";
}

TEST_F(WholePassTest, ABoulderDroppedThroughAnActiveWallComesOutADiamond) {
  Level(5, 5, {"wow", "w w", "wmw", "w w", "w w", "w.w"}, 9, 2);
  mwall_S = 1;
  timerm_D = MyGetTime();
  ASSERT_TRUE(Pass_Until([] {
    EXPECT_FALSE(Is_Diamond(a_SA(10, 4))) << "never in the wall's cell";
    return Is_Diamond(a_SA(10, 5));
  }));
  EXPECT_EQ(a_SA(10, 3), TILE_SPACE);
  EXPECT_EQ(a_SA(10, 2), TILE_SPACE);
  EXPECT_GE(a_SA(10, 4), TILE_MAGIC_ACTIVE) << "the wall is still there, active";
  EXPECT_LE(a_SA(10, 4), TILE_MAGIC_ACTIVE_LAST);
  ASSERT_TRUE(Pass_Until([] { return Is_Diamond(a_SA(10, 6)); })) << "and falls on from there";
  for (int y = 1; y <= 20; ++y) EXPECT_NE(a_SA(10, y), TILE_BOULDER) << y;
}

TEST_F(WholePassTest, ABoulderOnAFireflyBlowsUpAndTheExplosionBurnsOut) {
  Level(5, 5, {"wwwww", "w.o.w", "w.F.w", "w...w", "wwwww"}, 8, 4);
  ASSERT_TRUE(Pass_Until([] { return a_SA(10, 6) == TILE_EXPLOSION; }));
  EXPECT_EQ(Rows(a_SA, 8, 4, 5, 5), (Picture{"wwwww",  //
                                             "wXXXw",  //
                                             "wXXXw",  //
                                             "wXXXw",  //
                                             "wwwww"}));
  ASSERT_TRUE(Pass_Until([] { return a_SA(10, 6) == TILE_SPACE; }));
  EXPECT_EQ(Rows(a_SA, 8, 4, 5, 5), (Picture{"wwwww",  //
                                             "w   w",  //
                                             "w   w",  //
                                             "w   w",  //
                                             "wwwww"}));
  EXPECT_EQ(lives_S, 1000);
}

// The boulder blows up the wall it falls onto and its neighbour; the fire
// runs from there along the blast walls, one cell per explosion step, and
// stops where they end.
TEST_F(WholePassTest, ABoulderOnABlastWallSetsOffTheLineOfBlastWalls) {
  Level(5, 5,
        {"wowwwwwwww",  //
         "w wwwwwwww",  //
         "wqqqqqqqq.",  //
         "wwwwwwwwww"},
        9, 3);
  std::vector<int> caught;  // the pass in which each cell of the line caught fire
  std::vector<int> first(20, -1);
  int pass = 0;
  ASSERT_TRUE(Pass_Until([&] {
    for (int x = 10; x <= 17; ++x) {
      if (first[static_cast<size_t>(x)] < 0 && Is_Explosion(a_SA(x, 5))) {
        first[static_cast<size_t>(x)] = pass;
      }
    }
    ++pass;
    return a_SA(17, 5) == TILE_SPACE;
  }));
  for (int x = 12; x <= 17; ++x) {
    SCOPED_TRACE(x);
    ASSERT_GE(first[static_cast<size_t>(x)], 0);
    EXPECT_GT(first[static_cast<size_t>(x)], first[static_cast<size_t>(x - 1)]);
  }
  // 15 steps a second: five more cells take five steps, each up to a pass
  // longer, since the scan sees the elapsed time of the pass before.
  const double five_steps = (first[17] - first[12]) * kPass;
  EXPECT_GE(five_steps, 5 / waith_D - 1e-9);
  EXPECT_LE(five_steps, 5 * (1 / waith_D + kPass) + 1e-6);
  EXPECT_EQ(Rows(a_SA, 9, 3, 10, 4), (Picture{"w wwwwwwww",  //
                                              "   wwwwwww",  //
                                              "         .",  //
                                              "   wwwwwww"}))
      << "the blast's own 3 x 3 and the line; the dirt at its end does not burn";
  EXPECT_EQ(lives_S, 1000);
}

// What a blast writes into a_SA decides the rest of the same scan: after an
// Explode the cells it blanked are not dispatched; after an Explode2 they
// are, and a diamond there steps its phase over the explosion.
TEST_F(WholePassTest, ABlastInTheScanDecidesWhatLaterCellsOfTheSameScanDo) {
  Level(30, 15, {"wo*w", "wF w", "w XX", "wwww"}, 9, 5);
  a_SA(11, 7) = b_SA(11, 7) = TILE_EXPLOSION + 3;
  timerxe_D = 1 / waite_D;
  timerxd_D = 1 / waitd_D;
  timerxh_D = 1 / waith_D;
  timerxc_D = 1 / waitc_D;
  Rule_Scan();
  // The diamond in the next column would have fallen, the explosion would
  // have stepped: neither ran.
  EXPECT_EQ(b_SA(11, 5), TILE_EXPLOSION);
  EXPECT_EQ(b_SA(11, 6), TILE_EXPLOSION);
  EXPECT_EQ(b_SA(11, 7), TILE_EXPLOSION);
  // The column beyond the area is run as usual.
  EXPECT_EQ(b_SA(12, 7), TILE_EXPLOSION + 1);

  Level(10, 6, {"wow", "wPw", "w*w", "www"}, 9, 5);
  a_SA(10, 7) = b_SA(10, 7) = TILE_DIAMOND + 2;
  m_SA(10, 5) = 500;
  a_SA(11, 6) = b_SA(11, 6) = TILE_DIAMOND + 5;
  timerxe_D = 1 / waite_D;
  timerxd_D = 1 / waitd_D;
  timerxc_D = 1 / waitc_D;
  Rule_Scan();
  EXPECT_EQ(lives_S, 999);
  EXPECT_EQ(b_SA(10, 6), TILE_SPACE) << "the player's cell";
  EXPECT_EQ(b_SA(10, 7), TILE_DIAMOND + 3) << "a diamond in the same column, scanned later";
  EXPECT_EQ(b_SA(11, 6), TILE_DIAMOND + 6) << "a diamond in the next column";
  EXPECT_EQ(c_SA(11, 6), 1);
}

}  // namespace
