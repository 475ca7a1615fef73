// board_shot.h -- a built-in Brightvein level as its display pass draws it at
// the level's start, read back from the headless window: the whole board
// stitched from several camera positions, or the window as a player sees it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brightvein/shell/shell.h"

// The whole board of a level: 40 x 22 cells of 32 x 32 pixels.
struct BoardShot {
  static constexpr int kWidth = 32 * kLevelWidth;
  static constexpr int kHeight = 32 * kLevelHeight;
  std::vector<uint32_t> rgb;                // 0xRRGGBB, row by row
  int16_t tile[kLevelWidth][kLevelHeight];  // b_SA as the pass drew it
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * kWidth + x]; }
};

// The headless platform with the picture folder, the game window and the
// level table: what the shots below need. Ends any headless run before it.
void Begin_Board_Shots(const std::string& pictures);

// Loads built-in level `level` (1..13) with the table loader and draws it as
// the display pass does, every effect standing still (no sparkle, wobble,
// pulse or squash steps).
BoardShot Shoot_Board(int level);

// Loads the level and draws one display pass with the camera settled on the
// start cell; the window (672 x 416) is left as a player would see it.
void Shoot_Window(int level);
