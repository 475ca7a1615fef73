// board_shot.cpp -- built-in levels drawn by the game's own display pass and
// read back pixel by pixel from the headless window.
#include "board_shot.h"

#include <algorithm>

#include "platform/headless.h"

namespace {

// The play area holds 19 whole columns and 11 whole rows. These first
// columns and rows of a view cover the board; a cell is read from the last
// view that starts at or before it.
constexpr int kViewColumns[] = {0, 19, 21};
constexpr int kViewRows[] = {0, 11};

// The camera that puts cell (column, row)'s corner half a pixel past the
// play area's corner (32, 32), so every cell lands on whole pixels: Pic
// places a cell at 32 x + 93 - h1 + h1 / 2.7234, 32 y + 95 - h2 + h2 / 3.52.
void Aim_Camera(int column, int row) {
  h1_D = (32.0 * column + 93 - 32.5) / (1 - 1 / 2.7234);
  h2_D = (32.0 * row + 95 - 32.5) / (1 - 1 / 3.52);
}

// The built-in level in b_SA, as the table loader leaves it, with nothing
// left over from an earlier shot in the effect layers.
void Load(int level) {
  level_S = static_cast<int16_t>(level);
  Load_Data_Level();
  for (int x = 0; x < kLevelWidth; ++x)
    for (int y = 0; y < kLevelHeight; ++y) e_SA(x, y) = 0;
  // Elapsed times of 0 leave every display effect where it is.
  timerxq_D = timerxs_D = timerxu_D = timexaa_D = 0;
}

}  // namespace

void Begin_Board_Shots(const std::string& pictures) {
  if (SysIsHeadless()) SysHeadlessEnd();
  Empty_Picture_Caches();
  SysHeadlessOptions options;
  options.pictures = pictures;
  SysHeadlessBegin(options);
  Start_Up();
}

BoardShot Shoot_Board(int level) {
  Load(level);
  BoardShot shot;
  shot.rgb.assign(static_cast<size_t>(BoardShot::kWidth) * BoardShot::kHeight, 0);
  for (int vy = 0; vy < static_cast<int>(std::size(kViewRows)); ++vy) {
    for (int vx = 0; vx < static_cast<int>(std::size(kViewColumns)); ++vx) {
      const int column = kViewColumns[vx], row = kViewRows[vy];
      const int nextColumn =
          vx + 1 < static_cast<int>(std::size(kViewColumns)) ? kViewColumns[vx + 1] : kLevelWidth;
      const int nextRow =
          vy + 1 < static_cast<int>(std::size(kViewRows)) ? kViewRows[vy + 1] : kLevelHeight;
      Aim_Camera(column, row);
      Display_Pass();
      for (int y = 32 * row; y < 32 * nextRow; ++y) {
        for (int x = 32 * column; x < 32 * nextColumn; ++x) {
          shot.rgb[static_cast<size_t>(y) * BoardShot::kWidth + x] =
              SysHeadlessPixel(32 + x - 32 * column, 32 + y - 32 * row);
        }
      }
    }
  }
  for (int x = 0; x < kLevelWidth; ++x)
    for (int y = 0; y < kLevelHeight; ++y) shot.tile[x][y] = b_SA(x, y);
  return shot;
}

void Shoot_Window(int level) {
  Load(level);
  h1_D = 32.0 * xstart_S;
  h2_D = 32.0 * ystart_S;
  Display_Pass();
}
