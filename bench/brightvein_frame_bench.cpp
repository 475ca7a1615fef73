// brightvein_frame_bench.cpp -- what one pass of Brightvein's frame loop costs
// without drawing, on a board full of rule cells, against a bare pass that
// reads and writes the same layers. Time per iteration is time per pass.
#include <benchmark/benchmark.h>

#include "brightvein/shell/shell.h"
#include "platform/headless.h"

namespace {

// One of each kind of cell with a rule, in turn over the interior.
constexpr int16_t kRuleCells[] = {
    TILE_BOULDER, TILE_MAGIC_DORMANT, TILE_EXPLOSION,    TILE_DIAMOND, TILE_BUTTERFLY,
    TILE_FIREFLY, TILE_AMOEBA,        TILE_MAGIC_ACTIVE, TILE_BUBBLE,  TILE_FOLLOWER,
};
constexpr int kRuleCellKinds = static_cast<int>(sizeof kRuleCells / sizeof kRuleCells[0]);

// rule_cells: every interior cell has a rule; else all are dirt, which shows
// the scan's own cost without any rule called.
void Set_Up_Board(bool rule_cells) {
  SysHeadlessBegin(SysHeadlessOptions{});
  Start_Up();
  Set_Rule_Rates();
  lives_S = 1000;
  level_S = 1;
  Meise_S = 100;
  waitz_D = 0;  // the display gate never opens
  for (int x = 0; x <= 39; ++x) {
    for (int y = 0; y <= 21; ++y) {
      const bool frame = x == 0 || x == 39 || y == 0 || y == 21;
      const int16_t inside = rule_cells ? kRuleCells[(x * 21 + y) % kRuleCellKinds] : TILE_DIRT;
      a_SA(x, y) = b_SA(x, y) = frame ? TILE_STEEL : inside;
    }
  }
  typ_x_S = 1;
  typ_y_S = 1;
  Start_Level();
}

void BM_FramePassWithoutDisplay(benchmark::State& state) {
  Set_Up_Board(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(Run_Frame());
}
BENCHMARK(BM_FramePassWithoutDisplay)->ArgName("rule_cells")->Arg(1)->Arg(0);

void BM_RuleScanAndCommit(benchmark::State& state) {
  Set_Up_Board(state.range(0) != 0);
  for (auto _ : state) {
    Rule_Scan();
    Commit_Board();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RuleScanAndCommit)->ArgName("rule_cells")->Arg(1)->Arg(0);

// Every interior cell read once in scan order, then committed: the least a
// pass can do with these layers.
void BM_BarePass(benchmark::State& state) {
  Set_Up_Board(true);
  for (auto _ : state) {
    int sum = 0;
    for (int x = kInteriorLeft; x <= kInteriorRight; ++x) {
      for (int y = kInteriorTop; y <= kInteriorBottom; ++y) sum += a_SA(x, y);
    }
    for (int y = kInteriorTop; y <= kInteriorBottom; ++y) {
      for (int x = kInteriorLeft; x <= kInteriorRight; ++x) {
        a_SA(x, y) = b_SA(x, y);
        c_SA(x, y) = 0;
      }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BarePass);

}  // namespace

BENCHMARK_MAIN();
