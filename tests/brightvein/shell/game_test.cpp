// game_test.cpp -- start-up, a game's start, each level's start and whole
// runs of the program on the headless platform.
#include <string>

#include "tests/brightvein/fixture.h"

namespace {

using GameTest = BrightveinTest;

TEST_F(GameTest, StartUpOpensTheGameWindow) {
  EXPECT_STREQ(SysHeadlessWindowTitle(), "Title Screen");
  EXPECT_EQ(SysHeadlessWindowWidth(), 672);
  EXPECT_EQ(SysHeadlessWindowHeight(), 416);
}

TEST_F(GameTest, LevelStartKeepsTheLoadedLevelAndStampsItsClocksInOrder) {
  SysHeadlessOptions options;
  options.us_per_clock_read = 1;
  Reset_Brightvein(options);
  Fill_Level(TILE_DIRT);
  b_SA(39, 21) = TILE_BOULDER;
  b_SA(40, 5) = TILE_BOULDER;  // outside the level: never kept
  b_SA(5, 22) = TILE_BOULDER;
  extrafive_S = 1;

  Start_Level();

  EXPECT_EQ(d_SA(0, 0), TILE_STEEL);
  EXPECT_EQ(d_SA(7, 7), TILE_DIRT);
  EXPECT_EQ(d_SA(39, 21), TILE_BOULDER);
  EXPECT_EQ(d_SA(40, 5), 0);
  EXPECT_EQ(d_SA(5, 22), 0);
  EXPECT_EQ(extrafive_S, 0);
  const double stamps[] = {timern_D, timeri_D, timerl_D, timerz_D, timeee_D, timeff_D, zeit_D};
  for (size_t k = 1; k < std::size(stamps); ++k) {
    EXPECT_NEAR(stamps[k] - stamps[k - 1], 1e-6, 1e-8) << "stamp number " << k;
  }
}

// Stops a game at its first chance: Esc as soon as events are pumped.
void Press_Esc(void*) {
  b_str = "abbruch";
}

TEST_F(GameTest, NewGameResetsLivesAndLevelButKeepsWhatARunCarries) {
  exxit_S = 1;  // open, with the player elsewhere
  xziel_S = 30;
  yziel_S = 10;
  mwall_S = 1;
  joker_S = 2;
  timerr_D = 77;
  lives_S = 5;
  level_S = 9;
  urz_S = 3;
  unr_S = 7;
  raz_S = laz_S = uaz_S = daz_S = 0;
  first_painted_S = 1;
  wahl_S = 1;
  SysHeadlessSetMouse(100, 100, true);
  SysHeadlessSetHook(Press_Esc, nullptr);

  Start_Game();  // returns once Esc asks for the menu

  SysHeadlessSetHook(nullptr, nullptr);
  EXPECT_EQ(lives_S, 1000);
  EXPECT_EQ(level_S, 1);
  EXPECT_EQ(raz_S, 200);
  EXPECT_EQ(laz_S, 207);
  EXPECT_EQ(uaz_S, 218);
  EXPECT_EQ(daz_S, 216);
  EXPECT_EQ(waitr_D, 0.25);
  EXPECT_EQ(waitl_D, 2);
  EXPECT_EQ(waigg_D, 0.5);
  EXPECT_EQ(exxit_S, 1);
  EXPECT_EQ(mwall_S, 1);
  EXPECT_EQ(joker_S, 2);
  EXPECT_EQ(timerr_D, 77);
  EXPECT_TRUE(b_str.empty());
}

struct LevelScript {
  int pumps_on_level_1 = 0;
};

// On level 1 put the player on the open exit; on the next level press Esc.
void Finish_Level_Then_Esc(void* user) {
  auto* script = static_cast<LevelScript*>(user);
  if (level_S == 1) {
    ++script->pumps_on_level_1;
    exxit_S = 1;
    typ_x_S = xziel_S;
    typ_y_S = yziel_S;
  } else {
    b_str = "abbruch";
  }
}

TEST_F(GameTest, FinishedLevelIsFollowedByTheNextInTheSameGame) {
  wahl_S = 1;
  xziel_S = 30;
  yziel_S = 10;
  LevelScript script;
  SysHeadlessSetMouse(100, 100, true);
  SysHeadlessSetHook(Finish_Level_Then_Esc, &script);

  Start_Game();

  SysHeadlessSetHook(nullptr, nullptr);
  EXPECT_GE(script.pumps_on_level_1, 1);
  EXPECT_EQ(level_S, 2);
  EXPECT_EQ(exxit_S, 0);
}

// On level 13 put the player on the open exit; on the next level press Esc.
void Finish_Last_Level_Then_Esc(void* user) {
  auto* finished = static_cast<bool*>(user);
  if (level_S == kLevelCount) {
    exxit_S = 1;
    typ_x_S = xziel_S;
    typ_y_S = yziel_S;
    *finished = true;
  } else {
    b_str = "abbruch";
  }
}

TEST_F(GameTest, FinishingTheLastLevelGoesOnWithTheFirst) {
  New_Game_State();
  level_S = kLevelCount;
  Load_Data_Level();
  Start_Level();
  bool finished = false;
  SysHeadlessSetMouse(100, 100, true);
  SysHeadlessSetHook(Finish_Last_Level_Then_Esc, &finished);

  Play_Levels();  // returns once Esc asks for the menu

  SysHeadlessSetHook(nullptr, nullptr);
  EXPECT_TRUE(finished);
  EXPECT_EQ(level_S, 1);
  EXPECT_EQ(xstart_S, 13) << "level 1's start cell";
  EXPECT_EQ(ystart_S, 13);
  EXPECT_EQ(lives_S, 1000);
  EXPECT_EQ(SysHeadlessAlertCount(), 0) << "no alert: the table is never read past its end";
}

// Runs the whole program until it ends; returns its status.
int Run_Whole_Program() {
  try {
    Run_Program();
  } catch (const SysProgramEnd& end) {
    return end.status;
  }
  return -1;
}

// Once a game runs, the last life goes.
void Lose_Every_Life(void*) {
  if (menue_S == 2) lives_S = 0;
}

TEST_F(GameTest, WholeRunEndsWithStatusZero) {
  // Through the title and the menu into the built-in levels, then either the
  // system asks to quit or the lives run out.
  struct Case {
    const char* how;
    bool quit_request;
    SysHeadlessHook hook;
  };
  const Case cases[] = {
      {"quit request", true, nullptr},
      {"no life left", false, Lose_Every_Life},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Reset_Brightvein();
    SysHeadlessType(" \x1f\r");  // leave the title, down to the built-in levels, choose
    SysHeadlessSetMouse(100, 100, true);
    if (c.quit_request) SysHeadlessRequestQuit();
    SysHeadlessSetHook(c.hook, nullptr);

    EXPECT_EQ(Run_Whole_Program(), 0);

    SysHeadlessSetHook(nullptr, nullptr);
    EXPECT_STREQ(SysHeadlessWindowTitle(), "Title Screen");
  }
}

}  // namespace
