// game.cpp -- the program's flow from start-up to the end: the game window, the
// game's rates and counters, the title, and the loop that plays the levels one
// after another, level 10 going back to level 1.
#include "rubblerun/rubblerun.h"

void Run_Program() {
  Start_Up();
  Start_Game();
  Show_Title_Screen();
  Play_Levels();
}

void Start_Up() {
  SysInit();
  SysWindow(1, "Rubblerun", SysRect{0, 0, kWindowWidth, kWindowHeight}, 1);
  SysWindowLimits(kWindowWidth, kWindowHeight, kWindowWidth, kWindowHeight);
  SysHandleEvents();
}

namespace {

// Every rule clock's rate in steps per second; n holds a duration in seconds.
struct RuleRate {
  float* wait;
  float value;
};
constexpr RuleRate kRuleRates[] = {
    // kind     value
    {&waita, 12},     // amoeba animation
    {&waitb, 12},     // firefly animation
    {&waitc, 20},     // diamond animation
    {&waitd, 10},     // diamond fall and roll
    {&waite, 10},     // boulder fall and roll
    {&waitf, 15},     // magic-wall animation
    {&waitg, 5},      // firefly movement
    {&waith, 10},     // explosion steps
    {&waiti, 0.1f},   // amoeba growth: every 10 s
    {&waitj, 10},     // spawn sequence
    {&waitk, 12},     // step repeat
    {&waitl, 2},      // idle blink
    {&waitm, 0.1f},   // magic walls awake: 10 s
    {&waitn, 180},    // amoeba stall, s
    {&waito, 30},     // butterfly animation
    {&waitp, 5},      // butterfly movement
    {&waitr, 0.25f},  // respawn delay: 4 s
};

// A held key first repeats after this many ticks while the game runs.
constexpr int kKeyThresholdTicks = 8;

}  // namespace

// The threshold is the platform's own for this program's window: nothing
// outside the program changes, however it ends.
void Start_Game() {
  for (const RuleRate& rate : kRuleRates) *rate.wait = rate.value;
  raz_S = 200;
  laz_S = 207;
  urz = 0;
  lives_S = 1000;
  level_S = 1;
  timern = MyGetTime();
  Install_Level_Table();
  keythresh_S = static_cast<int16_t>(SysKeyThreshold());
  SysSetKeyThreshold(kKeyThresholdTicks);
}

// The window's quit request is not looked at here: one made now acts in the
// first frame.
void Show_Title_Screen() {
  SysPicture(SysRect{32, 32, 32, 32768}, PIC_TITLE);
  SysFlush();
  while (SysInkey().empty()) {
  }
  SysColor(7);
  SysBox(0, 0, kWindowWidth, kWindowHeight, 1);
  SysClip(kPlayArea);
}

void Start_Level() {
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) d_SA(x, y) = b_SA(x, y);
  }
  timern = MyGetTime();
}

void Play_Levels() {
  for (;;) {
    Load_Data_Level();
    Start_Level();
    while (Run_Frame() == kFrameGoOn) {
    }
  }
}

void End_Program() {
  SysSetKeyThreshold(keythresh_S);
  SysExit(0);
}
