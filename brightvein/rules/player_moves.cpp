// player_moves.cpp -- the player's four moves: walking, pushing, collecting
// and the walk frames. A move reads the frame start in a_SA and the claims of
// this frame, and writes the next board.
#include <cstdint>
#include <iterator>

#include "brightvein/rules/rules.h"

namespace {

// What a row of a case table does when it matches.
enum MoveAction : uint8_t {
  kMoveBlocked,      // the player stays; only the walk frame shows
  kMoveEnter,        // step into T whatever the claims
  kMoveEnterIfFree,  // step into T when neither T nor P is claimed
  kMoveCollect,      // step into T and count the diamond, whatever the claims
  kMovePush,         // push the boulder in T into F when F is free space; else blocked
};

// One row: the tiles of a_SA(T) it matches, or any tile of a claimed T.
struct MoveCase {
  int16_t first;
  int16_t last;
  bool claimed_target;  // matches only when T is claimed, whatever it holds
  MoveAction action;
};

constexpr int16_t kAnyTile = INT16_MIN;
constexpr int16_t kAnyTileLast = INT16_MAX;

// Sideways the player enters explosions and collects diamonds without a look
// at any claim; only a plain step and a push need their cells free.
// clang-format off
constexpr MoveCase kSidewaysCases[] = {
    // first               last                    claimed T  action
    {TILE_EXPLOSION,       TILE_EXPLOSION_LAST,    false,     kMoveEnter},
    {TILE_WALL,            TILE_WALL,              false,     kMoveBlocked},
    {TILE_AMOEBA,          TILE_AMOEBA_LAST,       false,     kMoveBlocked},
    {TILE_MAGIC_DORMANT,   kAnyTileLast,           false,     kMoveBlocked},
    {TILE_MAGIC_ACTIVE,    TILE_MAGIC_ACTIVE_LAST, false,     kMoveBlocked},
    {TILE_BOULDER,         TILE_BOULDER,           false,     kMovePush},
    {TILE_DIAMOND,         TILE_DIAMOND_LAST,      false,     kMoveCollect},
    {TILE_STEEL,           TILE_STEEL,             false,     kMoveBlocked},
    {kAnyTile,             kAnyTileLast,           false,     kMoveEnterIfFree},
};

// Up and down refuse every action toward a claimed cell, and never push.
constexpr MoveCase kVerticalCases[] = {
    // first               last                    claimed T  action
    {kAnyTile,             kAnyTileLast,           true,      kMoveBlocked},
    {TILE_EXPLOSION,       TILE_EXPLOSION_LAST,    false,     kMoveEnter},
    {TILE_WALL,            TILE_WALL,              false,     kMoveBlocked},
    {TILE_AMOEBA,          TILE_AMOEBA_LAST,       false,     kMoveBlocked},
    {TILE_MAGIC_DORMANT,   kAnyTileLast,           false,     kMoveBlocked},
    {TILE_MAGIC_ACTIVE,    TILE_MAGIC_ACTIVE_LAST, false,     kMoveBlocked},
    {TILE_BOULDER,         TILE_BOULDER,           false,     kMoveBlocked},
    {TILE_DIAMOND,         TILE_DIAMOND_LAST,      false,     kMoveCollect},
    {TILE_STEEL,           TILE_STEEL,             false,     kMoveBlocked},
    {kAnyTile,             kAnyTileLast,           false,     kMoveEnterIfFree},
};
// clang-format on

// One of the four moves.
struct MoveKind {
  int dx;
  int dy;
  int16_t direction;  // the code lmd_S keeps
  int16_t* frame;     // the walk frame variable
  int16_t first_frame;
  int16_t last_frame;
  bool sideways;  // walk frames at RuleTick w, pushes, the sideways case table
};

// clang-format off
constexpr MoveKind kLeft  = {-1,  0, 1, &laz_S, TILE_PLAYER_LEFT,  TILE_PLAYER_LEFT_LAST,  true};
constexpr MoveKind kRight = {+1,  0, 2, &raz_S, TILE_PLAYER_RIGHT, TILE_PLAYER_RIGHT_LAST, true};
constexpr MoveKind kUp    = { 0, -1, 3, &uaz_S, TILE_PLAYER_UP,    TILE_PLAYER_UP_LAST,    false};
constexpr MoveKind kDown  = { 0, +1, 4, &daz_S, TILE_PLAYER_DOWN,  TILE_PLAYER_DOWN_LAST,  false};
// clang-format on

// Up and down take their two frames at a fixed pace.
constexpr double kVerticalFrameTime = 0.1;

bool Claimed(int x, int y) {
  return c_SA(x, y) == 1;
}

// A fresh direction turns the sideways frame at once; a held one turns it at
// most 40 times a second. Up and down look only at the time.
void Walk_Frame(const MoveKind& move) {
  int16_t& frame = *move.frame;
  if (move.sideways) {
    if (lmd_S != move.direction || MyGetTime() - timerw_D >= 1 / waitw_D) {
      ++frame;
      if (frame > move.last_frame) frame = move.first_frame;
      timerw_D = MyGetTime();
    }
    return;
  }
  if (MyGetTime() - timerw_D < kVerticalFrameTime) return;
  if (frame == move.first_frame) {
    frame = move.last_frame;
    timerw_D = MyGetTime();
  } else if (frame == move.last_frame) {
    frame = move.first_frame;
    timerw_D = MyGetTime();
  }
}

const MoveCase& Match_Case(const MoveKind& move, int tx, int ty) {
  const int16_t tile = a_SA(tx, ty);
  const bool claimed = Claimed(tx, ty);
  const MoveCase* cases = move.sideways ? kSidewaysCases : kVerticalCases;
  const int count = move.sideways ? static_cast<int>(std::size(kSidewaysCases))
                                  : static_cast<int>(std::size(kVerticalCases));
  for (int i = 0; i < count; ++i) {
    const MoveCase& row = cases[i];
    if (row.claimed_target ? claimed : (tile >= row.first && tile <= row.last)) return row;
  }
  return cases[count - 1];  // the last row takes any tile, so never reached
}

void Step(const MoveKind& move, int px, int py, int tx, int ty) {
  b_SA(px, py) = TILE_SPACE;
  b_SA(tx, ty) = *move.frame;
  c_SA(px, py) = 1;
  c_SA(tx, ty) = 1;
  typ_x_S = static_cast<int16_t>(tx);
  typ_y_S = static_cast<int16_t>(ty);
}

void Run_Move(const MoveKind& move) {
  const int px = typ_x_S;
  const int py = typ_y_S;
  const int tx = px + move.dx;
  const int ty = py + move.dy;

  Walk_Frame(move);
  // Also when the step is refused: pushing against a wall walks in place.
  b_SA(px, py) = *move.frame;

  // A held direction repeats at most 6 times a second; a new one acts at once.
  if (lmd_S == move.direction && timerxk_D < 1 / waitk_D) return;
  timerk_D = MyGetTime();

  switch (Match_Case(move, tx, ty).action) {
    case kMoveBlocked:
      break;
    case kMoveEnter:
      Step(move, px, py, tx, ty);
      break;
    case kMoveEnterIfFree:
      if (!Claimed(tx, ty) && !Claimed(px, py)) Step(move, px, py, tx, ty);
      break;
    case kMoveCollect:
      Step(move, px, py, tx, ty);
      ++Daimonds_S;
      break;
    case kMovePush: {
      // Only sideways rows push, so the far cell lies in the player's row.
      const int fx = tx + move.dx;
      const int fy = ty + move.dy;
      if (a_SA(fx, fy) == TILE_SPACE && !Claimed(tx, ty) && !Claimed(fx, fy)) {
        Step(move, px, py, tx, ty);
        b_SA(fx, fy) = TILE_BOULDER;
        c_SA(fx, fy) = 1;
      }
      break;
    }
  }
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
