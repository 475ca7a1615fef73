// brightvein_level_bench.cpp -- what a pass costs on each built-in level once
// its own rules have run for 10 s with no key pressed, from a fixed seed:
// the whole pass without drawing, and the rules' share of it alone. Each
// measured pass moves the clock on by 1/60 s, so the rules act at their own
// rates (about a third of the measured passes step each kind) and the level
// goes on living through seconds 10 to 20. Compare with BM_BarePass.
#include <benchmark/benchmark.h>

#include "brightvein/shell/shell.h"
#include "platform/headless.h"

namespace {

constexpr uint64_t kUptimeUs = 3600ull * 1000000;  // every stamp of 0 lies long past
constexpr uint64_t kPassUs = 16667;                // 1/60 s
constexpr int kWarmUpPasses = 600;                 // 10 s
constexpr int kMeasuredPasses = 600;               // the next 10 s

// A new game on the level as the menu starts it, then 10 s of passes.
void Play_Ten_Seconds(int level) {
  SysHeadlessOptions options;
  options.start_us = kUptimeUs;
  options.seed = 1;
  SysHeadlessBegin(options);
  Start_Up();
  New_Game_State();
  level_S = static_cast<int16_t>(level);
  Load_Data_Level();
  Start_Level();
  waitz_D = 0;  // the display gate never opens
  for (int pass = 0; pass < kWarmUpPasses; ++pass) {
    SysHeadlessAdvance(kPassUs);
    Run_Frame();
  }
}

void BM_LevelPassWithoutDisplay(benchmark::State& state) {
  Play_Ten_Seconds(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SysHeadlessAdvance(kPassUs);
    benchmark::DoNotOptimize(Run_Frame());
  }
  state.counters["lives_lost"] = 1000 - lives_S;
}
BENCHMARK(BM_LevelPassWithoutDisplay)
    ->ArgName("level")
    ->DenseRange(1, kLevelCount)
    ->Iterations(kMeasuredPasses)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The scan and the commit, with the clock update that paces the rules.
void BM_LevelRuleScanAndCommit(benchmark::State& state) {
  Play_Ten_Seconds(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SysHeadlessAdvance(kPassUs);
    Rule_Scan();
    Commit_Board();
    Update_Ticks();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LevelRuleScanAndCommit)
    ->ArgName("level")
    ->DenseRange(1, kLevelCount)
    ->Iterations(kMeasuredPasses)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
