// dig_spawn_exit.cpp -- digging without moving, the spawn sequence that
// brings the player back, and opening the exit.
#include <cstdint>

#include "brightvein/rules/rules.h"

namespace {

// One of the four digs. A dig empties T and leaves the player where it is.
struct DigKind {
  int dx;
  int dy;
  int16_t player_tile;  // b_SA(P) after taking something; kPlayerAsItWas keeps a_SA(P)
  bool pushes;          // a boulder in T goes to F when F holds space
};

// The player's own tile of the frame start, which also undoes an idle blink
// written in this pass.
constexpr int16_t kPlayerAsItWas = -1;

// clang-format off
constexpr DigKind kDigLeft  = {-1,  0, TILE_PLAYER_LEFT,  true};
constexpr DigKind kDigRight = {+1,  0, TILE_PLAYER_RIGHT, true};
constexpr DigKind kDigUp    = { 0, -1, kPlayerAsItWas,    false};
constexpr DigKind kDigDown  = { 0, +1, kPlayerAsItWas,    false};
// clang-format on

void Show_Digging_Player(const DigKind& dig, int px, int py) {
  if (dig.player_tile != kPlayerAsItWas) {
    b_SA(px, py) = dig.player_tile;
    return;
  }
  // In the pass after the spawn has placed the player, a_SA still holds the
  // sequence's last tile while b_SA already holds the player: keep that one.
  if (Is_Player(a_SA(px, py))) b_SA(px, py) = a_SA(px, py);
}

void Empty_Target(int tx, int ty) {
  b_SA(tx, ty) = TILE_SPACE;
  c_SA(tx, ty) = 1;
}

// Digs look at no claim and no clock: a held dig acts in every pass and
// overrides what a rule wrote into T earlier in it.
void Run_Dig(const DigKind& dig) {
  const int px = typ_x_S;
  const int py = typ_y_S;
  const int tx = px + dig.dx;
  const int ty = py + dig.dy;
  const int16_t target = a_SA(tx, ty);

  if (Is_Diamond(target)) {
    ++Daimonds_S;
    Empty_Target(tx, ty);
    Show_Digging_Player(dig, px, py);
  } else if (target == TILE_DIRT) {
    Empty_Target(tx, ty);
    Show_Digging_Player(dig, px, py);
  } else if (dig.pushes && target == TILE_BOULDER && a_SA(tx + dig.dx, ty) == TILE_SPACE) {
    Empty_Target(tx, ty);
    b_SA(tx + dig.dx, ty) = TILE_BOULDER;
    c_SA(tx + dig.dx, ty) = 1;
  } else if (target == TILE_BUBBLE) {
    Empty_Target(tx, ty);
    Show_Digging_Player(dig, px, py);
  }
}

// What the start cell shows at each count of the spawn sequence.
struct SpawnShow {
  int16_t first;
  int16_t last;
  int16_t tile;
};
// clang-format off
constexpr SpawnShow kSpawnShows[] = {
    // counts  tile
    { 1,  4,   TILE_STEEL},
    { 5,  9,   TILE_SPACE},
    {10, 14,   TILE_STEEL},
    {15, 19,   TILE_SPACE},
    {20, 24,   TILE_STEEL},
    {25, 29,   TILE_SPACE},
    {30, 30,   TILE_PLAYER},
};
// clang-format on
constexpr int16_t kSpawnPlaced = 30;
constexpr int16_t kPlayerActive = 100;

}  // namespace

void Dig_Left() {
  Run_Dig(kDigLeft);
}

void Dig_Right() {
  Run_Dig(kDigRight);
}

void Dig_Up() {
  Run_Dig(kDigUp);
}

void Dig_Down() {
  Run_Dig(kDigDown);
}

// Runs after the board commit, so its claim on the start cell also holds
// through the next pass's scan: nothing moves into the cell meanwhile.
void New_Meise() {
  if (timerxj_D >= 1 / waitj_D) {
    timerj_D = MyGetTime();
    ++Meise_S;
  }
  c_SA(xstart_S, ystart_S) = 1;
  for (const SpawnShow& show : kSpawnShows) {
    if (Meise_S < show.first || Meise_S > show.last) continue;
    b_SA(xstart_S, ystart_S) = show.tile;
    break;
  }
  if (Meise_S == kSpawnPlaced) {
    Meise_S = kPlayerActive;
    typ_x_S = xstart_S;
    typ_y_S = ystart_S;
  }
}

// Called in every pass while the count equals the quota, so the exit is
// written again until another diamond is collected.
void Make_Exit() {
  b_SA(xziel_S, yziel_S) = TILE_EXIT_OPEN;
  exxit_S = 1;
}
