// pending.cpp -- stand-ins for the parts of the shell not written yet, so the
// game builds and its frame loop runs meanwhile. Each group belongs to the
// file named above it; whoever writes that file moves the group there.
#include "brightvein/shell/shell.h"

// ---- keyboard.cpp ----------------------------------------------------------
int16_t pause_mode_S;
int16_t joker_S;

void Keytest() {}

// ---- level_file.cpp --------------------------------------------------------
void Load_Level() {}

// ---- menu.cpp --------------------------------------------------------------
int16_t wahl_S;
int16_t menue_S;

void Show_Title_Screen() {}

// Straight into a game of the built-in levels.
void Run_Menu() {
  wahl_S = 1;
  menue_S = 2;
  Start_Game();
}

// ---- editor.cpp ------------------------------------------------------------
void Run_Level_Editor() {}
