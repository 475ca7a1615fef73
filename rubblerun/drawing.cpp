// drawing.cpp -- the board on the screen: Pic puts one tile at one board cell
// through the camera, and the display pass redraws the whole play area every
// frame, committing each cell of the next board as it goes.
#include <algorithm>
#include <cmath>

#include "rubblerun/rubblerun.h"

float h3, h4;

// The picture origin last worked out, and the camera it was worked out for.
struct PicOriginCache {
  float h1, x;
  float h2, y;
};

namespace {

// A screen position: truncated toward zero to 16 bits. Far beyond them it
// stays at the limit, where the culling drops it.
int16_t Screen_Position(double v) {
  return static_cast<int16_t>(std::clamp(std::trunc(v), -32768.0, 32767.0));
}

float Pic_Origin_X(float camera_x) {
  return static_cast<float>(((kWindowWidth - static_cast<double>(camera_x)) - 344 - 235) +
                            static_cast<double>(camera_x) / 2.723404255319149);
}

float Pic_Origin_Y(float camera_y) {
  return static_cast<float>(((kWindowHeight - static_cast<double>(camera_y)) - 221 - 100) +
                            static_cast<double>(camera_y) / 3.52);
}

}  // namespace

// A pure function of the camera, so no game state: a snapshot need not keep it.
PicOriginCache Pic_Origin_Cache = {0, Pic_Origin_X(0), 0, Pic_Origin_Y(0)};

// The view pans by less than the camera moves: column 0 lies at
// 93 - (81/128) h1 and row 0 at 95 - (63/88) h2.
// The origin depends on the camera alone, so it is worked out again only when
// the camera has moved (a display pass places 880 cells through one camera).
void Pic(int16_t tile, int16_t x, int16_t y) {
  PicOriginCache& cache = Pic_Origin_Cache;
  if (h1 != cache.h1) cache.h1 = h1, cache.x = Pic_Origin_X(h1);
  if (h2 != cache.h2) cache.h2 = h2, cache.y = Pic_Origin_Y(h2);
  h3 = cache.x;
  h4 = cache.y;
  const int16_t sx = Screen_Position(static_cast<double>(h3) + 32.0 * x);
  const int16_t sy = Screen_Position(static_cast<double>(h4) + 32.0 * y);
  // A corner on the window's far edge is still drawn; the clip cuts it away.
  if (sx < 0 || sx > kWindowWidth || sy < 0 || sy > kWindowHeight) return;

  SysColor(7);
  if (tile == TILE_SPACE) {
    SysBox(sx, sy, sx + 32, sy + 32, 1);
    return;
  }
  const int picture = tile == TILE_MAGIC_DORMANT ? TILE_WALL : tile;
  // At its natural size; a number without a picture draws nothing.
  SysPicture(SysRect{sx, sy, sx, 32768}, picture);
}

// The frame round the play area was painted black when the title ended; the
// clip keeps this pass inside the play area.
void Display_Pass() {
  SysColor(7);
  SysBox(0, 0, kWindowWidth, kWindowHeight, 1);
  SysClip(kPlayArea);
  for (x_S = 0; x_S <= kBoardRight; ++x_S) {
    for (y_S = 0; y_S <= kBoardBottom; ++y_S) {
      Pic(b_SA(x_S, y_S), x_S, y_S);
      Commit_Board();
    }
  }
}

void Commit_Board() {
  a_SA(x_S, y_S) = b_SA(x_S, y_S);
  c_SA(x_S, y_S) = 0;
}
