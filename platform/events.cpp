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
  SDL_Keycode usSym;  // what the key is on a US layout; 0: no such key there
};

constexpr KeyRow kKeyRows[] = {
    // virtual code, the key at that place, its US symbol
    {0, SDL_SCANCODE_A, 'a'},
    {1, SDL_SCANCODE_S, 's'},
    {2, SDL_SCANCODE_D, 'd'},
    {3, SDL_SCANCODE_F, 'f'},
    {4, SDL_SCANCODE_H, 'h'},
    {5, SDL_SCANCODE_G, 'g'},
    {6, SDL_SCANCODE_Z, 'z'},
    {7, SDL_SCANCODE_X, 'x'},
    {8, SDL_SCANCODE_C, 'c'},
    {9, SDL_SCANCODE_V, 'v'},
    {10, SDL_SCANCODE_NONUSBACKSLASH, 0},
    {11, SDL_SCANCODE_B, 'b'},
    {12, SDL_SCANCODE_Q, 'q'},
    {13, SDL_SCANCODE_W, 'w'},
    {14, SDL_SCANCODE_E, 'e'},
    {15, SDL_SCANCODE_R, 'r'},
    {16, SDL_SCANCODE_Y, 'y'},
    {17, SDL_SCANCODE_T, 't'},
    {18, SDL_SCANCODE_1, '1'},
    {19, SDL_SCANCODE_2, '2'},
    {20, SDL_SCANCODE_3, '3'},
    {21, SDL_SCANCODE_4, '4'},
    {22, SDL_SCANCODE_6, '6'},
    {23, SDL_SCANCODE_5, '5'},
    {24, SDL_SCANCODE_EQUALS, '='},
    {25, SDL_SCANCODE_9, '9'},
    {26, SDL_SCANCODE_7, '7'},
    {27, SDL_SCANCODE_MINUS, '-'},
    {28, SDL_SCANCODE_8, '8'},
    {29, SDL_SCANCODE_0, '0'},
    {30, SDL_SCANCODE_RIGHTBRACKET, ']'},
    {31, SDL_SCANCODE_O, 'o'},
    {32, SDL_SCANCODE_U, 'u'},
    {33, SDL_SCANCODE_LEFTBRACKET, '['},
    {34, SDL_SCANCODE_I, 'i'},
    {35, SDL_SCANCODE_P, 'p'},
    {36, SDL_SCANCODE_RETURN, SDLK_RETURN},
    {37, SDL_SCANCODE_L, 'l'},
    {38, SDL_SCANCODE_J, 'j'},
    {39, SDL_SCANCODE_APOSTROPHE, '\''},
    {40, SDL_SCANCODE_K, 'k'},
    {41, SDL_SCANCODE_SEMICOLON, ';'},
    {42, SDL_SCANCODE_BACKSLASH, '\\'},
    {43, SDL_SCANCODE_COMMA, ','},
    {44, SDL_SCANCODE_SLASH, '/'},
    {45, SDL_SCANCODE_N, 'n'},
    {46, SDL_SCANCODE_M, 'm'},
    {47, SDL_SCANCODE_PERIOD, '.'},
    {48, SDL_SCANCODE_TAB, SDLK_TAB},
    {49, SDL_SCANCODE_SPACE, ' '},
    {50, SDL_SCANCODE_GRAVE, '`'},
    {51, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
    {53, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {54, SDL_SCANCODE_RGUI, SDLK_RGUI},
    {55, SDL_SCANCODE_LGUI, SDLK_LGUI},
    {56, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
    {57, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK},
    {58, SDL_SCANCODE_LALT, SDLK_LALT},
    {59, SDL_SCANCODE_LCTRL, SDLK_LCTRL},
    {60, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT},
    {61, SDL_SCANCODE_RALT, SDLK_RALT},
    {62, SDL_SCANCODE_RCTRL, SDLK_RCTRL},
    {64, SDL_SCANCODE_F17, SDLK_F17},
    {65, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD},
    {67, SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY},
    {69, SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS},
    {71, SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR},
    {75, SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE},
    {76, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
    {78, SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS},
    {79, SDL_SCANCODE_F18, SDLK_F18},
    {80, SDL_SCANCODE_F19, SDLK_F19},
    {81, SDL_SCANCODE_KP_EQUALS, SDLK_KP_EQUALS},
    {82, SDL_SCANCODE_KP_0, SDLK_KP_0},
    {83, SDL_SCANCODE_KP_1, SDLK_KP_1},
    {84, SDL_SCANCODE_KP_2, SDLK_KP_2},
    {85, SDL_SCANCODE_KP_3, SDLK_KP_3},
    {86, SDL_SCANCODE_KP_4, SDLK_KP_4},
    {87, SDL_SCANCODE_KP_5, SDLK_KP_5},
    {88, SDL_SCANCODE_KP_6, SDLK_KP_6},
    {89, SDL_SCANCODE_KP_7, SDLK_KP_7},
    {90, SDL_SCANCODE_F20, SDLK_F20},
    {91, SDL_SCANCODE_KP_8, SDLK_KP_8},
    {92, SDL_SCANCODE_KP_9, SDLK_KP_9},
    {96, SDL_SCANCODE_F5, SDLK_F5},
    {97, SDL_SCANCODE_F6, SDLK_F6},
    {98, SDL_SCANCODE_F7, SDLK_F7},
    {99, SDL_SCANCODE_F3, SDLK_F3},
    {100, SDL_SCANCODE_F8, SDLK_F8},
    {101, SDL_SCANCODE_F9, SDLK_F9},
    {103, SDL_SCANCODE_F11, SDLK_F11},
    {105, SDL_SCANCODE_F13, SDLK_F13},
    {106, SDL_SCANCODE_F16, SDLK_F16},
    {107, SDL_SCANCODE_F14, SDLK_F14},
    {109, SDL_SCANCODE_F10, SDLK_F10},
    {111, SDL_SCANCODE_F12, SDLK_F12},
    {113, SDL_SCANCODE_F15, SDLK_F15},
    {114, SDL_SCANCODE_INSERT, SDLK_INSERT},
    {115, SDL_SCANCODE_HOME, SDLK_HOME},
    {116, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},
    {117, SDL_SCANCODE_DELETE, SDLK_DELETE},
    {118, SDL_SCANCODE_F4, SDLK_F4},
    {119, SDL_SCANCODE_END, SDLK_END},
    {120, SDL_SCANCODE_F2, SDLK_F2},
    {121, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN},
    {122, SDL_SCANCODE_F1, SDLK_F1},
    {123, SDL_SCANCODE_LEFT, SDLK_LEFT},
    {124, SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {125, SDL_SCANCODE_DOWN, SDLK_DOWN},
    {126, SDL_SCANCODE_UP, SDLK_UP},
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

struct SymChar {
  SDL_Keycode sym;
  char ch;
};
// The keys that are no printable character and still type one, in the
// control codes a desktop keyboard sends; the keypad types its labels.
// Function keys type 16 and characters beyond ASCII 26 (below); modifiers
// alone type nothing.
// clang-format off
constexpr SymChar kKeyChars[] = {
    // key               character
    {SDLK_LEFT,          28},
    {SDLK_RIGHT,         29},
    {SDLK_UP,            30},
    {SDLK_DOWN,          31},
    {SDLK_RETURN,        13},
    {SDLK_KP_ENTER,      13},
    {SDLK_ESCAPE,        27},
    {SDLK_BACKSPACE,     8},
    {SDLK_TAB,           9},
    {SDLK_HOME,          1},
    {SDLK_END,           4},
    {SDLK_HELP,          5},
    {SDLK_INSERT,        5},
    {SDLK_PAGEUP,        11},
    {SDLK_PAGEDOWN,      12},
    {SDLK_DELETE,        127},
    {SDLK_KP_0,          '0'},
    {SDLK_KP_1,          '1'},
    {SDLK_KP_2,          '2'},
    {SDLK_KP_3,          '3'},
    {SDLK_KP_4,          '4'},
    {SDLK_KP_5,          '5'},
    {SDLK_KP_6,          '6'},
    {SDLK_KP_7,          '7'},
    {SDLK_KP_8,          '8'},
    {SDLK_KP_9,          '9'},
    {SDLK_KP_PERIOD,     '.'},
    {SDLK_KP_COMMA,      ','},
    {SDLK_KP_PLUS,       '+'},
    {SDLK_KP_MINUS,      '-'},
    {SDLK_KP_MULTIPLY,   '*'},
    {SDLK_KP_DIVIDE,     '/'},
    {SDLK_KP_EQUALS,     '='},
};
// clang-format on
constexpr char kFunctionKeyChar = 16;
// A printable character beyond ASCII (ö, ß, any Cyrillic letter) types ASCII
// SUB: it leaves a title that waits for any key, and no menu row or game key
// reads it.
constexpr char kOtherCharacterChar = 26;

// The video layer gives a key that types a character that character's code
// point as its symbol, and any other key its scancode under a mask.
bool PrintableBeyondAscii(SDL_Keycode sym) {
  if ((sym & SDLK_SCANCODE_MASK) != 0 || sym < 0xA0 || sym > 0x10FFFF) return false;
  const bool surrogate = sym >= 0xD800 && sym <= 0xDFFF;
  const bool noncharacter = (sym >= 0xFDD0 && sym <= 0xFDEF) || (sym & 0xFFFE) == 0xFFFE;
  return !surrogate && !noncharacter;
}

// The character a key-down types; 0 for keys that type nothing.
char TypedChar(SDL_Keycode sym, bool shift, bool caps) {
  for (const SymChar& row : kKeyChars) {
    if (row.sym == sym) return row.ch;
  }
  if ((sym >= SDLK_F1 && sym <= SDLK_F12) || (sym >= SDLK_F13 && sym <= SDLK_F24)) {
    return kFunctionKeyChar;
  }
  if (PrintableBeyondAscii(sym)) return kOtherCharacterChar;
  if (sym < 32 || sym > 126) return 0;
  char c = static_cast<char>(sym);
  if (c >= 'a' && c <= 'z') return shift != caps ? static_cast<char>(c - 'a' + 'A') : c;
  if (shift) {
    const char* at = std::strchr(kUnshifted, c);
    if (at != nullptr) return kShifted[at - kUnshifted];
  }
  return c;
}

const KeyRow* RowOf(int code) {
  for (const KeyRow& row : kKeyRows) {
    if (row.code == code) return &row;
  }
  return nullptr;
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
      const SDL_Keysym& key = ev.key.keysym;
      const char c = TypedChar(key.sym, (key.mod & KMOD_SHIFT) != 0, (key.mod & KMOD_CAPS) != 0);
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

// Handles events as they come until 2 ticks after the start. Each wait lasts
// only for what is left of the 2 ticks (and until a held key's next repeat),
// so an event late in the pump does not make it longer.
void RealPump() {
  const uint64_t start = NowUs();
  const uint64_t end = start + TicksToUs(2);
  PumpBegin();
  FlushIfDirty();
  do {
    const uint64_t now = NowUs();
    uint64_t waitUs = end > now ? end - now : 0;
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

// ---------------------------------------------------------------------------
// Hooks for tests and benchmarks
// ---------------------------------------------------------------------------

char sys::TypedCharAt(int key, bool shift, bool caps) {
  const KeyRow* row = RowOf(key);
  return row != nullptr ? TypedChar(row->usSym, shift, caps) : 0;
}

char sys::TypedCharNamed(const char* name, bool shift, bool caps) {
  return TypedChar(SDL_GetKeyFromName(name), shift, caps);
}

bool sys::StartEventsOffscreen() {
  static bool started = false;
  if (started) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  StartEvents();
  started = true;
  return true;
}

void sys::PushKeyEvent(int key, bool down) {
  const KeyRow* row = RowOf(key);
  if (row == nullptr) return;
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.timestamp = SDL_GetTicks();
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.scancode = row->scancode;
  ev.key.keysym.sym = row->usSym;
  SDL_PushEvent(&ev);
}
