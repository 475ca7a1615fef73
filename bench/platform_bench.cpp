// platform_bench.cpp -- what the frame loops ask of the platform many times a
// frame: a display pass of 32 x 32 copies, Rubblerun's natural-size
// pictures, the flushes that do nothing, and single-key reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// The benchmark's own scratch folder, made on first use and removed when the
// program ends, so two runs on one machine never share one.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "platform_bench.XXXXXX").string();
    if (mkdtemp(folder.data()) != nullptr) path_ = folder;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const std::filesystem::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path();
}

// A headless window of the game's size and a 32 x 32 picture 505.
void BeginHeadlessGame() {
  const std::filesystem::path& folder = Scratch();
  std::vector<uint32_t> px(32 * 32);
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u);
  SysHeadlessWritePng((folder / "505.png").string().c_str(), 32, 32, px.data());
  SysHeadlessOptions options;
  options.pictures = folder.string();
  SysHeadlessBegin(options);
  SysInit();
  SysWindow(1, "Title Screen", {0, 0, 672, 416}, 1);
  SysClip({32, 32, 640, 384});
}

// Brightvein's display pass: about 900 cell copies through the camera.
void BM_DisplayPassCopies(benchmark::State& state) {
  BeginHeadlessGame();
  SysImage* image = SysNewImage(32, 32);
  SysRenderPicture(image, 505);
  for (auto _ : state) {
    for (int x = 0; x < 41; ++x) {
      for (int y = 0; y < 23; ++y) {
        const int left = 93 + 32 * x / 3 + 11;
        const int top = 95 + 32 * y / 4 + 7;
        SysCopyImage(image, {0, 0, 32, 32}, {left, top, left + 32, top + 32});
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 41 * 23);
}
BENCHMARK(BM_DisplayPassCopies);

// The same pass when every copy is squashed (scaled).
void BM_DisplayPassScaledCopies(benchmark::State& state) {
  BeginHeadlessGame();
  SysImage* image = SysNewImage(32, 32);
  SysRenderPicture(image, 505);
  for (auto _ : state) {
    for (int x = 0; x < 41; ++x) {
      for (int y = 0; y < 23; ++y) {
        const int left = 93 + 32 * x / 3 + 11;
        const int top = 95 + 32 * y / 4 + 7;
        SysCopyImage(image, {0, 0, 32, 32}, {left + 3, top + 5, left + 29, top + 32});
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 41 * 23);
}
BENCHMARK(BM_DisplayPassScaledCopies);

// Rubblerun's pass: every cell a picture at its natural size.
void BM_RubblerunPassPictures(benchmark::State& state) {
  BeginHeadlessGame();
  for (auto _ : state) {
    for (int x = 0; x < 41; ++x) {
      for (int y = 0; y < 23; ++y) SysPicture({32 * x - 100, 32 * y - 80, 0, 32768}, 505);
    }
  }
  state.SetItemsProcessed(state.iterations() * 41 * 23);
}
BENCHMARK(BM_RubblerunPassPictures);

// A picture the size of a title screen read from its file: once per picture
// per run, but the first frame of a screen waits for it.
void BM_DecodeTitlePicture(benchmark::State& state) {
  const auto path = Scratch() / "title.png";
  constexpr int kW = 608, kH = 352;
  std::vector<uint32_t> px(kW * kH);
  for (size_t i = 0; i < px.size(); ++i)
    px[i] =
        0xFF000000u | static_cast<uint32_t>((i % kW) * 3 + (i / kW) * 7 * 256 + (i % 13) * 65536);
  SysHeadlessWritePng(path.string().c_str(), kW, kH, px.data());
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  for (auto _ : state) {
    sys::PictureData picture;
    if (!sys::DecodePng(bytes.data(), bytes.size(), picture)) {
      state.SkipWithError("the picture did not decode");
      return;
    }
    benchmark::DoNotOptimize(picture.px.get());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeTitlePicture);

// The real machine's path, under SDL's invisible video driver (which SysInit
// itself does not take).
bool BeginRealGame(benchmark::State& state) {
  static bool started = false;
  if (started) return true;
  SysHeadlessEnd();
  if (!sys::StartEventsOffscreen()) {
    state.SkipWithError("the video layer did not start");
    return false;
  }
  started = true;
  SysWindow(1, "Title Screen", {0, 0, 672, 416}, 1);
  SysFlush();
  return true;
}

// A frame calls the flush about 40 times; almost all must cost nothing.
void BM_RealFlushTooSoon(benchmark::State& state) {
  if (!BeginRealGame(state)) return;
  for (auto _ : state) SysFlush();
}
BENCHMARK(BM_RealFlushTooSoon);

void BM_RealKeyDown(benchmark::State& state) {
  if (!BeginRealGame(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(SysKeyDown(kKeyLeft));
}
BENCHMARK(BM_RealKeyDown);

void BM_RealGetKeys(benchmark::State& state) {
  if (!BeginRealGame(state)) return;
  uint8_t keys[16];
  for (auto _ : state) {
    SysGetKeys(keys);
    benchmark::DoNotOptimize(keys);
  }
}
BENCHMARK(BM_RealGetKeys);

}  // namespace
