// keyboard.cpp -- the keys during play: read once per pass as held keys, not
// typed characters, and turned into at most one move or dig, or into one of
// the game's commands (freeze, pause, restart, level keys, menu, display rate).
#include "brightvein/shell/shell.h"

int16_t pause_mode_S;
int16_t joker_S;

// The whole key map is read afresh at every call.
int IKD(int k) {
  if (k < 0 || k > 127) return 0;
  uint8_t keys[16];
  SysGetKeys(keys);
  return (keys[k / 8] >> (k % 8) & 1) != 0 ? -1 : 0;
}

namespace {

bool Room_Left() {
  return typ_x_S > 1;
}
// The right bound lets a move or a dig from column 38 reach the frame at 39.
bool Room_Right() {
  return typ_x_S < 39;
}
bool Room_Up() {
  return typ_y_S > 1;
}
bool Room_Down() {
  return typ_y_S < 20;
}

// One row of the action table: its keys, its bound on the player cell, and
// what runs. A row whose bound fails lets the next rows try.
struct KeyAction {
  int arrow;
  bool control;  // left Control held too: dig instead of move
  bool (*bound)();
  void (*action)();
};
// clang-format off
constexpr KeyAction kKeyActions[] = {
    // arrow      control  bound       action
    {kKeyLeft,  true,  Room_Left,  Dig_Left},
    {kKeyRight, true,  Room_Right, Dig_Right},
    {kKeyUp,    true,  Room_Up,    Dig_Up},
    {kKeyDown,  true,  Room_Down,  Dig_Down},
    {kKeyLeft,  false, Room_Left,  Move_Left},
    {kKeyRight, false, Room_Right, Move_Right},
    {kKeyUp,    false, Room_Up,    Move_Up},
    {kKeyDown,  false, Room_Down,  Move_Down},
};
// clang-format on

// A level key leaves the player out until the frame loop has loaded the level
// it asks for, and starts the display rate afresh.
void Ask_For_Level() {
  Meise_S = 0;
  Daimonds_S = 0;
  abort_S = 1;
  waitz_D = 60;
  timeff_D = MyGetTime();
}

}  // namespace

RuleProc Key_Action() {
  for (const KeyAction& row : kKeyActions) {
    if (IKD(row.arrow) == 0) continue;
    if (row.control && IKD(kKeyLeftControl) == 0) continue;
    if (row.bound()) return row.action;
  }
  return nullptr;
}

void Keytest() {
  if (Meise_S <= 99) {
    catd_S = 0;
    return;
  }
  // Held with left Shift, P toggles the freeze again after every sleep.
  if (IKD(kKeyP) != 0 && IKD(kKeyLeftShift) != 0) {
    pause_mode_S = pause_mode_S == 0 ? 1 : 0;
    SysDelay(100);
    return;
  }
  if (IKD(kKeyP) != 0) Do_Pause();
  if (pause_mode_S == 1) return;
  if (RuleProc action = Key_Action()) {
    action();
    return;
  }

  if (SysKeyDown(kKeyR)) {
    Meise_S = 0;
    Daimonds_S = 0;
    Board_Again();
  }
  // No level lies past the last one, as none lies before the first.
  if (SysKeyDown(kKeyRightBracket) && level_S < kLevelCount) {
    ++level_S;
    Ask_For_Level();
  } else if (SysKeyDown(kKeySlash) && level_S > 1) {
    --level_S;
    Ask_For_Level();
  } else if (SysKeyDown(kKeyJ) && joker_S < 3 && level_S < kLevelCount) {
    ++level_S;
    ++joker_S;
    Ask_For_Level();
  } else {
    if (SysKeyDown(kKeyEsc)) b_str = "abbruch";
    if (SysKeyDown(kKeyF)) waitz_D = 60;
  }
}

// The rule clocks run on through the pause: whatever fell due acts in the
// next pass.
void Do_Pause() {
  SysDelay(1000);
  do {
    a_str = SysInkey();
  } while (a_str != " ");
  timeee_D = MyGetTime();
}
