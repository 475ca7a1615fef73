// headless.cpp -- the headless mode: a clock, keys, typed characters, mouse,
// quit request and alert answers that come from a script instead of the
// machine. The drawing code is the window's own (window.cpp).
#include "platform/headless.h"

#include <deque>
#include <vector>

#include "platform/internal.h"

using namespace sys;

namespace {

// A character a pump delivers; a held one is passed to the event code under its HeldId, so a later
// release can find it and it repeats meanwhile.
struct Typed {
  char ch;
  bool held;  // stays down (and repeats) until released
};

struct Script {
  uint64_t clockUs = 0;
  uint64_t usPerClockRead = 0;
  uint64_t usPerPump = TicksToUs(2);
  uint32_t seed = 1;
  bool keys[128] = {};
  // Each entry is one pump's characters; HeadlessPump takes only the front entry per pump, so
  // queued typing is spread over that many pumps.
  std::deque<std::vector<Typed>> pumps;  // the typed characters of each coming pump
  bool quitPending = false;
  int mouseX = 0;
  int mouseY = 0;
  bool button = false;
  SysHeadlessHook hook = nullptr;
  void* user = nullptr;
  std::deque<int> answers;
  std::vector<SysAlertRecord> alerts;
};

Script gScript;

// What a release of a held character names (kept apart from scancodes).
int HeldId(char c) {
  // The cast to unsigned char keeps bytes above 127 positive: 'a' (97) gives 1097 and byte 0xE9
  // gives 1233, so every id lies in 1000..1255.
  return 1000 + static_cast<unsigned char>(c);
}

}  // namespace

// ---------------------------------------------------------------------------
// The platform's side
// ---------------------------------------------------------------------------

uint64_t sys::HeadlessClock() {
  return gScript.clockUs;
}

// Returns the time before the step. With usPerClockRead 0 the clock only moves at pumps and
// explicit advances; with 10, five reads return T, T+10 … T+40 and leave the clock at T+50.
uint64_t sys::HeadlessReadClock() {
  const uint64_t now = gScript.clockUs;
  gScript.clockUs += gScript.usPerClockRead;
  return now;
}

void sys::HeadlessAdvanceClock(uint64_t us) {
  gScript.clockUs += us;
}

uint32_t sys::HeadlessSeed() {
  return gScript.seed;
}

void sys::HeadlessCallHook() {
  if (gScript.hook != nullptr) gScript.hook(gScript.user);
}

// A pump lasts exactly 2 ticks (or the length the options gave): what was
// typed for it arrives at its start, a held key's repeat that falls due
// within it at its end.
void sys::HeadlessPump() {
  // The hook runs first so a script can queue this pump's inputs; PumpBegin then clears the record
  // left by the last pump.
  HeadlessCallHook();
  PumpBegin();
  FlushIfDirty();
  // The quit is handled before the typed characters, so a character in the same pump still sets
  // the record that EventQuit cleared.
  if (gScript.quitPending) {
    gScript.quitPending = false;
    EventQuit();
  }
  if (!gScript.pumps.empty()) {
    for (const Typed& t : gScript.pumps.front()) EventTypedKey(t.ch, t.held ? HeldId(t.ch) : -1);
    gScript.pumps.pop_front();
  }
  // The clock moves before the repeat check, so a repeat falling due anywhere inside this pump
  // fires at its end.
  gScript.clockUs += gScript.usPerPump;
  EventCheckRepeat(gScript.clockUs);
}

bool sys::HeadlessEventWaiting() {
  // A held key's coming repeat does not count; only a queued quit or queued typing does.
  return gScript.quitPending || !gScript.pumps.empty();
}

bool sys::HeadlessKeyDown(int key) {
  return key >= 0 && key < 128 && gScript.keys[key];
}

// Key k sets bit k%8 of byte k/8 (key 49: bit 1 of byte 6). Bits are only ever set, so the caller
// clears the map first.
void sys::HeadlessKeyMap(uint8_t keyMap[16]) {
  for (int k = 0; k < 128; ++k) {
    if (gScript.keys[k]) keyMap[k / 8] = static_cast<uint8_t>(keyMap[k / 8] | 1 << (k % 8));
  }
}

int sys::HeadlessMouse(int n) {
  return n == 1 ? gScript.mouseX : n == 2 ? gScript.mouseY : 0;
}

bool sys::HeadlessButton() {
  return gScript.button;
}

// Every alert is logged, with a null text stored as "". A fatal alert still uses up a queued
// answer but always returns 0.
int sys::HeadlessAlert(const char* title, const char* text, bool fatal) {
  gScript.alerts.push_back({title, text != nullptr ? text : "", fatal});
  int answer = fatal ? 0 : 1;
  if (!gScript.answers.empty()) {
    answer = gScript.answers.front();
    gScript.answers.pop_front();
  }
  return fatal ? 0 : answer;
}

// ---------------------------------------------------------------------------
// The script's side
// ---------------------------------------------------------------------------

void SysHeadlessBegin(const SysHeadlessOptions& options) {
  RemoveSignalHandlers();
  // gHeadless is set before the resets, so they already run in headless mode; the script is then
  // rebuilt from the options, and a us_per_pump of 0 keeps the 2-tick default.
  gHeadless = true;
  ResetWindows();
  ResetEvents();
  ResetFiles();
  gScript = Script();
  gScript.clockUs = options.start_us;
  gScript.usPerClockRead = options.us_per_clock_read;
  if (options.us_per_pump > 0) gScript.usPerPump = options.us_per_pump;
  gScript.seed = options.seed;
  gAppFolder = options.folder;
  gPictureFolder = options.pictures;
  gDraw = options.draw;
  SeedRandom(options.seed);
}

void SysHeadlessEnd() {
  // gHeadless is cleared only after the resets and the cleared script, so they still run in
  // headless mode.
  ResetWindows();
  ResetEvents();
  ResetFiles();
  gScript = Script();
  gAppFolder.clear();
  gPictureFolder.clear();
  gDraw = true;
  gHeadless = false;
}

bool SysIsHeadless() {
  return gHeadless;
}

void SysHeadlessSetClock(uint64_t us) {
  gScript.clockUs = us;
}

void SysHeadlessAdvance(uint64_t us) {
  gScript.clockUs += us;
}

void SysHeadlessSetKey(int key, bool down) {
  if (key >= 0 && key < 128) gScript.keys[key] = down;
}

void SysHeadlessReleaseAllKeys() {
  for (bool& k : gScript.keys) k = false;
  // Clearing the key map does not end a held typed character's repeat; the repeat is stopped
  // separately.
  EventStopRepeat();
}

void SysHeadlessType(const char* chars) {
  // A null or empty string queues nothing; "ab" queues two pumps of one character each.
  for (const char* c = chars; c != nullptr && *c != '\0'; ++c)
    gScript.pumps.push_back({{*c, false}});
}

void SysHeadlessTypeInSamePump(const char* chars) {
  std::vector<Typed> pump;
  for (const char* c = chars; c != nullptr && *c != '\0'; ++c) pump.push_back({*c, false});
  // An empty string queues no pump, so it takes up no pump of its own.
  if (!pump.empty()) gScript.pumps.push_back(pump);
}

void SysHeadlessHoldChar(char c, bool down) {
  if (down) {
    gScript.pumps.push_back({{c, true}});
  } else {
    // The release is not queued: it acts at once and clears the held state only if c is the
    // character currently held.
    EventKeyUp(HeldId(c));
  }
}

void SysHeadlessSetMouse(int x, int y, bool button) {
  gScript.mouseX = x;
  gScript.mouseY = y;
  gScript.button = button;
}

void SysHeadlessRequestQuit() {
  gScript.quitPending = true;
}

void SysHeadlessSetHook(SysHeadlessHook hook, void* user) {
  gScript.hook = hook;
  gScript.user = user;
}

void SysHeadlessAnswerAlerts(const int* answers, int count) {
  for (int i = 0; i < count; ++i) gScript.answers.push_back(answers[i]);
}

int SysHeadlessAlertCount() {
  return static_cast<int>(gScript.alerts.size());
}

const SysAlertRecord& SysHeadlessAlert(int i) {
  // at() throws std::out_of_range for an index outside the log.
  return gScript.alerts.at(static_cast<size_t>(i));
}

void SysHeadlessClearAlerts() {
  gScript.alerts.clear();
}

struct SysHeadlessSnapshot::State {
  Script script;
  RandomState random;
  EventState events;
};

SysHeadlessSnapshot::SysHeadlessSnapshot() : state_(std::make_unique<State>()) {}
SysHeadlessSnapshot::~SysHeadlessSnapshot() = default;
// The copy gets its own State, so copies never share one; assignment copies into the State it
// already has.
SysHeadlessSnapshot::SysHeadlessSnapshot(const SysHeadlessSnapshot& other)
    : state_(std::make_unique<State>(*other.state_)) {}
SysHeadlessSnapshot& SysHeadlessSnapshot::operator=(const SysHeadlessSnapshot& other) {
  *state_ = *other.state_;
  return *this;
}

void SysHeadlessSave(SysHeadlessSnapshot& into) {
  // The alert log is moved out while the script is copied, so the snapshot never carries it, then
  // moved back.
  std::vector<SysAlertRecord> alerts = std::move(gScript.alerts);
  gScript.alerts.clear();
  into.state_->script = gScript;
  gScript.alerts = std::move(alerts);
  into.state_->random = SaveRandom();
  into.state_->events = SaveEvents();
}

// The hook and the alert log stay as they are: they belong to whoever runs
// the search, not to the game.
void SysHeadlessRestore(const SysHeadlessSnapshot& from) {
  // The hook, its user pointer and the log are kept aside and put back after the copy.
  const SysHeadlessHook hook = gScript.hook;
  void* const user = gScript.user;
  std::vector<SysAlertRecord> alerts = std::move(gScript.alerts);
  gScript = from.state_->script;
  gScript.hook = hook;
  gScript.user = user;
  gScript.alerts = std::move(alerts);
  RestoreRandom(from.state_->random);
  RestoreEvents(from.state_->events);
}

uint32_t SysHeadlessPixel(int x, int y) {
  return WindowPixel(x, y);
}
int SysHeadlessWindowWidth() {
  return WindowWidth();
}
int SysHeadlessWindowHeight() {
  return WindowHeight();
}
const char* SysHeadlessWindowTitle() {
  return WindowTitle();
}
bool SysHeadlessSavePng(const char* path) {
  return WindowSavePng(path);
}
int SysHeadlessFlushCount() {
  return FlushCount();
}
int SysHeadlessRenderCount() {
  return RenderCount();
}

bool SysHeadlessWritePng(const char* path, int w, int h, const uint32_t* argb) {
  return WritePng(path, w, h, argb);
}
