// frame_loop_test.cpp -- one frame of the game, run frame by frame on the
// headless platform: the scan's dispatch, the order of the steps, the level's
// end and the wrap from level 10 to level 1, the idle blink, the respawn, and
// the pacing by the key read's pump.
#include <cstdint>

#include "tests/rubblerun/fixture.h"

namespace {

// The player active on a steel-ringed board of dirt at (5, 5), every clock
// just stamped: nothing is due until a test makes it so.
class FrameLoopTest : public RubblerunTest {
 protected:
  void SetUp() override {
    Start_Test_Game();
    Fill_Level(TILE_DIRT);
    Set_Board({"P"}, 5, 5);
    Meise_S = 100;
    Stamp_All_Clocks();
  }

  static void Stamp_All_Clocks() {
    for (double* stamp :
         {&timera, &timerb, &timerc, &timerd, &timere, &timerf, &timerg, &timerh, &timeri, &timerj,
          &timerk, &timerl, &timerm, &timern, &timero, &timerp, &timerr}) {
      *stamp = MyGetTime();
    }
  }
};

TEST(ScanRule, EachTileCodeSelectsTheRuleOfItsRow) {
  struct Case {
    int tile;
    RuleProc rule;
  };
  const Case cases[] = {
      {0, nullptr},     {99, nullptr},    {100, Daimonds},  {107, Daimonds},  {108, nullptr},
      {200, nullptr},   {215, nullptr},   {260, nullptr},   {299, nullptr},   {300, Butflies},
      {307, Butflies},  {308, nullptr},   {499, nullptr},   {500, Boulders},  {501, nullptr},
      {505, nullptr},   {506, nullptr},   {510, nullptr},   {511, nullptr},   {512, nullptr},
      {513, nullptr},   {519, nullptr},   {520, MagicWall}, {523, MagicWall}, {524, Firflies},
      {527, Firflies},  {528, Explosion}, {530, Explosion}, {531, Amoeba},    {534, Amoeba},
      {535, MagicWall}, {536, nullptr},   {-1, nullptr},    {32767, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan_Rule(c.tile), c.rule) << "tile " << c.tile;
}

TEST_F(FrameLoopTest, TheScanSkipsClaimedCellsAndStillTilesAsItReachesThem) {
  struct Case {
    int16_t tile;
    int16_t claim;
    RuleProc rule;
  };
  const Case cases[] = {
      {TILE_BOULDER, 0, Boulders}, {TILE_BOULDER, 1, nullptr},  // claimed earlier in the frame
      {TILE_FIREFLY, 1, nullptr},  {TILE_AMOEBA, 0, Amoeba},     {TILE_SPACE, 0, nullptr},
      {TILE_DIRT, 0, nullptr},     {TILE_STEEL, 0, nullptr},     {TILE_WALL, 0, nullptr},
      {TILE_PLAYER, 0, nullptr},   {TILE_EXIT_OPEN, 0, nullptr}, {TILE_MAGIC_DORMANT, 0, MagicWall},
  };
  for (const Case& c : cases) {
    a_SA(40, 22) = c.tile;
    c_SA(40, 22) = c.claim;
    EXPECT_EQ(Scan_Rule_At(40, 22), c.rule) << "tile " << c.tile << " claim " << c.claim;
  }
  Rule_Scan();
  EXPECT_EQ(x_S, 41) << "the scan cell is left past the last column and row";
  EXPECT_EQ(y_S, 23);
}

// ---------------------------------------------------------------------------
// The order of a frame's steps, each shown by what one step leaves for the
// next.
// ---------------------------------------------------------------------------

struct OrderCase {
  const char* fact;
  void (*arrange)();
  int end_status;  // -1: the frame goes on
  void (*check)(FrameResult result);
};

double gClockBefore;

void Stale_Blink_Clock() {
  timerl = MyGetTime() - 0.6;  // due now, but the last tick pass did not see it
  timerxl = 0;
  unr_S = -1;
}

const OrderCase kOrderCases[] = {
    {"the quit test comes before the scan, the tick pass and the commit",
     [] {
       SysHeadlessRequestQuit();
       SysHandleEvents();
       b_SA(7, 7) = TILE_BOULDER;
       timerxa = -1;
     },
     0,
     [](FrameResult) {
       EXPECT_EQ(a_SA(7, 7), TILE_DIRT);
       EXPECT_EQ(timerxa, -1);
       EXPECT_EQ(x_S, 0) << "no scan";
     }},
    {"the level's end comes before the tick pass, the key read, the commit and the count reset",
     [] {
       level_S = 10;
       a_SA(18, 2) = TILE_EXIT_OPEN;
       typ_x_S = 18;
       typ_y_S = 2;
       b_SA(7, 7) = TILE_BOULDER;
       timerxa = -1;
       amoebas_S = 5;
       gClockBefore = MyGetTime();
     },
     -1,
     [](FrameResult result) {
       EXPECT_EQ(result, kFrameLevelDone);
       EXPECT_EQ(x_S, 41) << "the scan ran";
       EXPECT_EQ(timerxa, -1);
       EXPECT_EQ(a_SA(7, 7), TILE_DIRT);
       EXPECT_EQ(amoebas_S, 5);
       EXPECT_EQ(MyGetTime(), gClockBefore) << "no pump";
     }},
    {"the tick pass comes before the blink, which sees this frame's elapsed time",
     [] { Stale_Blink_Clock(); }, -1,
     [](FrameResult) {
       EXPECT_GE(unr_S, 1);
       EXPECT_LE(unr_S, 100);
     }},
    {"the blink comes before the lives test",
     [] {
       Stale_Blink_Clock();
       lives_S = 0;
     },
     0, [](FrameResult) { EXPECT_GE(unr_S, 1); }},
    {"the lives test comes before the key read",
     [] {
       lives_S = 0;
       gClockBefore = MyGetTime();
     },
     0, [](FrameResult) { EXPECT_EQ(MyGetTime(), gClockBefore) << "no pump"; }},
    {"the blink's tile is drawn and committed in the same frame",
     [] {
       Stale_Blink_Clock();
       urz = 2.0f;  // in a blink whose draw cannot restart it
     },
     -1, [](FrameResult) { EXPECT_EQ(a_SA(5, 5), 507); }},
    {"the respawn comes after the tick pass and sees this frame's elapsed time",
     [] {
       Meise_S = 0;
       timerr = MyGetTime() - 4.5;
       timerxr = 0;
     },
     -1, [](FrameResult) { EXPECT_EQ(Meise_S, 1); }},
    {"the amoeba count is reset at the frame's end", [] { amoebas_S = 250; }, -1,
     [](FrameResult) { EXPECT_EQ(amoebas_S, 0); }},
};

TEST_F(FrameLoopTest, EachStepSeesWhatTheStepsBeforeItLeft) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.fact);
    SetUp();
    c.arrange();
    FrameResult result = kFrameGoOn;
    EXPECT_EQ(End_Status([&] { result = Run_Frame(); }), c.end_status);
    c.check(result);
  }
}

TEST_F(FrameLoopTest, TheDisplayUsesTheCameraTheLastFrameLeftAndTheCameraMovesAfterIt) {
  SysHeadlessOptions options;
  options.pictures = Solid_Pictures();
  Start_Test_Game(options);
  Fill_Level(TILE_DIRT);
  Set_Board({"P"}, 20, 10);
  Meise_S = 100;
  Stamp_All_Clocks();
  SysClip(kPlayArea);

  Run_Frame();

  EXPECT_EQ(Picture_At(93, 95), TILE_STEEL) << "cell (0, 0) where the camera at 0 puts it";
  EXPECT_EQ(SysHeadlessPixel(92, 95), kBlack);
  EXPECT_GT(h1, 0) << "the camera moved after the display";
  EXPECT_GT(h2, 0);
}

// ---------------------------------------------------------------------------
// The level's end
// ---------------------------------------------------------------------------

TEST_F(FrameLoopTest, ALevelEndsWhenItsExitIsOpenAsTheFrameBeganAndThePlayerStandsThere) {
  struct Case {
    int16_t level;
    int16_t exit_tile_now;   // a_SA at the exit cell
    int16_t exit_tile_next;  // b_SA there
    int16_t x, y;            // the player cell
    bool done;
    int16_t next_level;
  };
  // clang-format off
  const Case cases[] = {
      // level now            next            x   y  done next
      {1,  TILE_EXIT_OPEN, TILE_DIRT,      38, 16, true,  2},
      {9,  TILE_EXIT_OPEN, TILE_EXIT_OPEN, 1,  3,  true,  10},
      {10, TILE_EXIT_OPEN, TILE_PLAYER,    18, 2,  true,  1},   // the levels go round
      {1,  TILE_PLAYER,    TILE_EXIT_OPEN, 38, 16, false, 1},   // stepped on it: not yet
      {1,  TILE_EXIT_OPEN, TILE_EXIT_OPEN, 37, 16, false, 1},
      {1,  TILE_EXIT_OPEN, TILE_EXIT_OPEN, 38, 15, false, 1},
      {0,  TILE_EXIT_OPEN, TILE_EXIT_OPEN, 0,  0,  false, 0},   // no level, no exit
      {11, TILE_EXIT_OPEN, TILE_EXIT_OPEN, 0,  0,  false, 11},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " player at " << c.x << "," << c.y);
    SetUp();
    level_S = c.level;
    Daimonds_S = 3;
    lives_S = 7;
    const BoardCell exit = c.level >= 1 && c.level <= 10 ? Exit_Cell(c.level) : BoardCell{0, 0};
    a_SA(exit.x, exit.y) = c.exit_tile_now;
    b_SA(exit.x, exit.y) = c.exit_tile_next;
    typ_x_S = c.x;
    typ_y_S = c.y;

    EXPECT_EQ(Run_Frame(), c.done ? kFrameLevelDone : kFrameGoOn);
    EXPECT_EQ(level_S, c.next_level);
    EXPECT_EQ(Daimonds_S, c.done ? 0 : 3);
    EXPECT_EQ(lives_S, 7);
  }
}

// ---------------------------------------------------------------------------
// The idle blink
// ---------------------------------------------------------------------------

// Runs one blink step from phase `before` until the step's draw is (or is
// not) 5; false when no such draw came within the limit.
bool Blink_Step_With_Draw(float before, bool five) {
  for (int tries = 0; tries < 5000; ++tries) {
    urz = before;
    b_SA(5, 5) = TILE_STEEL;  // marks a cell the step did not write
    Idle_Blink();
    if ((unr_S == 5) == five) return true;
  }
  return false;
}

TEST_F(FrameLoopTest, BlinkStepsByPhaseAndDraw) {
  struct Case {
    float before;
    bool five;
    float after;
    int16_t tile;  // at the player cell after the step; 505 when not written
  };
  const Case cases[] = {
      // before five  after tile
      {0, false, 0, TILE_STEEL},    // no blink: nothing written
      {0, true, 1.5f, 506},         // a draw of 5 starts one
      {1.5f, false, 2.0f, 507},     //
      {2.0f, true, 2.5f, 507},      // a 5 during a blink changes nothing
      {4.5f, false, 5.0f, 510},     //
      {5.0f, false, 0, 506},        // the end writes the standing player
      {5.0f, true, 0, TILE_STEEL},  // unless its draw is 5: 510 stays
  };
  timerxl = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.before << (c.five ? ", draw 5" : ""));
    ASSERT_TRUE(Blink_Step_With_Draw(c.before, c.five));
    EXPECT_EQ(urz, c.after);
    EXPECT_EQ(b_SA(5, 5), c.tile);
  }
}

TEST_F(FrameLoopTest, ABlinkShowsItsFramesHalfASecondEachAndOnlyForAnActivePlayer) {
  struct Case {
    int16_t meise;
    double elapsed;
    bool steps;
  };
  const Case cases[] = {{100, 0.5, true}, {100, 0.49, false}, {99, 0.5, false}, {0, 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Meise " << c.meise << " after " << c.elapsed);
    Meise_S = c.meise;
    timerxl = c.elapsed;
    unr_S = -1;
    Idle_Blink();
    EXPECT_EQ(unr_S != -1, c.steps);
  }

  // A whole blink, frame by frame: 506 once, 507 to 509 twice, 510 once.
  Meise_S = 100;
  timerxl = 0.5;
  ASSERT_TRUE(Blink_Step_With_Draw(0, true));
  std::vector<int16_t> shown{b_SA(5, 5)};
  for (int step = 0; step < 8; ++step) {
    const float before = urz;
    ASSERT_TRUE(Blink_Step_With_Draw(before, false));
    shown.push_back(b_SA(5, 5));
  }
  EXPECT_EQ(shown, (std::vector<int16_t>{506, 507, 507, 508, 508, 509, 509, 510, 506}));
}

// ---------------------------------------------------------------------------
// Respawn and pacing
// ---------------------------------------------------------------------------

TEST_F(FrameLoopTest, TheRestartWaitsForMoreThanFourSecondsAfterTheLastDeath) {
  struct Case {
    int16_t meise;
    double since_death;
    int16_t meise_after;
  };
  const Case cases[] = {
      {0, 4.0, 0},       // exactly 4 s: not yet
      {0, 4.000001, 1},  // the restart, and the spawn goes on in the same frame
      {0, 3600, 1},      // a stamp of 0: the first frame of every level
      {12, 4.5, 12},     // the spawn's own clock moves it on
      {100, 9, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Meise " << c.meise << ", " << c.since_death << " s");
    Meise_S = c.meise;
    timerxr = c.since_death;
    Respawn_Check();
    EXPECT_EQ(Meise_S, c.meise_after);
  }
}

TEST_F(FrameLoopTest, AnActiveFrameLastsOnePumpAndAFrameWithoutThePlayerNone) {
  struct Case {
    int16_t meise;
    const char* typed;
    double seconds;
    const char* read;
  };
  const Case cases[] = {
      {100, "", 2 / 60.0, ""},
      {100, "s", 2 / 60.0, "s"},
      {99, "s", 0, ""},  // spawning: nothing is read, the key waits
      {0, "s", 0, ""},   // dead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Meise " << c.meise << " typed '" << c.typed << "'");
    SetUp();
    Meise_S = c.meise;
    timerr = MyGetTime();  // no restart in this frame
    SysHeadlessType(c.typed);
    a_str = "?";
    lmd_S = 3;
    catd_S = 1;
    const double before = MyGetTime();
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    EXPECT_NEAR(MyGetTime() - before, c.seconds, 1e-6);
    if (c.meise > 99) {
      EXPECT_STREQ(a_str.c_str(), c.read);
      EXPECT_EQ(lmd_S, *c.typed == '\0' ? 0 : 3) << "a frame without a key forgets the last move";
      EXPECT_EQ(catd_S, 1);
    } else {
      EXPECT_STREQ(a_str.c_str(), "?");
      EXPECT_EQ(catd_S, 0);
    }
  }
}

TEST_F(FrameLoopTest, AQuitRequestSeenInAFramesPumpEndsTheNextFrameAndPutsTheThresholdBack) {
  SysHeadlessRequestQuit();
  ASSERT_EQ(Run_Frame(), kFrameGoOn) << "seen by this frame's key read";
  EXPECT_EQ(SysQuitRequested, 255);
  EXPECT_EQ(SysKeyThreshold(), 8);
  EXPECT_EQ(End_Status(Run_Frame), 0);
  EXPECT_EQ(SysKeyThreshold(), keythresh_S);
}

TEST_F(FrameLoopTest, TheFirstFrameOfALevelRestartsItAtOnceAndDrawsIt) {
  // After an hour of uptime: every clock but n is due, r has never been
  // stamped, and the old board is all 0.
  Start_Test_Game();
  Load_Data_Level();
  Start_Level();
  ASSERT_EQ(Run_Frame(), kFrameGoOn);
  EXPECT_EQ(Meise_S, 2) << "restarted, and the spawn's clock is due in the same frame";
  EXPECT_EQ(timerr, 0) << "only a death stamps r";
  EXPECT_NEAR(timerxr, MyGetTime(), 1e-6);
  for (double stamp : {timera, timerc, timerf, timeri, timerm, timerp}) {
    EXPECT_NEAR(stamp, kTestUptime + 2 / 60.0, 1e-3) << "restamped in the first frame";
  }
  EXPECT_EQ(a_SA(0, 0), TILE_STEEL) << "level 1 committed";
  EXPECT_EQ(a_SA(3, 2), TILE_SPACE);
}

}  // namespace
