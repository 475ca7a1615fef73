// player_moves.cpp -- the player's four one-cell moves: walking, taking a
// diamond, pushing a boulder sideways, the step repeat of a held key. A move
// reads the frame start in a_SA and this frame's claims, and writes the next
// board.
#include <cstdint>
#include <iterator>

#include "rubblerun/rubblerun.h"

namespace {

// What a row of a case table does when it matches a_SA(T).
enum MoveAction : uint8_t {
  kMoveRefused,  // the player stays
  kMovePush,     // the boulder in T goes on to B: B space, T and B unclaimed; else refused
  kMoveTake,     // step into T and count the diamond, whatever the claims
  kMoveStep,     // step into T when neither T nor P is claimed
};

struct MoveCase {
  int16_t first;
  int16_t last;
  bool claimed_target;  // matches any tile of a claimed T, and only then
  MoveAction action;
};

constexpr int16_t kAnyTile = INT16_MIN;
constexpr int16_t kAnyTileLast = INT16_MAX;

// clang-format off
constexpr MoveCase kSidewaysCases[] = {
    // first               last                    claimed T  action
    {TILE_WALL,            TILE_WALL,              false,     kMoveRefused},
    {TILE_AMOEBA,          TILE_MAGIC_DORMANT,     false,     kMoveRefused},
    {TILE_MAGIC_ACTIVE,    TILE_MAGIC_ACTIVE_LAST, false,     kMoveRefused},
    {TILE_BOULDER,         TILE_BOULDER,           false,     kMovePush},
    {TILE_DIAMOND,         TILE_DIAMOND_LAST,      false,     kMoveTake},
    {TILE_STEEL,           TILE_STEEL,             false,     kMoveRefused},
    {kAnyTile,             kAnyTileLast,           false,     kMoveStep},
};

// Up and down refuse a claimed T before anything else, and never push.
constexpr MoveCase kVerticalCases[] = {
    // first               last                    claimed T  action
    {kAnyTile,             kAnyTileLast,           true,      kMoveRefused},
    {TILE_WALL,            TILE_WALL,              false,     kMoveRefused},
    {TILE_AMOEBA,          TILE_MAGIC_DORMANT,     false,     kMoveRefused},
    {TILE_MAGIC_ACTIVE,    TILE_MAGIC_ACTIVE_LAST, false,     kMoveRefused},
    {TILE_BOULDER,         TILE_BOULDER,           false,     kMoveRefused},
    {TILE_DIAMOND,         TILE_DIAMOND_LAST,      false,     kMoveTake},
    {TILE_STEEL,           TILE_STEEL,             false,     kMoveRefused},
    {kAnyTile,             kAnyTileLast,           false,     kMoveStep},
};
// clang-format on

// One of the four moves.
struct MoveKind {
  int dx;
  int dy;
  int16_t direction;  // the code lmd_S keeps
  int16_t* frame;     // the walk frame, sideways only; nullptr up and down
  int16_t first_frame;
  int16_t last_frame;
};

// clang-format off
constexpr MoveKind kLeft  = {-1,  0, 1, &laz_S,  TILE_PLAYER_LEFT,  TILE_PLAYER_LEFT_LAST};
constexpr MoveKind kRight = {+1,  0, 2, &raz_S,  TILE_PLAYER_RIGHT, TILE_PLAYER_RIGHT_LAST};
constexpr MoveKind kUp    = { 0, -1, 3, nullptr, 0,                 0};
constexpr MoveKind kDown  = { 0, +1, 4, nullptr, 0,                 0};
// clang-format on

bool Claimed(int x, int y) {
  return c_SA(x, y) == 1;
}

const MoveCase& Match_Case(const MoveKind& move, int tx, int ty) {
  const bool sideways = move.frame != nullptr;
  const MoveCase* cases = sideways ? kSidewaysCases : kVerticalCases;
  const int count = sideways ? static_cast<int>(std::size(kSidewaysCases))
                             : static_cast<int>(std::size(kVerticalCases));
  const int16_t tile = a_SA(tx, ty);
  const bool claimed = Claimed(tx, ty);
  for (int i = 0; i < count - 1; ++i) {
    const MoveCase& row = cases[i];
    if (row.claimed_target ? claimed : (tile >= row.first && tile <= row.last)) return row;
  }
  return cases[count - 1];  // any other tile
}

// The walk frame advances, shows at P and reaches the screen at once, on
// every call: a sideways key against a wall walks in place.
void Walk_In_Place(const MoveKind& move, int px, int py) {
  int16_t& frame = *move.frame;
  ++frame;
  if (frame > move.last_frame) frame = move.first_frame;
  b_SA(px, py) = frame;
  Pic(frame, static_cast<int16_t>(px), static_cast<int16_t>(py));
  SysFlush();
}

void Step(int px, int py, int tx, int ty, int16_t shown) {
  b_SA(px, py) = TILE_SPACE;
  b_SA(tx, ty) = shown;
  c_SA(px, py) = 1;
  c_SA(tx, ty) = 1;
  typ_x_S = static_cast<int16_t>(tx);
  typ_y_S = static_cast<int16_t>(ty);
}

void Try_Move(const MoveKind& move) {
  const int px = typ_x_S;
  const int py = typ_y_S;
  const int tx = px + move.dx;
  const int ty = py + move.dy;
  const bool sideways = move.frame != nullptr;
  if (sideways) Walk_In_Place(move, px, py);

  // A held direction steps only when the step clock has come round; a new
  // direction, or the same one after a frame without a key, steps at once.
  if (lmd_S == move.direction && !Is_Due(timerxk, waitk)) return;

  switch (Match_Case(move, tx, ty).action) {
    case kMoveRefused:
      break;
    case kMovePush: {
      const int bx = tx + move.dx;
      if (a_SA(bx, ty) == TILE_SPACE && !Claimed(tx, ty) && !Claimed(bx, ty)) {
        Step(px, py, tx, ty, *move.frame);
        b_SA(bx, ty) = TILE_BOULDER;
        c_SA(bx, ty) = 1;
      }
      break;
    }
    case kMoveTake:
      // Up and down show the walk-left frame as it stands.
      Step(px, py, tx, ty, sideways ? *move.frame : laz_S);
      ++Daimonds_S;
      break;
    case kMoveStep:
      if (!Claimed(tx, ty) && !Claimed(px, py)) {
        Step(px, py, tx, ty, sideways ? *move.frame : TILE_PLAYER);
      }
      break;
  }
}

void Run_Move(const MoveKind& move) {
  Try_Move(move);
  lmd_S = move.direction;
}

}  // namespace

void Move_Left() {
  Run_Move(kLeft);
}

void Move_Right() {
  Run_Move(kRight);
}

void Move_Up() {
  Run_Move(kUp);
}

void Move_Down() {
  Run_Move(kDown);
}
