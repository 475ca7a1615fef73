// rubblerun_frame_bench.cpp -- what Rubblerun's every-frame redraw costs in
// the headless mode with the real pictures: the play area cleared and all 943
// cells of the next board drawn through the camera and committed, at the
// program's start and with the camera in the middle of the level.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/headless.h"
#include "rubblerun/rubblerun.h"

namespace {

void Set_Up_Level(int camera) {
  SysHeadlessOptions options;
  options.pictures = std::string(DIG_PICTURES_DIR) + "/rubblerun_pictures";
  SysHeadlessBegin(options);
  Start_Up();
  Start_Game();
  Load_Data_Level();
  Start_Level();
  SysClip(kPlayArea);
  h1 = camera == 0 ? 0 : 32 * 20;
  h2 = camera == 0 ? 0 : 32 * 11;
  Display_Pass();  // every picture loaded once
}

void BM_DisplayPass(benchmark::State& state) {
  Set_Up_Level(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Display_Pass();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisplayPass)->ArgName("camera")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
