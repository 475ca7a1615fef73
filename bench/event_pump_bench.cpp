// event_pump_bench.cpp -- how long the real event pump lasts while keys
// arrive: the median and the 95th percentile in ticks, on SDL's invisible
// video driver. A pump should end as soon after its two ticks as it can.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

bool StartRealEvents(benchmark::State& state) {
  SysHeadlessEnd();
  if (sys::StartEventsOffscreen()) return true;
  state.SkipWithError("the video layer did not start");
  return false;
}

// Times one pump per iteration (a key read, as the games make it); `between`
// runs between pumps, as a pass's rules and drawing do.
template <typename Between>
void TimePumps(benchmark::State& state, Between between) {
  std::vector<double> ticks;
  int typed = 0;
  for (auto _ : state) {
    const uint64_t from = SysMicroseconds();
    if (!SysInkey().empty()) ++typed;
    ticks.push_back(static_cast<double>(SysMicroseconds() - from) * 60 / 1e6);
    between();
  }
  std::sort(ticks.begin(), ticks.end());
  auto at = [&](double share) {
    return ticks[static_cast<size_t>(share * static_cast<double>(ticks.size() - 1))];
  };
  state.counters["median_ticks"] = at(0.5);
  state.counters["p95_ticks"] = at(0.95);
  state.counters["max_ticks"] = ticks.back();
  state.counters["typed_share"] = static_cast<double>(typed) / static_cast<double>(ticks.size());
}

// Keys pressed and released at random moments, 10 to 50 ms apart, from
// another thread, as a quick typist or a keyboard's own repeat sends them.
void BM_PumpWhileKeysArrive(benchmark::State& state) {
  if (!StartRealEvents(state)) return;
  SysDropWaitingInput();
  std::atomic<bool> stop{false};
  std::thread typist([&stop] {
    std::mt19937 random(21);
    std::uniform_int_distribution<int> gapUs(10000, 50000);
    bool down = false;
    while (!stop.load()) {
      down = !down;
      sys::PushKeyEvent(kKeyRight, down);
      std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));
    }
  });
  TimePumps(state, [] {});
  stop.store(true);
  typist.join();
  SysDropWaitingInput();
}
BENCHMARK(BM_PumpWhileKeysArrive)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// An arrow held down with Rubblerun's repeat threshold, and about 2 ms of
// work between pumps: one pump a pass paces the game.
void BM_PumpWhileAnArrowIsHeld(benchmark::State& state) {
  if (!StartRealEvents(state)) return;
  SysDropWaitingInput();
  const int threshold = SysKeyThreshold();
  SysSetKeyThreshold(8);
  sys::PushKeyEvent(kKeyRight, true);
  TimePumps(state, [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
  sys::PushKeyEvent(kKeyRight, false);
  SysSetKeyThreshold(threshold);
  SysDropWaitingInput();
}
BENCHMARK(BM_PumpWhileAnArrowIsHeld)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
