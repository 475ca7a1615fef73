// menu.cpp -- the title picture, shown until a key is typed, and the
// three-item menu: the level editor, the built-in levels, the level file.
#include "brightvein/shell/shell.h"

int16_t wahl_S;
int16_t menue_S;

namespace {

// Typed characters the menu knows.
constexpr char kCharReturn = 13;
constexpr char kCharEsc = 27;
constexpr char kCharUp = 30;
constexpr char kCharDown = 31;

bool Typed(char c) {
  return a_str.size() == 1 && a_str[0] == static_cast<unsigned char>(c);
}

// The cursor rows, tested one after another: a move empties the typed
// character, so one arrow moves the cursor by one item. No wrap-around.
struct CursorMove {
  char key;
  int16_t from;
  int16_t to;
};
// clang-format off
constexpr CursorMove kCursorMoves[] = {
    // key        from  to
    {kCharUp,   2,    1},
    {kCharUp,   1,    0},
    {kCharDown, 0,    1},
    {kCharDown, 1,    2},
};
// clang-format on

void Draw_Menu() {
  Spr(PIC_MENU, 32, 32, 608, 352);
  Spr(TILE_STEEL, 264, static_cast<int16_t>(154 + 36 * wahl_S), 32, 32);
}

// Each new entry, after the title and after a game, starts on the first item.
void Enter_Menu() {
  wahl_S = 0;
  Clip(0, 0, 672, 416);
  SysCls();
}

}  // namespace

// A quit request is not looked at here: it waits for the menu's first pass.
void Show_Title_Screen() {
  Spr(PIC_TITLE, 32, 32, 608, 352);
  while (SysInkey().empty()) {
  }
}

void Run_Menu() {
  Enter_Menu();
  for (;;) {
    Draw_Menu();
    a_str = SysInkey();

    if (Typed(kCharReturn) && wahl_S == 0 && menue_S == 0) Run_Level_Editor();
    // The editor never comes back, so a game can always be chosen.
    if (Typed(kCharReturn) && (wahl_S == 1 || wahl_S == 2) && menue_S != 1) {
      menue_S = 2;
      Start_Game();  // returns when Esc asks for the menu
      Enter_Menu();
      continue;
    }
    for (const CursorMove& move : kCursorMoves) {
      if (Typed(move.key) && wahl_S == move.from) {
        wahl_S = move.to;
        a_str = "";
      }
    }
    if (Typed(kCharEsc)) return;

    if (SysQuitRequested == 255) Quit();
  }
}
