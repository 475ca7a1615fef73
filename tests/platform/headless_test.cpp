// headless_test.cpp -- what searches over a headless game rely on: a
// snapshot that brings back everything a run's future depends on, the
// length of a pump, and drawing without pixels.
#include <string>
#include <vector>

#include "fixture.h"

namespace {

std::string Str(const SysText& t) {
  return std::string(t.c_str(), static_cast<size_t>(t.size()));
}

using HeadlessSnapshotTest = HeadlessTest;

// Everything a snapshot keeps, read out: what the platform would give the
// game next.
struct Future {
  uint64_t clock;
  std::vector<int> draws;
  std::vector<std::string> typed;
  std::string record;
  bool left_arrow;
  int mouse_x;
  uint8_t quit;
  bool operator==(const Future&) const = default;
};

Future Read_Future() {
  Future f;
  f.clock = SysMicroseconds();
  for (int i = 0; i < 5; ++i) f.draws.push_back(SysRnd(1000));
  f.left_arrow = SysKeyDown(kKeyLeft);
  f.mouse_x = SysMouse(1);
  f.record = Str(SysReadData());
  for (int i = 0; i < 4; ++i) f.typed.push_back(Str(SysInkey()));
  f.quit = SysQuitRequested;
  return f;
}

TEST_F(HeadlessSnapshotTest, RestoreBringsBackWhatTheRunWouldDoNext) {
  static const char kRecords[] = "aabbccdd";
  SysSetData(kRecords, 2, 4);
  SysReadData();
  SysRnd(6);
  SysHeadlessSetClock(5000000);
  SysHeadlessSetKey(kKeyLeft, true);
  SysHeadlessSetMouse(40, 30, false);
  SysHeadlessType("ab");
  SysHeadlessHoldChar('x', true);
  SysSetKeyThreshold(3);

  SysHeadlessSnapshot snapshot;
  SysHeadlessSave(snapshot);
  const Future first = Read_Future();

  // A different future in between: other keys, draws, clock and a quit.
  SysHeadlessSetKey(kKeyLeft, false);
  SysHeadlessSetMouse(1, 1, true);
  SysHeadlessType("zz");
  SysHeadlessRequestQuit();
  SysInkey();
  SysSetKeyThreshold(20);
  for (int i = 0; i < 10; ++i) SysRnd(2);

  SysHeadlessRestore(snapshot);
  EXPECT_EQ(Read_Future(), first);
  EXPECT_EQ(SysKeyThreshold(), 3);
  // A copy of the snapshot restores the same.
  SysHeadlessSnapshot copy(snapshot);
  SysHeadlessRestore(copy);
  EXPECT_EQ(Read_Future(), first);
}

int gHookCalls = 0;
void Count_Hook(void*) {
  ++gHookCalls;
}

TEST_F(HeadlessSnapshotTest, HookAndAlertLogStayWithTheScript) {
  SysHeadlessSnapshot snapshot;
  SysHeadlessSave(snapshot);
  SysHeadlessSetHook(Count_Hook, nullptr);
  SysStopAlert("Later", "", false);
  SysHeadlessRestore(snapshot);
  gHookCalls = 0;
  SysHandleEvents();
  EXPECT_EQ(gHookCalls, 1);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(SysHeadlessAlert(0).title, "Later");
  SysHeadlessSetHook(nullptr, nullptr);
}

TEST_F(HeadlessTest, PumpLengthComesFromTheOptions) {
  SysHeadlessOptions options;
  options.start_us = 1000000;
  options.us_per_pump = 34000;
  Begin(options);
  SysHandleEvents();
  EXPECT_EQ(SysMicroseconds(), 1034000u);
}

TEST_F(HeadlessTest, WithoutDrawingNoPixelChangesButTheFlushesStayTheSame) {
  SysHeadlessOptions options;
  options.draw = false;
  options.pictures = (folder_ / "pictures").string();
  Begin(options);
  WritePicture(7, 8, 8, 0xFF00FF00);
  SysWindow(1, "Quiet", {0, 0, 16, 16}, 1);
  SysColor(7);
  SysBox(0, 0, 16, 16, 1);
  SysPicture({0, 0, 8, 8}, 7);
  SysImage* image = SysNewImage(8, 8);
  EXPECT_TRUE(SysRenderPicture(image, 7));
  SysCopyImage(image, {0, 0, 8, 8}, {8, 8, 16, 16});
  EXPECT_EQ(SysHeadlessPixel(2, 2), 0xFFFFFFu);
  EXPECT_EQ(SysHeadlessPixel(12, 12), 0xFFFFFFu);
  const int flushes = SysHeadlessFlushCount();
  SysHandleEvents();  // what was "drawn" is flushed all the same
  EXPECT_EQ(SysHeadlessFlushCount(), flushes + 1);
}

}  // namespace
