// events_test.cpp -- pumps and their last-event record, typed characters and
// their repeat, the quit request, the key map, the mouse and the hook.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/internal.h"

namespace {

std::string Str(const SysText& t) {
  return std::string(t.c_str(), static_cast<size_t>(t.size()));
}

class EventsTest : public HeadlessTest {
 protected:
  // What SysInkey gives in each of n pumps.
  std::vector<std::string> Inkeys(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(Str(SysInkey()));
    return v;
  }
};

TEST_F(EventsTest, APumpLastsTwoTicks) {
  SysHeadlessSetClock(1000000);
  SysHandleEvents();
  EXPECT_EQ(SysMicroseconds(), 1033334u);
  SysInkey();
  EXPECT_EQ(SysMicroseconds(), 1066668u);
  EXPECT_EQ(SysTicks(), 64u);
}

TEST_F(EventsTest, TypedCharactersArriveOnePerPump) {
  SysHeadlessType("ab\x1c\r");
  EXPECT_EQ(Inkeys(5), (std::vector<std::string>{"a", "b", "\x1c", "\r", ""}));
}

TEST_F(EventsTest, OnlyThePumpsLastEventCounts) {
  SysHeadlessTypeInSamePump("xyz");
  SysHeadlessType("q");
  EXPECT_EQ(Inkeys(3), (std::vector<std::string>{"z", "q", ""}));
}

TEST_F(EventsTest, HandleEventsTakesTheEventSoInkeyMissesIt) {
  SysHeadlessType("ab");
  SysHandleEvents();
  EXPECT_EQ(Inkeys(2), (std::vector<std::string>{"b", ""}));
}

TEST_F(EventsTest, QuitRequestIsSeenOnlyWhileEventsArePumped) {
  SysHeadlessRequestQuit();
  EXPECT_EQ(SysQuitRequested, 0);
  EXPECT_TRUE(SysEventAvail());  // a look does not act on it
  EXPECT_EQ(SysQuitRequested, 0);
  uint8_t keys[16];
  SysGetKeys(keys);
  EXPECT_EQ(SysQuitRequested, 0);
  EXPECT_EQ(Str(SysInkey()), "");
  EXPECT_EQ(SysQuitRequested, 255);
  EXPECT_FALSE(SysEventAvail());
}

TEST_F(EventsTest, QuitRequestComesBeforeTheCharactersOfItsPump) {
  SysHeadlessType("k");
  SysHeadlessRequestQuit();
  EXPECT_EQ(Str(SysInkey()), "k");
  EXPECT_EQ(SysQuitRequested, 255);
}

TEST_F(EventsTest, EventAvailOnlyLooks) {
  EXPECT_FALSE(SysEventAvail());
  SysHeadlessType("s");
  EXPECT_TRUE(SysEventAvail());
  EXPECT_TRUE(SysEventAvail());
  EXPECT_EQ(Str(SysInkey()), "s");
  EXPECT_FALSE(SysEventAvail());
}

TEST_F(EventsTest, KeyMapHasBitKMod8OfByteKDiv8) {
  struct Case {
    int key, byte, bit;
  } cases[] = {
      {kKeyA, 0, 0},
      {kKeyF, 0, 3},
      {kKeyR, 1, 7},
      {kKeyRightBracket, 3, 6},
      {kKeyP, 4, 3},
      {kKeySlash, 5, 4},
      {kKeyEsc, 6, 5},
      {kKeyLeftShift, 7, 0},
      {kKeyLeftControl, 7, 3},
      {kKeyRightShift, 7, 4},
      {kKeyRightControl, 7, 6},
      {kKeyLeft, 15, 3},
      {kKeyRight, 15, 4},
      {kKeyDown, 15, 5},
      {kKeyUp, 15, 6},
      {127, 15, 7},
  };
  for (const Case& c : cases) {
    SysHeadlessReleaseAllKeys();
    SysHeadlessSetKey(c.key, true);
    uint8_t keys[16];
    SysGetKeys(keys);
    for (int b = 0; b < 16; ++b) {
      EXPECT_EQ(keys[b], b == c.byte ? 1 << c.bit : 0) << "key " << c.key << " byte " << b;
    }
    EXPECT_TRUE(SysKeyDown(c.key)) << c.key;
  }
  SysHeadlessSetKey(kKeyLeftShift, true);
  EXPECT_FALSE(SysKeyDown(kKeyRightShift));  // left and right are told apart
  SysHeadlessReleaseAllKeys();
  EXPECT_FALSE(SysKeyDown(kKeyLeftShift));
  for (int k : {-1, 128, 1000}) {
    SysHeadlessSetKey(k, true);
    EXPECT_FALSE(SysKeyDown(k)) << k;
  }
}

// What a key-down types, key by key (virtual codes of a US keyboard).
TEST(TypedCharTest, EveryKeyThatTypesGivesItsCharacterAndModifiersNone) {
  struct Case {
    int key;
    const char* name;
    char plain;    // no modifier
    char shifted;  // with Shift
  };
  // clang-format off
  const Case cases[] = {
      // key  name            plain   shifted
      {0,   "A",              'a',    'A'},
      {18,  "1",              '1',    '!'},
      {44,  "/",              '/',    '?'},
      {49,  "space",          ' ',    ' '},
      {123, "left",           28,     28},
      {124, "right",          29,     29},
      {126, "up",             30,     30},
      {125, "down",           31,     31},
      {36,  "Return",         13,     13},
      {76,  "keypad Enter",   13,     13},
      {53,  "Esc",            27,     27},
      {51,  "Backspace",      8,      8},
      {48,  "Tab",            9,      9},
      {115, "Home",           1,      1},
      {119, "End",            4,      4},
      {114, "Insert",         5,      5},
      {116, "Page Up",        11,     11},
      {121, "Page Down",      12,     12},
      {117, "forward Delete", 127,    127},
      {122, "F1",             16,     16},
      {120, "F2",             16,     16},
      {99,  "F3",             16,     16},
      {118, "F4",             16,     16},
      {96,  "F5",             16,     16},
      {97,  "F6",             16,     16},
      {98,  "F7",             16,     16},
      {100, "F8",             16,     16},
      {101, "F9",             16,     16},
      {109, "F10",            16,     16},
      {103, "F11",            16,     16},
      {111, "F12",            16,     16},
      {105, "F13",            16,     16},
      {107, "F14",            16,     16},
      {113, "F15",            16,     16},
      {106, "F16",            16,     16},
      {64,  "F17",            16,     16},
      {79,  "F18",            16,     16},
      {80,  "F19",            16,     16},
      {90,  "F20",            16,     16},
      {82,  "keypad 0",       '0',    '0'},
      {87,  "keypad 5",       '5',    '5'},
      {92,  "keypad 9",       '9',    '9'},
      {65,  "keypad .",       '.',    '.'},
      {67,  "keypad *",       '*',    '*'},
      {69,  "keypad +",       '+',    '+'},
      {75,  "keypad /",       '/',    '/'},
      {78,  "keypad -",       '-',    '-'},
      {81,  "keypad =",       '=',    '='},
      {56,  "left Shift",     0,      0},
      {60,  "right Shift",    0,      0},
      {59,  "left Control",   0,      0},
      {62,  "right Control",  0,      0},
      {58,  "left Alt",       0,      0},
      {61,  "right Alt",      0,      0},
      {55,  "left GUI",       0,      0},
      {54,  "right GUI",      0,      0},
      {57,  "Caps Lock",      0,      0},
      {71,  "Num Lock",       0,      0},
      {52,  "no key",         0,      0},
      {-1,  "out of range",   0,      0},
      {128, "out of range",   0,      0},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(int{sys::TypedCharAt(c.key, false, false)}, int{c.plain}) << c.name;
    EXPECT_EQ(int{sys::TypedCharAt(c.key, true, false)}, int{c.shifted}) << c.name << " shifted";
  }
  // Caps Lock turns letters only, and Shift turns them back.
  EXPECT_EQ(sys::TypedCharAt(0, false, true), 'A');
  EXPECT_EQ(sys::TypedCharAt(0, true, true), 'a');
  EXPECT_EQ(sys::TypedCharAt(18, false, true), '1');
  EXPECT_EQ(sys::TypedCharAt(96, false, true), 16);
}

// A key that another layout gives a character beyond ASCII types one code,
// whatever the modifiers; keys with no character type nothing on any layout.
TEST(TypedCharTest, EveryPrintableCharacterOfAnyScriptTypesAndOtherKeysNothing) {
  struct Case {
    const char* symbol;  // as the video layer names the key's symbol
    char typed;
  };
  // clang-format off
  const Case cases[] = {
      // symbol                  typed
      {"ö",                      26},
      {"ä",                      26},
      {"ß",                      26},
      {"é",                      26},
      {"ф",                      26},  // Cyrillic
      {"Ж",                      26},
      {"λ",                      26},  // Greek
      {"€",                      26},
      {"あ",                      26},  // Japanese
      {"\xC2\xA0",               26},  // no-break space, the first beyond the controls
      {"\xF4\x8F\xBF\xBD",       26},  // the last code point that is a character
      {"\xC2\x85",               0},   // a control character
      {"\xEF\xBF\xBF",           0},   // no character at all
      {"PrintScreen",            0},
      {"Pause",                  0},
      {"ScrollLock",             0},
      {"Menu",                   0},
      {"Application",            0},
      {"AudioPlay",              0},
      {"VolumeUp",               0},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (bool shift : {false, true}) {
      for (bool caps : {false, true}) {
        EXPECT_EQ(int{sys::TypedCharNamed(c.symbol, shift, caps)}, int{c.typed})
            << c.symbol << (shift ? " shifted" : "") << (caps ? " with Caps Lock" : "");
      }
    }
  }
}

// The real pump on SDL's invisible driver, with key events put into its
// queue as the machine sends them: each pump gives the character of its last
// typing key. Runs in a child, which an alarm ends should it ever hang.
void RealPumpsGiveTheCharactersOfTheirLastKeys() {
  alarm(20);
  SysHeadlessEnd();
  if (!sys::StartEventsOffscreen()) {
    std::fprintf(stderr, "the video layer did not start\n");
    std::exit(3);
  }
  struct Case {
    std::vector<int> keys;  // pressed and released in this order within one pump
    std::string want;
  };
  const Case cases[] = {
      {{96}, "\x10"},       // F5
      {{117}, "\x7f"},      // forward Delete
      {{115}, "\x01"},      // Home
      {{87}, "5"},          // keypad 5
      {{0}, "a"},           // A, no Shift
      {{124}, "\x1d"},      // right arrow
      {{56}, ""},           // Shift alone
      {{124, 96}, "\x10"},  // an arrow followed by F5 in one pump: F5
      {{96, 124}, "\x1d"},  // and the other way round
      {{124, 56}, "\x1d"},  // a modifier is no event of the record
  };
  int failures = 0;
  for (const Case& c : cases) {
    for (int key : c.keys) {
      sys::PushKeyEvent(key, true);
      sys::PushKeyEvent(key, false);
    }
    const std::string got = Str(SysInkey());
    if (got != c.want) {
      std::fprintf(stderr, "keys starting with %d: got %s\n", c.keys[0],
                   testing::PrintToString(got).c_str());
      ++failures;
    }
  }
  std::exit(failures == 0 ? 0 : 1);
}

TEST(RealEventsDeathTest, PumpsGiveTheCharactersOfTheirLastKeys) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RealPumpsGiveTheCharactersOfTheirLastKeys(), ::testing::ExitedWithCode(0), "");
}

TEST_F(EventsTest, HeldKeyRepeatsAfterTheThreshold) {
  SysSetKeyThreshold(8);
  EXPECT_EQ(SysKeyThreshold(), 8);
  SysHeadlessHoldChar('\x1d', true);
  // Pumps of 2 ticks: pressed in the first, due 8 ticks later, then every pump.
  EXPECT_EQ(Inkeys(6), (std::vector<std::string>{"\x1d", "", "", "\x1d", "\x1d", "\x1d"}));
  SysHeadlessHoldChar('\x1d', false);
  EXPECT_EQ(Inkeys(3), (std::vector<std::string>{"", "", ""}));
}

TEST_F(EventsTest, ThresholdCountsFromThePressAndOnlyTheLastKeyRepeats) {
  SysSetKeyThreshold(20);
  SysHeadlessHoldChar('a', true);
  SysHeadlessHoldChar('b', true);
  std::vector<std::string> got = Inkeys(11);
  EXPECT_EQ(got[0], "a");
  EXPECT_EQ(got[1], "b");
  for (int i = 2; i < 10; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], "") << i;
  EXPECT_EQ(got[10], "b");          // the pump that ends 20 ticks after b's press
  SysHeadlessHoldChar('a', false);  // releasing another key stops nothing
  EXPECT_EQ(Str(SysInkey()), "b");
  SysHeadlessReleaseAllKeys();
  EXPECT_EQ(Str(SysInkey()), "");
}

TEST_F(EventsTest, ThresholdHasAUsualDefaultAndStaysPositive) {
  EXPECT_GE(SysKeyThreshold(), 10);
  EXPECT_LE(SysKeyThreshold(), 60);
  SysSetKeyThreshold(0);
  EXPECT_EQ(SysKeyThreshold(), 1);
}

TEST_F(EventsTest, DroppingWaitingInputStopsARepeatAndKeepsAQuitRequest) {
  SysSetKeyThreshold(2);
  SysHeadlessHoldChar('\x1b', true);
  EXPECT_EQ(Inkeys(3), (std::vector<std::string>{"\x1b", "\x1b", "\x1b"}));
  SysHeadlessRequestQuit();
  SysDropWaitingInput();
  EXPECT_EQ(Inkeys(3), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(SysQuitRequested, 255);
}

TEST_F(EventsTest, TypedKeysDoNotRepeat) {
  SysSetKeyThreshold(1);
  SysHeadlessType("w");
  EXPECT_EQ(Inkeys(3), (std::vector<std::string>{"w", "", ""}));
}

TEST_F(EventsTest, MouseFromTheScript) {
  SysHeadlessSetMouse(100, 200, true);
  EXPECT_EQ(SysMouse(1), 100);
  EXPECT_EQ(SysMouse(2), 200);
  EXPECT_TRUE(SysButton());
  SysHeadlessSetMouse(-3, 5000, false);
  EXPECT_EQ(SysMouse(1), -3);
  EXPECT_EQ(SysMouse(2), 5000);
  EXPECT_FALSE(SysButton());
}

struct HookLog {
  int calls = 0;
  int stopAfter = -1;
};

void CountAndMaybeStop(void* user) {
  auto* log = static_cast<HookLog*>(user);
  ++log->calls;
  if (log->calls == log->stopAfter) throw SysProgramEnd{42};
  if (log->calls == 2) SysHeadlessSetKey(kKeyP, true);
}

TEST_F(EventsTest, HookRunsBeforeEveryPumpAndKeyRead) {
  HookLog log;
  SysHeadlessSetHook(CountAndMaybeStop, &log);
  SysHandleEvents();
  EXPECT_EQ(log.calls, 1);
  EXPECT_TRUE(SysKeyDown(kKeyP));  // the hook set it before the read
  uint8_t keys[16];
  SysGetKeys(keys);
  SysInkey();
  EXPECT_EQ(log.calls, 4);
  SysMouse(1);
  SysButton();
  SysEventAvail();
  EXPECT_EQ(log.calls, 4);
  log.stopAfter = 5;
  EXPECT_EQ(EndStatus([] { SysKeyDown(kKeyLeft); }), 42);
}

TEST_F(EventsTest, BeginForgetsTheScript) {
  SysHeadlessType("abc");
  SysHeadlessSetKey(kKeyUp, true);
  SysHeadlessRequestQuit();
  SysHandleEvents();
  ASSERT_EQ(SysQuitRequested, 255);
  SysSetKeyThreshold(3);
  Begin(SysHeadlessOptions());
  EXPECT_EQ(SysQuitRequested, 0);
  EXPECT_FALSE(SysKeyDown(kKeyUp));
  EXPECT_FALSE(SysEventAvail());
  EXPECT_EQ(Str(SysInkey()), "");
  EXPECT_NE(SysKeyThreshold(), 3);
  EXPECT_EQ(SysMicroseconds(), 1000000u + 33334u);
}

}  // namespace
