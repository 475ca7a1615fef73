// events.cpp -- the event pump on SDL2, its one last-event record, the
// repeat of a held typed key, and the key, mouse and button states. Headless
// pumps feed the same record (headless.cpp).
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/internal.h"

uint8_t SysQuitRequested = 0;

using namespace sys;

namespace {

// ---------------------------------------------------------------------------
// Keys: the machine's key positions (SDL scancodes) under the games' virtual key
// codes of a US keyboard.
// ---------------------------------------------------------------------------

struct KeyRow {
  int code;
  SDL_Scancode scancode;
};

constexpr KeyRow kKeyRows[] = {
    // virtual code, the key at that place
    {0, SDL_SCANCODE_A},
    {1, SDL_SCANCODE_S},
    {2, SDL_SCANCODE_D},
    {3, SDL_SCANCODE_F},
    {4, SDL_SCANCODE_H},
    {5, SDL_SCANCODE_G},
    {6, SDL_SCANCODE_Z},
    {7, SDL_SCANCODE_X},
    {8, SDL_SCANCODE_C},
    {9, SDL_SCANCODE_V},
    {10, SDL_SCANCODE_NONUSBACKSLASH},
    {11, SDL_SCANCODE_B},
    {12, SDL_SCANCODE_Q},
    {13, SDL_SCANCODE_W},
    {14, SDL_SCANCODE_E},
    {15, SDL_SCANCODE_R},
    {16, SDL_SCANCODE_Y},
    {17, SDL_SCANCODE_T},
    {18, SDL_SCANCODE_1},
    {19, SDL_SCANCODE_2},
    {20, SDL_SCANCODE_3},
    {21, SDL_SCANCODE_4},
    {22, SDL_SCANCODE_6},
    {23, SDL_SCANCODE_5},
    {24, SDL_SCANCODE_EQUALS},
    {25, SDL_SCANCODE_9},
    {26, SDL_SCANCODE_7},
    {27, SDL_SCANCODE_MINUS},
    {28, SDL_SCANCODE_8},
    {29, SDL_SCANCODE_0},
    {30, SDL_SCANCODE_RIGHTBRACKET},
    {31, SDL_SCANCODE_O},
    {32, SDL_SCANCODE_U},
    {33, SDL_SCANCODE_LEFTBRACKET},
    {34, SDL_SCANCODE_I},
    {35, SDL_SCANCODE_P},
    {36, SDL_SCANCODE_RETURN},
    {37, SDL_SCANCODE_L},
    {38, SDL_SCANCODE_J},
    {39, SDL_SCANCODE_APOSTROPHE},
    {40, SDL_SCANCODE_K},
    {41, SDL_SCANCODE_SEMICOLON},
    {42, SDL_SCANCODE_BACKSLASH},
    {43, SDL_SCANCODE_COMMA},
    {44, SDL_SCANCODE_SLASH},
    {45, SDL_SCANCODE_N},
    {46, SDL_SCANCODE_M},
    {47, SDL_SCANCODE_PERIOD},
    {48, SDL_SCANCODE_TAB},
    {49, SDL_SCANCODE_SPACE},
    {50, SDL_SCANCODE_GRAVE},
    {51, SDL_SCANCODE_BACKSPACE},
    {53, SDL_SCANCODE_ESCAPE},
    {54, SDL_SCANCODE_RGUI},
    {55, SDL_SCANCODE_LGUI},
    {56, SDL_SCANCODE_LSHIFT},
    {57, SDL_SCANCODE_CAPSLOCK},
    {58, SDL_SCANCODE_LALT},
    {59, SDL_SCANCODE_LCTRL},
    {60, SDL_SCANCODE_RSHIFT},
    {61, SDL_SCANCODE_RALT},
    {62, SDL_SCANCODE_RCTRL},
    {65, SDL_SCANCODE_KP_PERIOD},
    {67, SDL_SCANCODE_KP_MULTIPLY},
    {69, SDL_SCANCODE_KP_PLUS},
    {71, SDL_SCANCODE_NUMLOCKCLEAR},
    {75, SDL_SCANCODE_KP_DIVIDE},
    {76, SDL_SCANCODE_KP_ENTER},
    {78, SDL_SCANCODE_KP_MINUS},
    {81, SDL_SCANCODE_KP_EQUALS},
    {82, SDL_SCANCODE_KP_0},
    {83, SDL_SCANCODE_KP_1},
    {84, SDL_SCANCODE_KP_2},
    {85, SDL_SCANCODE_KP_3},
    {86, SDL_SCANCODE_KP_4},
    {87, SDL_SCANCODE_KP_5},
    {88, SDL_SCANCODE_KP_6},
    {89, SDL_SCANCODE_KP_7},
    {91, SDL_SCANCODE_KP_8},
    {92, SDL_SCANCODE_KP_9},
    {96, SDL_SCANCODE_F5},
    {97, SDL_SCANCODE_F6},
    {98, SDL_SCANCODE_F7},
    {99, SDL_SCANCODE_F3},
    {100, SDL_SCANCODE_F8},
    {101, SDL_SCANCODE_F9},
    {103, SDL_SCANCODE_F11},
    {105, SDL_SCANCODE_F13},
    {107, SDL_SCANCODE_F14},
    {109, SDL_SCANCODE_F10},
    {111, SDL_SCANCODE_F12},
    {113, SDL_SCANCODE_F15},
    {114, SDL_SCANCODE_INSERT},
    {115, SDL_SCANCODE_HOME},
    {116, SDL_SCANCODE_PAGEUP},
    {117, SDL_SCANCODE_DELETE},
    {118, SDL_SCANCODE_F4},
    {119, SDL_SCANCODE_END},
    {120, SDL_SCANCODE_F2},
    {121, SDL_SCANCODE_PAGEDOWN},
    {122, SDL_SCANCODE_F1},
    {123, SDL_SCANCODE_LEFT},
    {124, SDL_SCANCODE_RIGHT},
    {125, SDL_SCANCODE_DOWN},
    {126, SDL_SCANCODE_UP},
};

struct CodeToScancode {
  SDL_Scancode of[128] = {};
};

constexpr CodeToScancode MakeCodeToScancode() {
  CodeToScancode t{};
  for (const KeyRow& row : kKeyRows) t.of[row.code] = row.scancode;
  return t;
}

constexpr CodeToScancode kCodeToScancode = MakeCodeToScancode();

// The characters a shifted key types on a US keyboard.
constexpr char kUnshifted[] = "`1234567890-=[]\\;',./";
constexpr char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";

// The character a key-down types; 0 for keys that type nothing.
char TypedChar(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_LEFT:
      return 28;
    case SDLK_RIGHT:
      return 29;
    case SDLK_UP:
      return 30;
    case SDLK_DOWN:
      return 31;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    default:
      break;
  }
  if (key.sym < 32 || key.sym > 126) return 0;
  char c = static_cast<char>(key.sym);
  const bool shift = (key.mod & KMOD_SHIFT) != 0;
  if (c >= 'a' && c <= 'z') {
    const bool caps = (key.mod & KMOD_CAPS) != 0;
    return shift != caps ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (shift) {
    const char* at = std::strchr(kUnshifted, c);
    if (at != nullptr) return kShifted[at - kUnshifted];
  }
  return c;
}

// ---------------------------------------------------------------------------
// Events: one record per pump, and the repeat of a held typed key.
// ---------------------------------------------------------------------------

struct Record {
  bool key = false;
  char ch = 0;
};

struct HeldKey {
  bool on = false;
  char ch = 0;
  int key = -1;
  uint64_t nextUs = 0;
};

constexpr int kDefaultThreshold = 30;  // half a second, as desktops usually start
constexpr int kRepeatTicks = 2;        // then about 30 characters a second
Record gRecord;
HeldKey gHeld;
int gThreshold = kDefaultThreshold;
bool gExposed = false;
uint64_t gLastKeyPumpUs = 0;

// Key-state reads come many times a frame; the machine's state is fetched
// at most once a millisecond.
void PumpForState() {
  const uint64_t now = NowUs();
  if (now - gLastKeyPumpUs < 1000 && now >= gLastKeyPumpUs) return;
  gLastKeyPumpUs = now;
  SDL_PumpEvents();
}

// SDL's own key repeats never reach the queue: the repeat is ours. Mouse
// motion never counts as an event and the position is read from the state,
// so it stays out too: during play nothing empties the queue, and motion
// would fill it.
int DropSystemRepeats(void*, SDL_Event* ev) {
  if (ev->type == SDL_MOUSEMOTION) return 0;
  return !(ev->type == SDL_KEYDOWN && ev->key.repeat != 0);
}

// Key-ups, mouse motion and most window events do not count as events of the
// record; typed keys, mouse buttons and the quit request do.
void Dispatch(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      EventQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          EventQuit();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          gExposed = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          EventStopRepeat();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN: {
      if (ev.key.repeat != 0) break;
      const char c = TypedChar(ev.key.keysym);
      if (c != 0) EventTypedKey(c, ev.key.keysym.scancode);
      break;
    }
    case SDL_KEYUP:
      EventKeyUp(ev.key.keysym.scancode);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      EventOther();
      break;
    default:
      break;
  }
}

// Waits for events until 2 ticks after the start; each wait lasts at most 2
// ticks, so a pump lasts 2 to 4 ticks.
void RealPump() {
  const uint64_t start = NowUs();
  PumpBegin();
  FlushIfDirty();
  do {
    const uint64_t now = NowUs();
    uint64_t waitUs = TicksToUs(2);
    if (gHeld.on) waitUs = gHeld.nextUs > now ? std::min(waitUs, gHeld.nextUs - now) : 0;
    SDL_Event ev;
    if (SDL_WaitEventTimeout(&ev, static_cast<int>((waitUs + 999) / 1000)) != 0) {
      Dispatch(ev);
      while (SDL_PollEvent(&ev) != 0) Dispatch(ev);
    }
    EventCheckRepeat(NowUs());
  } while (!TicksPassed(start, NowUs(), 2));
  if (gExposed) ShowWindowAgain();
  gExposed = false;
}

}  // namespace

void sys::StartEvents() {
  SDL_StopTextInput();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
  SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
  SDL_SetEventFilter(DropSystemRepeats, nullptr);
}

void sys::ResetEvents() {
  gRecord = Record();
  gHeld = HeldKey();
  gThreshold = kDefaultThreshold;
  gExposed = false;
  gLastKeyPumpUs = 0;
  SysQuitRequested = 0;
}

// ---------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------

EventState sys::SaveEvents() {
  return {gRecord.key,  gRecord.ch, gHeld.on,       gHeld.ch,        gHeld.key,
          gHeld.nextUs, gThreshold, gLastKeyPumpUs, SysQuitRequested};
}

void sys::RestoreEvents(const EventState& state) {
  gRecord = {state.recordKey, state.recordCh};
  gHeld = {state.heldOn, state.heldCh, state.heldKey, state.heldNextUs};
  gThreshold = state.threshold;
  gLastKeyPumpUs = state.lastKeyPumpUs;
  SysQuitRequested = state.quitRequested;
}

void sys::PumpBegin() {
  gRecord = Record();
}

void sys::EventTypedKey(char c, int heldKey) {
  gRecord = {true, c};
  if (heldKey < 0) {
    gHeld = HeldKey();
    return;
  }
  gHeld = {true, c, heldKey, NowUs() + TicksToUs(gThreshold)};
}

void sys::EventKeyUp(int heldKey) {
  if (gHeld.on && gHeld.key == heldKey) gHeld = HeldKey();
}

void sys::EventOther() {
  gRecord = Record();
}

void sys::EventQuit() {
  SysQuitRequested = 255;
  gRecord = Record();
}

void sys::EventCheckRepeat(uint64_t nowUs) {
  if (!gHeld.on || nowUs < gHeld.nextUs) return;
  gRecord = {true, gHeld.ch};
  gHeld.nextUs = nowUs + TicksToUs(kRepeatTicks);
}

void sys::EventStopRepeat() {
  gHeld = HeldKey();
}

void SysHandleEvents() {
  if (gHeadless) {
    HeadlessPump();
    return;
  }
  RealPump();
}

SysText SysInkey() {
  SysHandleEvents();
  if (!gRecord.key) return SysText();
  const char c = gRecord.ch;
  gRecord = Record();
  return SysText(&c, 1);
}

void SysDropWaitingInput() {
  gRecord = Record();
  gHeld = HeldKey();
  if (gHeadless) return;  // a script's typed keys are all still to come
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
  SDL_FlushEvents(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
}

bool SysEventAvail() {
  if (gHeadless) return HeadlessEventWaiting();
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// ---------------------------------------------------------------------------
// Keys and mouse
// ---------------------------------------------------------------------------

void SysGetKeys(uint8_t keyMap[16]) {
  std::memset(keyMap, 0, 16);
  if (gHeadless) {
    HeadlessCallHook();
    HeadlessKeyMap(keyMap);
    return;
  }
  PumpForState();
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  for (const KeyRow& row : kKeyRows) {
    if (state[row.scancode] != 0) {
      keyMap[row.code / 8] = static_cast<uint8_t>(keyMap[row.code / 8] | 1 << (row.code % 8));
    }
  }
}

bool SysKeyDown(int key) {
  if (gHeadless) {
    HeadlessCallHook();
    return HeadlessKeyDown(key);
  }
  if (key < 0 || key > 127 || kCodeToScancode.of[key] == SDL_SCANCODE_UNKNOWN) return false;
  PumpForState();
  return SDL_GetKeyboardState(nullptr)[kCodeToScancode.of[key]] != 0;
}

int SysMouse(int n) {
  if (gHeadless) return HeadlessMouse(n);
  PumpForState();
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  return n == 1 ? x : n == 2 ? y : 0;
}

bool SysButton() {
  if (gHeadless) return HeadlessButton();
  PumpForState();
  return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
}

int SysKeyThreshold() {
  return gThreshold;
}

void SysSetKeyThreshold(int ticks) {
  gThreshold = std::max(ticks, 1);
}
