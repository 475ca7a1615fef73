// frame_loop_test.cpp -- one pass of the game loop, run pass by pass on the
// headless platform with a scripted clock.
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

constexpr double kUptime = kTestUptime;

class FrameLoopTest : public BrightveinTest {
 protected:
  void SetUp() override { Start_Test_Level(5, 5); }

  // A level under way: the player is on the board and nothing is drawn, so
  // only what a test puts there happens.
  static void Player_Active() {
    Meise_S = 100;
    waitz_D = 0;
  }
};

TEST(ScanRule, EachTileCodeSelectsTheRuleOfTheFirstMatchingRow) {
  struct Case {
    int tile;
    RuleProc rule;
  };
  const Case cases[] = {
      {0, nullptr},     {99, nullptr},    {100, Daimonds},   {107, Daimonds},   {108, nullptr},
      {149, nullptr},   {150, Bubbles},   {151, nullptr},    {200, nullptr},    {219, nullptr},
      {260, nullptr},   {299, nullptr},   {300, Butflies},   {301, Butflies},   {307, Butflies},
      {308, nullptr},   {499, nullptr},   {500, Boulders},   {501, nullptr},    {505, nullptr},
      {506, nullptr},   {510, nullptr},   {511, nullptr},    {512, nullptr},    {513, nullptr},
      {519, nullptr},   {520, MagicWall}, {523, MagicWall},  {524, nullptr},    {534, nullptr},
      {535, MagicWall}, {536, nullptr},   {569, nullptr},    {570, Amoeba},     {577, Amoeba},
      {578, nullptr},   {723, nullptr},   {724, Firflies},   {731, Firflies},   {732, nullptr},
      {4000, nullptr},  {4003, nullptr},  {5009, nullptr},   {5010, Follower},  {5017, Follower},
      {5018, nullptr},  {7010, nullptr},  {8099, nullptr},   {8100, Explosion}, {8107, Explosion},
      {8108, nullptr},  {-1, nullptr},    {-32768, nullptr}, {32767, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan_Rule(c.tile), c.rule) << "tile " << c.tile;
}

TEST_F(FrameLoopTest, ScanVisitsTheInteriorOnlyReadingTheCurrentBoard) {
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 22; ++y) a_SA(x, y) = static_cast<int16_t>(TILE_AMOEBA + (x + y) % 8);
  }
  growable_S = 1;
  amoebas_S = 5;
  Rule_Scan();
  EXPECT_EQ(amoebas_S, 38 * 20);
  EXPECT_EQ(growable_S, 0);
  // The scan cell is left past the last column and row, where the whole-board
  // conversions find it.
  EXPECT_EQ(x_S, 39);
  EXPECT_EQ(y_S, 21);

  Fill_Level(TILE_DIRT);
  for (int x = 1; x <= 38; ++x) b_SA(x, 7) = TILE_AMOEBA;
  Rule_Scan();
  EXPECT_EQ(amoebas_S, 0);
}

TEST_F(FrameLoopTest, CommitCopiesTheNextBoardAndClearsClaimsOverTheInteriorOnly) {
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 22; ++y) {
      a_SA(x, y) = 0;
      b_SA(x, y) = TILE_DIRT;
      c_SA(x, y) = 1;
    }
  }
  Commit_Board();
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 22; ++y) {
      const bool interior = x >= 1 && x <= 38 && y >= 1 && y <= 20;
      EXPECT_EQ(a_SA(x, y), interior ? TILE_DIRT : 0) << x << "," << y;
      EXPECT_EQ(c_SA(x, y), interior ? 0 : 1) << x << "," << y;
    }
  }
}

TEST_F(FrameLoopTest, QuotaAndTheDiamondsStillNeeded) {
  struct Case {
    int level, counted, collected;
    bool reached;
    const char* needed;
  };
  const Case cases[] = {
      // level counted collected reached needed
      {3, 0, 0, false, " 30"},  // a fixed quota
      {3, 0, 29, false, " 1"},  //
      {3, 0, 30, true, " 0"},   //
      {3, 0, 31, false, " 0"},  // one too many: no longer, and never negative
      {1, 44, 44, true, " 0"},  // the diamond cells counted at loading
      {8, 312, 100, false, " 212"},
      {0, 0, 0, false, " 0"},  // a level file without diamonds never opens
      {0, 0, 1, false, " 0"},
      {11, 0, 8, true, " 0"},  // diamonds only from magic walls and creatures
      {13, 0, 3, false, " 7"},
  };
  Player_Active();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.collected);
    level_S = static_cast<int16_t>(c.level);
    rd_S = static_cast<int16_t>(c.counted);
    Daimonds_S = static_cast<int16_t>(c.collected);
    EXPECT_EQ(Quota_Reached(), c.reached);
    // Asked again in the next pass, the answer is the same.
    EXPECT_EQ(Quota_Reached(), c.reached);
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    EXPECT_STREQ(a_str.c_str(), c.needed);
  }
}

TEST_F(FrameLoopTest, LevelIsDoneByExitFlagAndPositionsAloneBeforeAnyClockMoves) {
  struct Case {
    int16_t exit_open, x, y, meise, level;
    bool done;
    int16_t next;
  };
  const Case cases[] = {
      // exxit  x   y meise level done next
      {1, 30, 10, 100, 4, true, 5},
      {1, 30, 10, 0, 4, true, 5},     // died on the exit cell, or waiting for
                                      // the respawn
      {1, 30, 10, 12, 0, true, 1},    // the level file goes on with level 1
      {1, 30, 10, 100, 13, true, 1},  // so does the last level
      {0, 30, 10, 100, 4, false, 4},
      {1, 29, 10, 100, 4, false, 4},
      {1, 30, 11, 100, 4, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "exxit " << c.exit_open << " at " << c.x << "," << c.y);
    Player_Active();
    exxit_S = c.exit_open;
    typ_x_S = c.x;
    typ_y_S = c.y;
    Meise_S = c.meise;
    level_S = c.level;
    Daimonds_S = 3;
    timerxa_D = -1;
    b_SA(2, 2) = TILE_BOULDER;
    a_SA(2, 2) = TILE_DIRT;

    const FrameResult result = Run_Frame();

    EXPECT_EQ(result, c.done ? kFrameLevelDone : kFrameGoOn);
    if (c.done) {
      EXPECT_EQ(exxit_S, 0);
      EXPECT_EQ(level_S, c.next);
      EXPECT_EQ(Daimonds_S, 0);
      EXPECT_EQ(timerxa_D, -1) << "the rule clocks moved";
      EXPECT_EQ(a_SA(2, 2), TILE_DIRT) << "the board was committed";
    } else {
      EXPECT_NE(timerxa_D, -1);
      EXPECT_EQ(a_SA(2, 2), TILE_BOULDER);
    }
  }
}

TEST_F(FrameLoopTest, EscLeavesForTheMenuBeforeALevelKeyAndWithoutPumping) {
  Player_Active();
  SysHeadlessSetMouse(100, 100, true);
  SysHeadlessRequestQuit();
  b_str = "abbruch";
  abort_S = 1;
  const double before = MyGetTime();

  EXPECT_EQ(Run_Frame(), kFrameToMenu);
  EXPECT_TRUE(b_str.empty());
  EXPECT_EQ(abort_S, 1);
  EXPECT_NEAR(MyGetTime() - before, 0.010, 1e-6) << "the 10 ms pause, and no event pump";
  EXPECT_EQ(SysQuitRequested, 0);

  EXPECT_EQ(Run_Frame(), kFrameLevelKey);
  EXPECT_EQ(abort_S, 0);
  EXPECT_EQ(SysQuitRequested, 0);
}

TEST_F(FrameLoopTest, EventsArePumpedOnlyWhileTheMouseButtonIsHeld) {
  Player_Active();
  SysHeadlessRequestQuit();
  const double before = MyGetTime();
  for (int pass = 0; pass < 3; ++pass) ASSERT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_EQ(MyGetTime(), before) << "an ordinary pass never sleeps";
  EXPECT_EQ(SysQuitRequested, 0);

  SysHeadlessSetMouse(100, 100, true);
  EXPECT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_GE(MyGetTime() - before, 2 / 60.0 - 1e-6) << "a pass lasts a pump";
  EXPECT_EQ(SysQuitRequested, 255);
  try {
    Run_Frame();
    ADD_FAILURE() << "the quit request was not acted on";
  } catch (const SysProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

TEST_F(FrameLoopTest, NoLifeLeftEndsTheProgramUnlessThePassFinishesTheLevel) {
  Player_Active();
  lives_S = 1;
  EXPECT_EQ(Run_Frame(), kFrameGoOn);

  lives_S = 0;
  exxit_S = 1;
  typ_x_S = xziel_S;
  typ_y_S = yziel_S;
  EXPECT_EQ(Run_Frame(), kFrameLevelDone);

  try {
    Run_Frame();
    ADD_FAILURE() << "the program went on without lives";
  } catch (const SysProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

TEST_F(FrameLoopTest, FirstPassOfTheRunRestoresAtOnceAfterALongUptime) {
  // Start_Level has stamped its own clocks; every other stamp is still 0.
  EXPECT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_GE(Meise_S, 1) << "restored and spawning in the first pass";
  EXPECT_DOUBLE_EQ(timerxr_D, kUptime);
  EXPECT_DOUBLE_EQ(timerxa_D, kUptime);
  EXPECT_DOUBLE_EQ(timerxn_D, 0);
  EXPECT_DOUBLE_EQ(timery_D, kUptime) << "the responsiveness poll is due at once";
  EXPECT_EQ(unr_S, 0) << "no idle blink without a player";
  EXPECT_EQ(first_painted_S, 0) << "the display's clock was stamped by the level start";

  Advance_Clock(1 / 60.0);
  EXPECT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_EQ(first_painted_S, 1);
}

TEST(FrameLoopUptime, FirstRestoreWaitsUntilFourSecondsOfUptime) {
  SysHeadlessOptions options;
  options.start_us = 3'000'000;
  Reset_Brightvein(options);
  Start_Test_Game();
  Fill_Level(TILE_DIRT);
  Start_Level();
  EXPECT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_EQ(Meise_S, 0);
  Set_Clock(3.99);
  EXPECT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_EQ(Meise_S, 0);
  Set_Clock(4.01);
  EXPECT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_GE(Meise_S, 1);
}

TEST_F(FrameLoopTest, RespawnSeesThisPassesElapsedTime) {
  timerr_D = MyGetTime();  // a life lost now
  Run_Frame();
  Advance_Clock(3.9);
  Run_Frame();
  EXPECT_EQ(Meise_S, 0);
  // The scan of the next pass still sees 3.9 s, the respawn step 4.1 s.
  Advance_Clock(0.2);
  Run_Frame();
  EXPECT_GE(Meise_S, 1);
}

// Every elapsed time still reads 0 from the pass before; the clocks were
// stamped long enough ago that the refresh makes the step and the spawn due.
TEST_F(FrameLoopTest, KeysAndTheSpawnSeeTheElapsedTimesOfThisPass) {
  Player_Active();
  b_SA(6, 5) = a_SA(6, 5) = TILE_SPACE;
  lmd_S = 2;  // already walking right: the step waits for RuleTick k
  timerk_D = MyGetTime() - 1;
  timerxk_D = 0;
  SysHeadlessSetKey(kKeyRight, true);
  Run_Frame();
  SysHeadlessReleaseAllKeys();
  EXPECT_EQ(typ_x_S, 6);

  Meise_S = 5;
  timerr_D = MyGetTime() - 10;
  timerxr_D = 0;
  timerj_D = MyGetTime() - 1;
  timerxj_D = 0;
  Run_Frame();
  EXPECT_EQ(Meise_S, 6);
}

TEST_F(FrameLoopTest, AmoebaConversionSeesThePreviousPassesStallTime) {
  Player_Active();
  Run_Frame();
  Advance_Clock(29);
  Run_Frame();  // the stall time now reads 29 s
  Advance_Clock(2);
  Run_Frame();
  EXPECT_EQ(catd_S, 0) << "31 s have passed, but the conversion looked at 29";
  Advance_Clock(0.1);
  Run_Frame();
  EXPECT_EQ(catd_S, 1);
}

TEST_F(FrameLoopTest, DisplayRunsOnlyAtTheDisplayRate) {
  struct Case {
    double rate, since_last;
    bool drawn;
  };
  const Case cases[] = {
      {60, 0.0167, true},  {60, 0.0166, false}, {10, 0.1001, true},
      {10, 0.0999, false}, {0, 1000, false},  // rate 0: nothing is ever drawn
  };
  Player_Active();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " per s, " << c.since_last << " s");
    waitz_D = c.rate;
    first_painted_S = 0;
    timerz_D = MyGetTime() - c.since_last;
    const double stamp = timerz_D;
    Run_Frame();
    EXPECT_EQ(first_painted_S, c.drawn ? 1 : 0);
    EXPECT_EQ(timerz_D != stamp, c.drawn);
  }
}

TEST_F(FrameLoopTest, ResponsivenessPollEveryOnePointNineNineSeconds) {
  Player_Active();
  const double now = MyGetTime();
  timery_D = now - 1.98;
  Run_Frame();
  EXPECT_EQ(timery_D, now - 1.98);
  timery_D = now - 2;
  Run_Frame();
  EXPECT_EQ(timery_D, now);
}

// Rolls of SysRnd(25) that the seeded generator will give, so a test can
// script a blink without touching the generator.
std::vector<int> Upcoming_Rolls(int count) {
  std::vector<int> rolls;
  for (int k = 0; k < count; ++k) rolls.push_back(SysRnd(25));
  return rolls;
}

// The first place in the rolls where a blink starts (a 5), the roll that
// ends it five rolls later is (or is not) a 5, and the roll after that is not.
int Find_Blink(const std::vector<int>& rolls, bool ends_on_five) {
  for (int k = 0; k + 6 < static_cast<int>(rolls.size()); ++k) {
    const auto roll = [&](int i) { return rolls[static_cast<size_t>(k + i)]; };
    if (roll(0) == 5 && (roll(5) == 5) == ends_on_five && roll(6) != 5) return k;
  }
  return -1;
}

TEST(IdleBlink, ShowsFiveFramesAndARollOfFiveAtTheEndLeavesTheLastOne) {
  struct Case {
    bool ends_on_five;
    int16_t last_tile;
  };
  const Case cases[] = {{false, TILE_PLAYER}, {true, TILE_PLAYER_BLINK_LAST}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ends_on_five ? "ending roll 5" : "ending roll not 5");
    Reset_Brightvein();
    const std::vector<int> rolls = Upcoming_Rolls(20000);
    const int start = Find_Blink(rolls, c.ends_on_five);
    ASSERT_GE(start, 0);

    // Run again from the same seed, up to the roll that starts the blink.
    Reset_Brightvein();
    for (int k = 0; k < start; ++k) SysRnd(25);
    Start_Test_Game();
    Fill_Level(TILE_DIRT);
    Set_Board({"P"}, 5, 5);
    Start_Level();
    Meise_S = 100;
    waitz_D = 0;

    std::vector<int16_t> shown;
    for (int pass = 0; pass < 7; ++pass) {
      Advance_Clock(0.6);
      Run_Frame();
      shown.push_back(a_SA(5, 5));
    }
    const std::vector<int16_t> expected = {506, 507, 508, 509, 510, c.last_tile, c.last_tile};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(urz_S, 0);
  }
}

TEST_F(FrameLoopTest, IdleBlinkRollsEveryHalfSecondOnlyWithAnActivePlayer) {
  Player_Active();
  Advance_Clock(0.49);
  Run_Frame();
  EXPECT_EQ(unr_S, 0);
  Advance_Clock(0.02);
  Run_Frame();
  EXPECT_GE(unr_S, 1);
  EXPECT_LE(unr_S, 25);

  unr_S = 0;
  Meise_S = 99;
  Advance_Clock(1);
  Run_Frame();
  EXPECT_EQ(unr_S, 0);
}

}  // namespace
