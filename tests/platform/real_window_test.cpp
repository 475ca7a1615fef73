// real_window_test.cpp -- the real SDL path, once, under SDL's dummy video
// driver: start-up with the folders beside the program, a window, drawing,
// flushes, pumps, key and mouse reads, and an alert that has no message box
// to show it and so ends the program.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "failed: %s\n", what);
  std::exit(2);
}

// The picture set beside the program: <program>_pictures/<n>.png.
void PutPictureBesideTheProgram(int n, uint32_t argb) {
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path folder = exe.string() + "_pictures";
  std::filesystem::create_directories(folder);
  const std::vector<uint32_t> px(32 * 32, argb);
  const std::string path = (folder / (std::to_string(n) + ".png")).string();
  if (!SysHeadlessWritePng(path.c_str(), 32, 32, px.data())) Fail("writing a picture");
}

void RunOneRealSession() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  SysHeadlessEnd();
  PutPictureBesideTheProgram(9999, 0xFF00FF00);
  SysInit();
  if (SysFileLookup(SysAppFolder(18), SysAppFolder(19), "platform_tests") != 0) {
    Fail("the program's folder holds the program");
  }
  if (!SysPictureExists(9999)) Fail("the picture set beside the program");
  SysWindow(1, "Rubblerun", {0, 0, 672, 416}, 1);
  SysWindowLimits(672, 416, 672, 416);
  SysColor(7);
  SysBox(0, 0, 672, 416, 1);
  SysClip({32, 32, 640, 384});
  SysPicture({32, 32, 0, 32768}, 250);  // not in the set: nothing
  if (SysHeadlessPixel(32, 32) != 0x000000) Fail("a missing picture draws nothing");
  SysImage* image = SysNewImage(32, 32);
  if (!SysRenderPicture(image, 9999)) Fail("rendering a picture");
  SysCopyImage(image, {0, 0, 32, 32}, {16, 16, 48, 48});
  if (SysHeadlessPixel(31, 31) != 0x000000) Fail("the copy keeps to the clip");
  if (SysHeadlessPixel(32, 32) != 0x00FF00) Fail("the copy lands in the buffer");
  SysFlush();
  SysFlush();

  const uint64_t before = SysMicroseconds();
  SysHandleEvents();
  const uint64_t pump = SysMicroseconds() - before;
  if (pump < 33000 || pump > 200000) Fail("a pump lasts about 2 ticks");
  if (!SysInkey().empty()) Fail("no key was typed");
  if (SysQuitRequested != 0) Fail("nobody asked to quit");
  if (SysKeyDown(kKeyLeft)) Fail("no key is down");
  uint8_t keys[16];
  SysGetKeys(keys);
  for (uint8_t byte : keys) {
    if (byte != 0) Fail("the key map is empty");
  }
  SysMouse(1);
  SysButton();
  SysEventAvail();
  const uint32_t ticks = SysTicks();
  SysDelay(20);
  if (SysTicks() < ticks + 1) Fail("20 ms is at least a tick");
  SysWindowClose(1);
  SysWindow(2, "Level Editor", {0, 0, 1280, 704}, 0);
  SysCls();
  SysStopAlert("Out of data", "", true);
  Fail("a fatal alert returned");
}

TEST(RealWindowDeathTest, RunsUnderTheDummyDriverAndEndsThroughTheAlert) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunOneRealSession(), ::testing::ExitedWithCode(0), "Out of data");
}

TEST(RealWindowDeathTest, ExitEndsTheProcessWithItsStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SysHeadlessEnd();
        SysExit(3);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
