// game.cpp -- the program's flow from start-up to the end: the game window,
// title and menu, a new game, each level's start and the loop that plays the
// levels one after another.
#include "brightvein/shell/shell.h"

void Run_Program() {
  Start_Up();
  // The menu returns only when Esc asks for the title again.
  for (;;) {
    Show_Title_Screen();
    Run_Menu();
  }
}

void Start_Up() {
  SysInit();
  Install_Level_Table();
  SysWindow(1, "Title Screen", SysRect{0, 0, 672, 416}, 1);
  SysWindowLimits(672, 416, 672, 416);
}

// What every kind of rule clock is set to when a game starts: a rate in steps
// per second, or for m, n, y, i, ee, ff and gg a duration in seconds.
struct RuleRate {
  double* wait;
  double value;
};
constexpr RuleRate kRuleRates[] = {
    // kind       value
    {&waita_D, 10},    // amoeba animation
    {&waitb_D, 10},    // firefly animation
    {&waitc_D, 10},    // diamond animation
    {&waitd_D, 5.9},   // diamond fall and roll
    {&waite_D, 5.9},   // boulder fall and roll
    {&waitf_D, 15},    // magic-wall animation
    {&waitg_D, 5},     // firefly movement
    {&waith_D, 15},    // explosion steps
    {&waiti_D, 10},    // amoeba growth wait, s
    {&waitj_D, 12},    // spawn sequence
    {&waitk_D, 6},     // step repeat
    {&waitl_D, 2},     // idle blink roll
    {&waitm_D, 20},    // magic walls' active time, s
    {&waitn_D, 30},    // amoeba stall, s
    {&waito_D, 10},    // butterfly animation
    {&waitp_D, 5},     // butterfly movement
    {&waitq_D, 20},    // sparkle phase
    {&waitr_D, 0.25},  // respawn delay: 4 s
    {&waits_D, 25},    // sparkle start
    {&waitu_D, 25},    // bubble wobble
    {&waitv_D, 10},    // bubble burst and movement
    {&waitw_D, 40},    // walk frames
    {&waity_D, 1.99},  // responsiveness poll, s
    {&waitz_D, 60},    // display rate
    {&waiaa_D, 15},    // follower animation
    {&waibb_D, 6},     // follower movement
    {&waiee_D, 5},     // display-rate settle time, s
    {&waiff_D, 10},    // display-rate window, s
    {&waigg_D, 0.5},   // idle blink frame time, s
};

void Set_Rule_Rates() {
  for (const RuleRate& rate : kRuleRates) *rate.wait = rate.value;
}

// A second game in the same run keeps exxit_S, mwall_S, joker_S, the stamps
// (the last life loss among them), the camera and the player cell.
void New_Game_State() {
  Set_Rule_Rates();
  raz_S = 200;
  laz_S = 207;
  uaz_S = 218;
  daz_S = 216;
  urz_S = 0;
  unr_S = 0;
  lives_S = 1000;
  level_S = 1;
  amoebas_S = 0;
  first_painted_S = 0;
}

void Start_Game() {
  New_Game_State();
  if (wahl_S == 1) {
    Load_Data_Level();
  } else if (wahl_S == 2) {
    Load_Level();
  }
  Start_Level();
  Play_Levels();
}

void Start_Level() {
  for (int x = 0; x <= 39; ++x) {
    for (int y = 0; y <= 21; ++y) d_SA(x, y) = b_SA(x, y);
  }
  timern_D = MyGetTime();
  timeri_D = MyGetTime();
  timerl_D = MyGetTime();
  timerz_D = MyGetTime();
  timeee_D = MyGetTime();
  timeff_D = MyGetTime();
  zeit_D = MyGetTime();
  extrafive_S = 0;
}

void Play_Levels() {
  for (;;) {
    switch (Run_Frame()) {
      case kFrameGoOn:
        break;
      case kFrameLevelDone:
      case kFrameLevelKey:
        Load_Data_Level();
        Start_Level();
        break;
      case kFrameToMenu:
        // Keys pressed in play were read as key states; none of them is
        // meant for the menu.
        SysDropWaitingInput();
        return;
    }
  }
}

void Quit() {
  SysExit(0);
}
