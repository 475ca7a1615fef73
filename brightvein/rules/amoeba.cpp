// amoeba.cpp -- the amoeba: animation, growth and its turning into boulders
// or diamonds. It grows at most one cell per wait, board-wide, into dirt and
// space; a wall it grows into becomes a follower.
#include <cstdint>

#include "brightvein/rules/rules.h"

namespace {

// A newly grown cell is drawn this much inset and grows in by 2 a step.
constexpr int16_t kGrowInInset = 32;
constexpr int16_t kGrowInStep = 2;

// The tile a roll turns its target into when it names a wall.
constexpr int16_t kGrowFollower = -1;

// One row per growth roll: the target's offset, the tile it must hold in
// the current board, and what it becomes.
struct Growth {
  int dx;
  int dy;
  int16_t needs;
  int16_t becomes;
};

// clang-format off
constexpr Growth kGrowth[] = {
    // roll  target   needs        becomes
    /*  1 */ {+1,  0, TILE_SPACE,  TILE_AMOEBA},     // right
    /*  2 */ {+1,  0, TILE_DIRT,   TILE_AMOEBA},
    /*  3 */ {-1,  0, TILE_SPACE,  TILE_AMOEBA},     // left
    /*  4 */ {-1,  0, TILE_DIRT,   TILE_AMOEBA},
    /*  5 */ { 0, +1, TILE_SPACE,  TILE_AMOEBA},     // below
    /*  6 */ { 0, +1, TILE_DIRT,   TILE_AMOEBA},
    /*  7 */ { 0, -1, TILE_SPACE,  TILE_AMOEBA},     // above
    /*  8 */ { 0, -1, TILE_DIRT,   TILE_AMOEBA},
    /*  9 */ {+1,  0, TILE_WALL,   kGrowFollower},   // right
    /* 10 */ {-1,  0, TILE_WALL,   kGrowFollower},   // left
    /* 11 */ { 0, +1, TILE_WALL,   kGrowFollower},   // below
    /* 12 */ { 0, -1, TILE_WALL,   kGrowFollower},   // above
};
// clang-format on
constexpr int kGrowthRolls = static_cast<int>(sizeof kGrowth / sizeof kGrowth[0]);

bool Growable(int16_t tile) {
  return tile == TILE_DIRT || tile == TILE_SPACE || tile == TILE_WALL;
}

// The wait is read on the clock itself: it closes only when a cell grows,
// so until then every amoeba cell the scan reaches rolls.
void Grow(int x, int y) {
  if (MyGetTime() - timeri_D < waiti_D) return;
  ii_S = static_cast<int16_t>(SysRnd(kGrowthRolls));
  const Growth& g = kGrowth[ii_S - 1];
  const int tx = x + g.dx;
  const int ty = y + g.dy;
  if (a_SA(tx, ty) != g.needs || c_SA(tx, ty) != 0) return;

  if (g.becomes == kGrowFollower) {
    b_SA(tx, ty) = static_cast<int16_t>(TILE_FOLLOWER - 1 + SysRnd(8));
    e_SA(tx, ty) = 1;
  } else {
    b_SA(tx, ty) = g.becomes;
  }
  c_SA(tx, ty) = 1;
  m_SA(tx, ty) = kGrowInInset;
  timern_D = MyGetTime();
  timeri_D = MyGetTime();
}

// Every amoeba cell, one column and one row past the interior, becomes the
// tile at once on screen; the current board reads space there from now on.
void Convert_Amoeba(int16_t tile) {
  for (q1_S = 1; q1_S <= kInteriorRight + 1; ++q1_S) {
    for (q2_S = 1; q2_S <= kInteriorBottom + 1; ++q2_S) {
      if (!Is_Amoeba(a_SA(q1_S, q2_S))) continue;
      b_SA(q1_S, q2_S) = tile;
      a_SA(q1_S, q2_S) = TILE_SPACE;
      Pic(tile, q1_S, q2_S);
    }
  }
  SysFlush();
}

}  // namespace

void Amoeba() {
  const int x = x_S;
  const int y = y_S;

  if (catd_S == 0) Examine_Amoeba();

  if (timerxa_D >= 1 / waita_D) {
    timera_D = MyGetTime();
    int16_t next = static_cast<int16_t>(a_SA(x, y) + 1);
    if (next == TILE_AMOEBA_LAST + 1) next = TILE_AMOEBA;
    b_SA(x, y) = next;
    int16_t& inset = m_SA(x, y);
    if (inset > 0) {
      inset = static_cast<int16_t>(inset - kGrowInStep);
      if (inset < 0) inset = 0;
    }
  }

  Grow(x, y);
}

// Claims are not looked at: a claimed neighbour still counts.
void Examine_Amoeba() {
  const int x = x_S;
  const int y = y_S;
  if (Growable(a_SA(x - 1, y)) || Growable(a_SA(x + 1, y)) || Growable(a_SA(x, y - 1)) ||
      Growable(a_SA(x, y + 1))) {
    growable_S = 1;
  }
}

void Converttoboulders() {
  Convert_Amoeba(TILE_BOULDER);
}

void Converttodaimonds() {
  Convert_Amoeba(TILE_DIAMOND);
  catd_S = 1;
}
