// replay_speed_bench.cpp -- how many passes a second a replay or a soak gets
// out of each level of each game: the whole pass through the real Run_Frame,
// display pass included, with the clock model the replays use and no key
// pressed, once drawing into the headless window and once with the drawing
// code running but changing no pixel. The level is started afresh and
// played through its spawn before the measured passes; if it ends (a life
// lost for good, say) it starts again, so every measured pass is a pass of
// that level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tools/replay/game.h"

namespace {

using replay::GameKind;

constexpr int kWarmUpPasses = 1000;  // the spawn, and a few seconds of the level's life

// One game of each kind is live at a time; each is loaded once.
replay::Game* Game_Of(GameKind kind) {
  static std::unique_ptr<replay::Game> games[2];
  std::unique_ptr<replay::Game>& game = games[static_cast<int>(kind)];
  if (!game) game = replay::Make_Game(kind);
  return game.get();
}

void Begin_Level(replay::Game& game, const replay::Setup& setup,
                 const replay::BeginOptions& options) {
  game.Begin(setup, options);
  for (int pass = 0; pass < kWarmUpPasses; ++pass) {
    if (game.Pass(replay::kNoInput) != replay::PassEnd::kGoOn) game.Begin(setup, options);
  }
}

// range(0): the level; range(1): 1 drawing pixels, 0 not.
void Headless_Passes(benchmark::State& state, GameKind kind) {
  replay::Game* game = Game_Of(kind);
  if (game == nullptr) {
    state.SkipWithError("the game's module cannot be loaded");
    return;
  }
  replay::Setup setup;
  setup.game = kind;
  setup.level = static_cast<int>(state.range(0));
  setup.clock = replay::Default_Clock(kind);
  const replay::BeginOptions options{
      replay::Program_Folder() + "/" + replay::Game_Name(kind) + "_pictures", state.range(1) != 0};
  Begin_Level(*game, setup, options);
  for (auto _ : state) {
    if (game->Pass(replay::kNoInput) != replay::PassEnd::kGoOn) {
      state.PauseTiming();
      Begin_Level(*game, setup, options);
      state.ResumeTiming();
    }
  }
  state.counters["passes_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BrightveinPass(benchmark::State& state) {
  Headless_Passes(state, GameKind::kBrightvein);
}
BENCHMARK(BM_BrightveinPass)
    ->ArgNames({"level", "draw"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 13, 1), {1, 0}})
    ->Unit(benchmark::kMicrosecond);

void BM_RubblerunPass(benchmark::State& state) {
  Headless_Passes(state, GameKind::kRubblerun);
}
BENCHMARK(BM_RubblerunPass)
    ->ArgNames({"level", "draw"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1, 0}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
