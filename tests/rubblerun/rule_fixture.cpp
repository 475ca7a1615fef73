// rule_fixture.cpp -- rule clocks, seeds and draw counts for the rule tests.
#include "tests/rubblerun/rule_fixture.h"

namespace {

// Every recorded and probe draw uses this one wide range, so two places in the recorded sequence
// are unlikely to hold the same value and a probe value points to one place.
constexpr int kProbeRange = 1 << 30;
// Made can count at most 63 draws: a probe that lands past the last recorded value is not found.
constexpr int kRecordedDraws = 64;

}  // namespace

const std::vector<double*>& All_Elapsed_Times() {
  // Built once, on the first call, and shared by every later call.
  static const std::vector<double*> times = {
      &timerxa, &timerxb, &timerxc, &timerxd, &timerxe, &timerxf, &timerxg, &timerxh, &timerxi,
      &timerxj, &timerxk, &timerxl, &timerxm, &timerxn, &timerxo, &timerxp, &timerxr};
  return times;
}

void No_Clock_Due() {
  for (double* elapsed : All_Elapsed_Times()) *elapsed = 0;
}

// Clocks not named keep their elapsed times, so call No_Clock_Due first when only these kinds
// should be due.
void Clocks_Due(std::initializer_list<double*> elapsed) {
  for (double* e : elapsed) *e = 1000;
}

uint32_t Seed_Drawing(int n, int value) {
  return Seed_Drawing(n, {value});
}

// Each candidate seed restarts the headless platform and SysInit, then draws in order. The &&
// stops drawing at the first mismatch. For example, Seed_Drawing(4, {2, 0}) returns the first seed
// whose SysRnd(4) gives 2 and then 0. After 99999 seeds it records a failure and returns 1.
uint32_t Seed_Drawing(int n, std::initializer_list<int> values) {
  for (uint32_t seed = 1; seed < 100000; ++seed) {
    SysHeadlessOptions options;
    options.seed = seed;
    SysHeadlessBegin(options);
    SysInit();
    bool match = true;
    for (const int value : values) match = match && SysRnd(n) == value;
    if (match) return seed;
  }
  ADD_FAILURE() << "no seed draws these values of " << n;
  return 1;
}

void Start_Rule_Test(uint32_t seed) {
  SysHeadlessOptions options;
  options.seed = seed;
  Start_Test_Game(options);
  Fill_Level(TILE_DIRT);
  // Cleared after the game starts and the level is filled, so a rule test begins with nothing due.
  No_Clock_Due();
}

void Start_Frame_Test(uint32_t seed) {
  SysHeadlessOptions options;
  options.seed = seed;
  Start_Test_Game(options);
  Fill_Level(TILE_DIRT);
  Set_Board({"P"}, kFrameTestPlayer.x, kFrameTestPlayer.y);
  // 100 is the value the spawn counts up to, so the player counts as already standing on its cell.
  Meise_S = 100;
  for (double* stamp : {&timera, &timerb, &timerc, &timerd, &timere, &timerf, &timerg, &timerh,
                        &timeri, &timerj, &timerk, &timerl, &timerm, &timern, &timero, &timerp}) {
    *stamp = MyGetTime();
  }
  timerr = 0;
}

void Run_Rule_At(void (*rule)(), int x, int y) {
  // The scan's current-cell globals, which the rule reads in place of arguments.
  x_S = static_cast<int16_t>(x);
  y_S = static_cast<int16_t>(y);
  rule();
}

DrawCount::DrawCount(uint32_t seed) {
  // The generator of a fresh start from the seed, read ahead and put back.
  SysHeadlessOptions options;
  options.seed = seed;
  SysHeadlessBegin(options);
  SysInit();
  for (int i = 0; i < kRecordedDraws; ++i) sequence_.push_back(SysRnd(kProbeRange));
}

// If the game made three draws since the seed, its probe is the fourth recorded value, so this
// returns 3. The first equal value wins.
int DrawCount::Made() const {
  const int probe = SysRnd(kProbeRange);
  for (int i = 0; i < static_cast<int>(sequence_.size()); ++i) {
    if (sequence_[static_cast<size_t>(i)] == probe) return i;
  }
  ADD_FAILURE() << "more draws than recorded";
  return -1;
}
