// brightvein_display_bench.cpp -- what one display pass of a full board costs
// in the headless mode once every picture cache is warm: frame pieces,
// border, 760 interior cells with their effects, and the status digits.
#include <benchmark/benchmark.h>

#include <string>

#include "brightvein/shell/shell.h"
#include "platform/headless.h"

namespace {

// Every kind of cell the pass draws, in turn over the interior.
constexpr int16_t kCells[] = {
    TILE_DIRT,      TILE_SPACE,     TILE_BOULDER,  TILE_DIAMOND, TILE_WALL,
    TILE_BUBBLE,    TILE_AMOEBA,    TILE_FOLLOWER, TILE_DIRT,    TILE_BUTTERFLY,
    TILE_FIREFLY,   TILE_PLAYER,    TILE_SPACE,    TILE_DIRT,    TILE_MAGIC_DORMANT,
    TILE_EXPLOSION, TILE_BLASTWALL, TILE_BLOCK1,   TILE_DIRT,    TILE_BOULDER,
};
constexpr int kCellKinds = static_cast<int>(sizeof kCells / sizeof kCells[0]);

// camera: 0 the program's start (the left and top of the level in view),
// 1 settled on the middle of the level.
void Set_Up_Board(int camera) {
  SysHeadlessOptions options;
  options.pictures = std::string(DIG_PICTURES_DIR) + "/brightvein_pictures";
  SysHeadlessBegin(options);
  Start_Up();
  Set_Rule_Rates();
  level_S = 1;
  a_str = " 12";
  for (int x = 0; x <= 39; ++x) {
    for (int y = 0; y <= 21; ++y) {
      const bool frame = x == 0 || x == 39 || y == 0 || y == 21;
      b_SA(x, y) = frame ? TILE_STEEL : kCells[(x * 7 + y * 3) % kCellKinds];
      e_SA(x, y) = b_SA(x, y) == TILE_SPACE && (x + y) % 4 == 0 ? 8002 : 0;
      m_SA(x, y) = b_SA(x, y) == TILE_AMOEBA ? 8 : 0;
    }
  }
  h1_D = camera == 0 ? 0 : 32 * 20;
  h2_D = camera == 0 ? 0 : 32 * 11;
  // Every effect steps in every pass.
  timerxq_D = timerxs_D = timerxu_D = timexaa_D = 1;
  for (int i = 0; i < 3; ++i) Display_Pass();  // the caches warm
}

void BM_DisplayPass(benchmark::State& state) {
  Set_Up_Board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Display_Pass();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisplayPass)->ArgName("camera")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
