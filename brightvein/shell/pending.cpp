// pending.cpp -- stand-ins for the parts of the shell not written yet, so the
// game builds and its frame loop runs meanwhile. Each group belongs to the
// file named above it; whoever writes that file moves the group there.
#include "brightvein/shell/shell.h"

// ---- display.cpp -----------------------------------------------------------
// Only the pass's closing bookkeeping, which the display gate and Refresh
// depend on.
void Display_Pass() {
  timerz_D = MyGetTime();
  first_painted_S = 1;
}

// ---- camera.cpp ------------------------------------------------------------
int16_t extrafive_S;

void Follow_Camera() {}

void Adapt_Frame_Rate() {}

// ---- level_file.cpp --------------------------------------------------------
void Load_Level() {}

// ---- drawing.cpp -----------------------------------------------------------
void Pic(int16_t, int16_t, int16_t) {}

void Spr(int16_t, int16_t, int16_t, int16_t, int16_t) {}

void Clip(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  SysClip(SysRect{left, top, right, bottom});
}

void Refresh() {
  if (first_painted_S == 0) return;
  Clip(32, 32, 640, 384);
  SysFlush();
}

// ---- editor.cpp ------------------------------------------------------------
void Run_Level_Editor() {}
