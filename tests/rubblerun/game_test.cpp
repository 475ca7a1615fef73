// game_test.cpp -- the program's flow: start-up and the game window, the
// game's rates and counters with the key-repeat threshold, the title, the
// first frame after it, the end, and the levels going round from 10 to 1.
#include <string>

#include "tests/rubblerun/fixture.h"

namespace {

using GameTest = RubblerunTest;

TEST_F(GameTest, StartUpOpensTheGameWindowAndPumpsOnce) {
  SysHeadlessOptions options;
  options.start_us = 5000000;
  Reset_Rubblerun(options);
  EXPECT_STREQ(SysHeadlessWindowTitle(), "Rubblerun");
  EXPECT_EQ(SysHeadlessWindowWidth(), 672);
  EXPECT_EQ(SysHeadlessWindowHeight(), 416);
  // A start_us of 5000000 is 5 s; start-up's single pump moves the clock on by 2/60 s, so it reads
  // about 5.0333 s.
  EXPECT_NEAR(MyGetTime(), 5 + 2 / 60.0, 1e-6);
}

TEST_F(GameTest, StartGameSetsEveryRateTheCountersAndTheKeyThreshold) {
  struct Rate {
    char kind;
    const float* wait;
    float value;
  };
  const Rate rates[] = {
      {'a', &waita, 12},    {'b', &waitb, 12},  {'c', &waitc, 20}, {'d', &waitd, 10},
      {'e', &waite, 10},    {'f', &waitf, 15},  {'g', &waitg, 5},  {'h', &waith, 10},
      {'i', &waiti, 0.1f},  {'j', &waitj, 10},  {'k', &waitk, 12}, {'l', &waitl, 2},
      {'m', &waitm, 0.1f},  {'n', &waitn, 180}, {'o', &waito, 30}, {'p', &waitp, 5},
      {'r', &waitr, 0.25f},
  };
  // Read before Start_Game, so the test can see that Start_Game keeps this value in keythresh_S
  // and that End_Program puts it back.
  const int platform_threshold = SysKeyThreshold();
  // A clock of 77 makes Start_Game's stamp in timern easy to recognise.
  Set_Clock(77);

  Start_Game();

  for (const Rate& rate : rates) EXPECT_EQ(*rate.wait, rate.value) << rate.kind;
  EXPECT_EQ(raz_S, 200);
  EXPECT_EQ(laz_S, 207);
  EXPECT_EQ(urz, 0);
  EXPECT_EQ(lives_S, 1000);
  EXPECT_EQ(level_S, 1);
  EXPECT_EQ(timern, 77);
  EXPECT_EQ(timerr, 0) << "no death yet: the first restart comes at once";
  EXPECT_EQ(keythresh_S, platform_threshold);
  EXPECT_EQ(SysKeyThreshold(), 8) << "a held key repeats after 8/60 s";

  // End_Program ends by throwing SysProgramEnd, which End_Status turns into its status, here 0.
  EXPECT_EQ(End_Status(End_Program), 0);
  EXPECT_EQ(SysKeyThreshold(), platform_threshold);
  EXPECT_EQ(SysHeadlessAlertCount(), 0) << "no alert, nothing saved";
}

// A script for the pumps of a run: what to do at which pump, with a limit
// past which the run is stopped as hung.
struct Script {
  // Counts pumps from 1, because Run_Script raises it before anything else; a pump field left at 0
  // is therefore never reached.
  int pump = 0;
  int key_at = 0;   // type a space at this pump
  int quit_at = 0;  // ask the program to quit at this pump
  int lives_out_at = 0;
  // Past this many pumps Run_Script throws Hung, which End_Status does not catch, so a hung run
  // fails the test instead of looping.
  int limit = 50;
  bool title_seen = false;
};
struct Hung {};

// Runs as the headless pump hook. Within one pump the quit, the lives and the key are applied in
// that order, and the title picture is looked for only from pump 2 on.
void Run_Script(void* user) {
  auto* s = static_cast<Script*>(user);
  ++s->pump;
  if (s->pump > s->limit) throw Hung{};
  if (s->pump >= 2 && Picture_At(32, 32) == PIC_TITLE) s->title_seen = true;
  if (s->pump == s->quit_at) SysHeadlessRequestQuit();
  if (s->pump == s->lives_out_at) lives_S = 0;
  if (s->pump == s->key_at) SysHeadlessType(" ");
}

TEST_F(GameTest, TheTitleWaitsForAKeyThenTheWindowTurnsBlackAndDrawingKeepsToThePlayArea) {
  SysHeadlessOptions options;
  options.pictures = Solid_Pictures();
  Reset_Rubblerun(options);
  Start_Game();
  Script script;
  script.key_at = 6;
  script.quit_at = 3;  // not looked at while the title waits
  SysHeadlessSetHook(Run_Script, &script);

  Show_Title_Screen();

  SysHeadlessSetHook(nullptr, nullptr);
  EXPECT_EQ(script.pump, 6) << "a pump per read until the key";
  EXPECT_TRUE(script.title_seen);
  EXPECT_EQ(SysQuitRequested, 255);
  for (int x : {0, 10, 31, 32, 100, 671}) EXPECT_EQ(SysHeadlessPixel(x, 10), kBlack) << x;
  EXPECT_EQ(SysHeadlessPixel(40, 40), kBlack) << "the title too";
  // Colour 6 is drawn over the whole window, clipped to the play area: x 31 stays black, x 32 to
  // 639 with y up to 383 turn 0xFF0000, and x 640 stays black.
  SysColor(6);
  SysBox(0, 0, kWindowWidth, kWindowHeight, 1);
  EXPECT_EQ(SysHeadlessPixel(31, 100), kBlack);
  EXPECT_EQ(SysHeadlessPixel(32, 32), 0xFF0000u);
  EXPECT_EQ(SysHeadlessPixel(639, 383), 0xFF0000u);
  EXPECT_EQ(SysHeadlessPixel(640, 383), kBlack);
}

TEST_F(GameTest, TheTitlePictureStandsAtItsNaturalSizeWithItsCornerOnThePlayArea) {
  SysHeadlessOptions options;
  options.pictures = Solid_Pictures();  // a 32 x 32 title
  Reset_Rubblerun(options);
  Script script;
  script.key_at = 2;
  // At every pump the hook checks that the title covers 32..63 on both axes, with white just
  // outside at x 31 and x 64, before the script's own step runs.
  SysHeadlessSetHook(
      [](void* user) {
        auto* s = static_cast<Script*>(user);
        EXPECT_EQ(Picture_At(32, 32), PIC_TITLE);
        EXPECT_EQ(Picture_At(63, 63), PIC_TITLE);
        EXPECT_EQ(SysHeadlessPixel(64, 40), kWhite);
        EXPECT_EQ(SysHeadlessPixel(31, 40), kWhite);
        Run_Script(s);
      },
      &script);
  Show_Title_Screen();
  SysHeadlessSetHook(nullptr, nullptr);
}

TEST_F(GameTest, AQuitOrTheLastLifeGoneDuringTheTitleEndsTheFirstFrameOfLevelOne) {
  struct Case {
    const char* how;
    int quit_at, lives_out_at;
  };
  const Case cases[] = {{"quit request", 2, 0}, {"no life left", 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // The platform and the globals are reset without Start_Up, so Run_Program's own start-up makes
    // pump 1 and the title's first read is pump 2, where both the key and the ending event come.
    SysHeadlessBegin(SysHeadlessOptions{});
    Reset_Globals();
    const int platform_threshold = SysKeyThreshold();
    Script script;
    script.key_at = 2;  // the start-up's pump is the first
    script.quit_at = c.quit_at;
    script.lives_out_at = c.lives_out_at;
    SysHeadlessSetHook(Run_Script, &script);

    EXPECT_EQ(End_Status(Run_Program), 0);

    SysHeadlessSetHook(nullptr, nullptr);
    EXPECT_EQ(script.pump, 2);
    EXPECT_EQ(b_SA(0, 0), TILE_STEEL) << "level 1 was loaded";
    EXPECT_EQ(d_SA(1, 1), TILE_DIRT) << "and started";
    EXPECT_EQ(a_SA(1, 1), TILE_NONE) << "no frame got to its commit";
    EXPECT_EQ(SysKeyThreshold(), platform_threshold);
  }
}

TEST_F(GameTest, AfterLevelTenComesLevelOneWithTheLivesTheCameraAndTheWalkFrames) {
  Start_Test_Game();
  level_S = 10;
  Load_Data_Level();
  Start_Level();
  // These are the values the next level must keep: the lives, raz_S and the camera in h1 and h2;
  // Daimonds_S must go back to 0.
  lives_S = 321;
  raz_S = 204;
  h1 = 576;
  h2 = 64;
  Daimonds_S = 9;
  a_SA(18, 2) = TILE_EXIT_OPEN;
  typ_x_S = 18;
  typ_y_S = 2;

  ASSERT_EQ(Run_Frame(), kFrameLevelDone);
  EXPECT_EQ(level_S, 1);
  Load_Data_Level();
  // Setting the clock to 9000 before Start_Level shows that Start_Level stamps timern anew.
  Set_Clock(9000);
  Start_Level();

  EXPECT_EQ(Rows(b_SA, 0, 2, 6, 1)[0], "X:O.O:") << "level 1, its start cell as space";
  EXPECT_EQ(Rows(d_SA, 0, 2, 6, 1)[0], "X:O.O:");
  EXPECT_EQ(Meise_S, 0);
  EXPECT_EQ(Daimonds_S, 0);
  EXPECT_EQ(lives_S, 321);
  EXPECT_EQ(raz_S, 204);
  EXPECT_EQ(h1, 576);
  EXPECT_EQ(h2, 64);
  EXPECT_EQ(timern, 9000) << "the amoeba's stall clock starts again with every level";
}

}  // namespace
