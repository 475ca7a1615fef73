// followers_bubbles.cpp -- followers that chase the player and bubbles that
// rise and burst. Neither harms the player.
#include <cstdint>

#include "brightvein/rules/rules.h"

namespace {

// Bursts on a draw of 1 in this many steps, an explosion that does not spread.
constexpr int kBubbleBurstOdds = 500;
constexpr int kBubbleSideOdds = 10;
// n_SA of a bubble's burst: the explosion rule does not spread it.
constexpr int16_t kNoSpreadMark = 150;

struct Offset {
  int dx;
  int dy;
};

// The follower's own numbering of its draw: 1 right, 2 left, 3 down, 4 up.
constexpr Offset kFollowerDraw[] = {
    // draw  offset
    /* 1 */ {+1, 0},
    /* 2 */ {-1, 0},
    /* 3 */ {0, +1},
    /* 4 */ {0, -1},
};

bool Free(int x, int y) {
  return c_SA(x, y) == 0;
}

void Bubble_Move(int x, int y, int nx, int ny) {
  b_SA(x, y) = TILE_SPACE;
  b_SA(nx, ny) = TILE_BUBBLE;
  c_SA(x, y) = 1;
  c_SA(nx, ny) = 1;
  e_SA(nx, ny) = 1;
}

}  // namespace

// The new phase goes into the current board at once, so a move in the same
// call carries it.
void Follower() {
  const int x = x_S;
  const int y = y_S;

  if (timexaa_D >= 1 / waiaa_D) {
    timeaa_D = MyGetTime();
    int16_t next = static_cast<int16_t>(a_SA(x, y) + 1);
    if (next > TILE_FOLLOWER_LAST) next = TILE_FOLLOWER;
    a_SA(x, y) = next;
    b_SA(x, y) = a_SA(x, y);
  }

  if (timexbb_D < 1 / waibb_D) return;
  timebb_D = MyGetTime();
  ii_S = static_cast<int16_t>(SysRnd(4));
  const Offset o = kFollowerDraw[ii_S - 1];
  const int nx = x + o.dx;
  const int ny = y + o.dy;

  // Only one of dx, dy is set: the player must lie strictly further that way.
  const bool toward_player = (typ_x_S - x) * o.dx + (typ_y_S - y) * o.dy > 0;
  const int16_t target = a_SA(nx, ny);
  if (!toward_player || (target != TILE_DIRT && target != TILE_SPACE) || !Free(nx, ny)) return;

  b_SA(x, y) = TILE_SPACE;
  c_SA(x, y) = 1;
  b_SA(nx, ny) = a_SA(x, y);
  c_SA(nx, ny) = 1;
  e_SA(nx, ny) = e_SA(x, y);
}

void Bubbles() {
  const int x = x_S;
  const int y = y_S;

  if (timerxv_D < 1 / waitv_D) return;
  timerv_D = MyGetTime();

  i_S = static_cast<int16_t>(SysRnd(kBubbleBurstOdds));
  if (i_S == 1) {
    b_SA(x, y) = TILE_EXPLOSION;
    c_SA(x, y) = 0;
    n_SA(x, y) = kNoSpreadMark;
    return;
  }

  // Drawn whether or not the bubble can rise.
  i_S = static_cast<int16_t>(SysRnd(kBubbleSideOdds));
  if (a_SA(x, y - 1) == TILE_SPACE && Free(x, y - 1)) {
    Bubble_Move(x, y, x, y - 1);
  } else if (i_S == 1 && a_SA(x - 1, y) == TILE_SPACE && Free(x - 1, y)) {
    Bubble_Move(x, y, x - 1, y);
  } else if (i_S == 2 && a_SA(x + 1, y) == TILE_SPACE && Free(x + 1, y)) {
    Bubble_Move(x, y, x + 1, y);
  }
}
