// keys_digs_spawn.cpp -- the player's side of a frame besides the moves: the
// one typed key read per frame, the four digs, the level's restart from its
// loaded copy, the spawn sequence and the opening of the exit.
#include <cstdint>

#include "rubblerun/rubblerun.h"

namespace {

// One key the game knows: the character, the bound the player cell must keep
// for the action to run, and the action.
struct KeyAction {
  char key;
  const int16_t* coordinate;  // typ_x_S or typ_y_S
  int16_t lowest;
  int16_t highest;
  void (*action)();
};

// The bounds stop a step or dig at column 1 or 39, row 1 or 20; the steel
// ring does the rest.
// clang-format off
constexpr KeyAction kKeyActions[] = {
    // key   coordinate  lowest highest  action
    {28,     &typ_x_S,   2,     32767,   Move_Left},
    {29,     &typ_x_S,   -32768, 38,     Move_Right},
    {30,     &typ_y_S,   2,     32767,   Move_Up},
    {31,     &typ_y_S,   -32768, 19,     Move_Down},
    {'a',    &typ_x_S,   2,     32767,   Dig_Left},
    {'s',    &typ_x_S,   -32768, 38,     Dig_Right},
    {'w',    &typ_y_S,   2,     32767,   Dig_Up},
    {'y',    &typ_y_S,   -32768, 19,     Dig_Down},
};
// clang-format on

// One of the four digs. A dig empties N, the neighbour, and leaves the player
// where it stands.
struct DigKind {
  int dx;
  int dy;
  bool clears_all;      // clears every tile from dirt up; else dirt only
  int16_t player_tile;  // shown at P after a take or a clear; kPlayerAsItWas keeps a_SA
  bool pushes;          // a boulder in N goes on to B, the cell beyond, into space
};

constexpr int16_t kPlayerAsItWas = -1;

// clang-format off
//                              dx  dy  clears all  player tile        pushes
constexpr DigKind kDigLeft  = {-1,  0, false,      TILE_PLAYER_LEFT,  true};
constexpr DigKind kDigRight = {+1,  0, false,      TILE_PLAYER_RIGHT, true};
constexpr DigKind kDigUp    = { 0, -1, true,       kPlayerAsItWas,    false};
constexpr DigKind kDigDown  = { 0, +1, true,       kPlayerAsItWas,    false};
// clang-format on

bool Clears(const DigKind& dig, int16_t tile) {
  return dig.clears_all ? tile >= TILE_DIRT : tile == TILE_DIRT;
}

void Empty(int x, int y) {
  b_SA(x, y) = TILE_SPACE;
  c_SA(x, y) = 1;
}

// Up and down show the player as the frame began, which also undoes a blink
// written earlier in the frame. In the frame right after the spawn placed the
// player, a_SA still holds the flash's last tile, space: then the placed
// player in b_SA stays, or the player would vanish from the board.
void Show_Digging_Player(const DigKind& dig, int px, int py) {
  if (dig.player_tile != kPlayerAsItWas) {
    b_SA(px, py) = dig.player_tile;
  } else if (Is_Player(a_SA(px, py))) {
    b_SA(px, py) = a_SA(px, py);
  }
}

// No claim and no clock: a dig acts in every frame its key arrives and writes
// over whatever a rule put into N earlier in the frame.
void Run_Dig(const DigKind& dig) {
  const int px = typ_x_S;
  const int py = typ_y_S;
  const int nx = px + dig.dx;
  const int ny = py + dig.dy;
  const int16_t tile = a_SA(nx, ny);
  if (Is_Diamond(tile)) {
    ++Daimonds_S;
    Empty(nx, ny);
    Show_Digging_Player(dig, px, py);
  } else if (Clears(dig, tile)) {
    Empty(nx, ny);
    Show_Digging_Player(dig, px, py);
  } else if (dig.pushes && tile == TILE_BOULDER && a_SA(nx + dig.dx, ny) == TILE_SPACE) {
    Empty(nx, ny);
    b_SA(nx + dig.dx, ny) = TILE_BOULDER;
    c_SA(nx + dig.dx, ny) = 1;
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
    // counts   tile
    { 1,  4,    TILE_STEEL},
    { 5,  9,    TILE_SPACE},
    {10, 14,    TILE_STEEL},
    {15, 19,    TILE_SPACE},
    {20, 24,    TILE_STEEL},
    {25, 29,    TILE_SPACE},
    {30, 30,    TILE_PLAYER},
};
// clang-format on
constexpr int16_t kSpawnPlaced = 30;
constexpr int16_t kPlayerActive = 100;

}  // namespace

// The read is the frame's only pump: while the player is active each frame
// lasts at least its two ticks; while the player is dead or spawning nothing is
// read and the frames run unpaced.
void Keytest() {
  if (Meise_S <= 99) {
    catd_S = 0;
    return;
  }
  a_str = SysInkey();
  if (a_str.empty()) lmd_S = 0;
  if (a_str.size() != 1) return;
  for (const KeyAction& row : kKeyActions) {
    if (a_str[0] != static_cast<unsigned char>(row.key)) continue;
    // A key whose bound fails is dropped; no other row is tried.
    if (*row.coordinate >= row.lowest && *row.coordinate <= row.highest) row.action();
    return;
  }
}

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

// Leaves the diamonds collected, the player's state, the lives and every clock
// but the amoeba's stall clock as they are. In a level's first restart the
// start cell is not known yet: the player cell is (0, 0) until the spawn sets
// it in the same frame.
void Board_Again() {
  typ_x_S = xstart_S;
  typ_y_S = ystart_S;
  for (x_S = 0; x_S <= kBoardRight; ++x_S) {
    for (y_S = 0; y_S <= kBoardBottom; ++y_S) {
      const int16_t tile = d_SA(x_S, y_S);
      Pic(tile, x_S, y_S);
      a_SA(x_S, y_S) = tile;
      c_SA(x_S, y_S) = 0;
      m_SA(x_S, y_S) = 0;
      n_SA(x_S, y_S) = 0;
      b_SA(x_S, y_S) = tile;
      if (tile == TILE_FIREFLY) m_SA(x_S, y_S) = 4;
      if (Is_Butterfly(tile)) n_SA(x_S, y_S) = 3;
    }
  }
  // The restored amoeba gets its full time to grow, as at a level's start:
  // with the stall clock left running, an amoeba that had turned into
  // diamonds would turn again at once after a death, too small for the quota.
  timern = MyGetTime();
}

// Runs after the frame's commit, so its claim on the start cell also holds
// through the next frame's scan and key: nothing that respects claims enters
// the cell meanwhile, and the placed player's first plain step waits a frame.
void New_Meise() {
  if (Is_Due(timerxj, waitj)) ++Meise_S;
  const BoardCell start = Start_Cell(level_S);
  if (xstart_S == 0) xstart_S = typ_x_S = start.x;
  if (ystart_S == 0) ystart_S = typ_y_S = start.y;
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

// Written again in every frame while the count is at or above the quota; a
// level without an exit gets none. The cell is not claimed.
void Make_Exit() {
  if (level_S < 1 || level_S > kLevelCount) return;
  const BoardCell exit = Exit_Cell(level_S);
  b_SA(exit.x, exit.y) = TILE_EXIT_OPEN;
}
