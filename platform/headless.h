// headless.h -- runs a game with no window: the same drawing code renders
// into an offscreen buffer that can be read back, and the clock, keys,
// typed characters, mouse, quit request and alert answers come from the
// caller. Tests, benchmarks and replays use it; the games never include it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform.h"

// Thrown by SysExit in a headless run, so a test can run a game's main and
// see how it ended.
struct SysProgramEnd {
  int status;
};

// Switches the platform to headless mode. Call before SysInit; resets every
// scripted input, the clock (to start_us), the alert log, the files' folder
// and the picture folder to their defaults.
struct SysHeadlessOptions {
  uint64_t start_us = 1000000;     // the clock at the start
  uint32_t seed = 1;               // SysRnd's seed (SysInit uses it)
  uint64_t us_per_clock_read = 0;  // every SysMicroseconds call advances this much
  uint64_t us_per_pump = 0;        // how far a pump moves the clock; 0: 2 ticks (33 334 us)
  bool draw = true;                // false: drawing changes no pixel (runs that never look)
  std::string folder;              // the program's folder (files); "" = current dir
  std::string pictures;            // the picture folder; "" = none (all missing)
};
void SysHeadlessBegin(const SysHeadlessOptions& options);
// Back to the real machine (windows closed, files closed, inputs forgotten).
void SysHeadlessEnd();
bool SysIsHeadless();

// Clock: set or advance. Pumps advance it by their length and SysDelay by
// its milliseconds.
void SysHeadlessSetClock(uint64_t us);
void SysHeadlessAdvance(uint64_t us);

// Input.
void SysHeadlessSetKey(int key, bool down);  // key map and SysKeyDown
void SysHeadlessReleaseAllKeys();
void SysHeadlessType(const char* chars);  // each byte arrives as a key-down event, one per pump
void SysHeadlessTypeInSamePump(const char* chars);  // all bytes arrive in the next single pump
// A typed key held down: its key-down arrives at the next free pump (as with
// SysHeadlessType), then it repeats after SysKeyThreshold() ticks until
// released; the release takes effect at once.
void SysHeadlessHoldChar(char c, bool down);
void SysHeadlessSetMouse(int x, int y, bool button);
void SysHeadlessRequestQuit();  // arrives as an event at the next pump

// Everything of the platform that a headless run's future depends on: the
// clock, the random generator, the record cursor, the keys, mouse and typed
// characters still to come, the event record, a held key's repeat and the
// quit request. A search over a game keeps these beside the game's globals
// and goes back to them; the hook and the alert log are not part of it.
class SysHeadlessSnapshot {
 public:
  SysHeadlessSnapshot();
  ~SysHeadlessSnapshot();
  SysHeadlessSnapshot(const SysHeadlessSnapshot& other);
  SysHeadlessSnapshot& operator=(const SysHeadlessSnapshot& other);
  struct State;

 private:
  friend void SysHeadlessSave(SysHeadlessSnapshot& into);
  friend void SysHeadlessRestore(const SysHeadlessSnapshot& from);
  std::unique_ptr<State> state_;
};
void SysHeadlessSave(SysHeadlessSnapshot& into);
void SysHeadlessRestore(const SysHeadlessSnapshot& from);

// Called at every pump (SysHandleEvents, SysInkey) and every key read
// (SysGetKeys, SysKeyDown), before the platform looks at its inputs: the
// place where a script sets the next inputs, advances the clock, or throws
// to stop a run.
using SysHeadlessHook = void (*)(void* user);
void SysHeadlessSetHook(SysHeadlessHook hook, void* user);

// Alerts: answers are taken in order (0 = first button: "Quit" or "Stop";
// 1 = "Continue"); when none is queued, the default answer is used (1 where
// there is a "Continue", else 0). Every alert shown is logged.
void SysHeadlessAnswerAlerts(const int* answers, int count);
struct SysAlertRecord {
  std::string title;
  std::string text;
  bool fatal;
};
int SysHeadlessAlertCount();
const SysAlertRecord& SysHeadlessAlert(int i);
void SysHeadlessClearAlerts();

// The window buffer, read back: 0xRRGGBB of pixel (x, y) of the current
// window; 0 outside it or when no window is open.
uint32_t SysHeadlessPixel(int x, int y);
int SysHeadlessWindowWidth();
int SysHeadlessWindowHeight();
const char* SysHeadlessWindowTitle();
// Writes the window buffer as a PNG (for looking at a test's screen).
bool SysHeadlessSavePng(const char* path);
// Writes w x h pixels 0xAARRGGBB as a PNG: pictures for tests to load.
bool SysHeadlessWritePng(const char* path, int w, int h, const uint32_t* argb);
// How many real flushes and how many picture renders have happened.
int SysHeadlessFlushCount();
int SysHeadlessRenderCount();
