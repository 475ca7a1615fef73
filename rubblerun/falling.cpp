// falling.cpp -- boulders and diamonds: their falls and rolls, the crush of the
// player, the blasts they set off and their way through awake magic walls.
// Both rules decide from a_SA and c_SA as the frame began and write b_SA.
#include "rubblerun/rubblerun.h"

namespace {

// What differs between a boulder and a diamond in the shared steps.
struct FallingKind {
  int16_t mark;           // the falling mark a fall writes under the object
  bool blasts_creatures;  // a firefly or butterfly under it, falling or resting, blows up
};
constexpr FallingKind kBoulder{500, true};
constexpr FallingKind kDiamond{200, false};

// An object keeps its mark only while it rests on the player or a magic wall,
// so a landing counts as one only right after a fall.
void Keep_Or_Clear_Mark(int x, int y) {
  const int16_t below = a_SA(x, y + 1);
  if (Is_Player(below) || Is_Magic_Active(below) || below == TILE_MAGIC_DORMANT) return;
  m_SA(x, y) = 0;
}

// Writes the tile into the next board and claims the cell for the frame.
void Put(int x, int y, int16_t tile) {
  b_SA(x, y) = tile;
  c_SA(x, y) = 1;
}

// The shared tail of both rules: the crush, the fall and the roll, tried in
// that order. Returns once one of them acts or none can.
void Crush_Fall_Or_Roll(const FallingKind& kind, int16_t tile) {
  const int x = x_S;
  const int y = y_S;
  const int16_t below = a_SA(x, y + 1);

  if (m_SA(x, y) == kind.mark && Is_Player(below)) {
    b_SA(x, y) = TILE_SPACE;
    Explode2();
    return;
  }
  if (kind.blasts_creatures) {
    if (Is_Firefly(below)) {
      Explode();
      return;
    }
    if (Is_Butterfly(below)) {
      Explode6();
      return;
    }
  }
  if (below == TILE_SPACE && c_SA(x, y) == 0 && c_SA(x, y + 1) == 0) {
    m_SA(x, y + 1) = kind.mark;
    Put(x, y, TILE_SPACE);
    Put(x, y + 1, tile);
    return;
  }

  // One draw picks the side; a blocked side is not traded for the other.
  i_S = static_cast<int16_t>(SysRnd(2));
  const int side = i_S == 1 ? x - 1 : x + 1;
  if (a_SA(side, y) == TILE_SPACE && a_SA(side, y + 1) == TILE_SPACE && below != TILE_DIRT &&
      c_SA(x, y) == 0 && c_SA(side, y) == 0) {
    Put(x, y, TILE_SPACE);
    Put(side, y, tile);
  }
}

}  // namespace

// A boulder that lands on a dormant wall wakes every wall and is used up; one
// that lands on an awake wall comes out two cells lower as a diamond, or is
// swallowed when that cell does not hold space.
void Boulders() {
  const int x = x_S;
  const int y = y_S;
  Keep_Or_Clear_Mark(x, y);
  if (!Is_Due(timerxe, waite)) return;

  const bool falling = m_SA(x, y) == kBoulder.mark;
  const int16_t below = a_SA(x, y + 1);
  const int16_t two_below = a_SA(x, y + 2);
  if (falling && Is_Magic_Active(below) && two_below != TILE_SPACE && c_SA(x, y) == 0) {
    Put(x, y, TILE_SPACE);
    return;
  }
  if (falling && below == TILE_MAGIC_DORMANT && c_SA(x, y) == 0 && c_SA(x, y + 1) == 0) {
    Put(x, y, TILE_SPACE);
    Put(x, y + 1, TILE_MAGIC_ACTIVE);
    timerm = MyGetTime();
    Activate_Magic_Walls();
    return;
  }
  if (falling && Is_Magic_Active(below) && two_below == TILE_SPACE && c_SA(x, y + 2) == 0 &&
      c_SA(x, y) == 0) {
    Put(x, y, TILE_SPACE);
    Put(x, y + 2, TILE_DIAMOND);
    return;
  }
  Crush_Fall_Or_Roll(kBoulder, TILE_BOULDER);
}

// A diamond that lands on a dormant wall wakes that wall alone and stays; at
// a later step it passes the wall as a boulder or is swallowed.
void Daimonds() {
  const int x = x_S;
  const int y = y_S;
  const int16_t tile = a_SA(x, y);
  if (Is_Due(timerxc, waitc)) {
    b_SA(x, y) = static_cast<int16_t>(tile >= TILE_DIAMOND_LAST ? TILE_DIAMOND : tile + 1);
  }
  Keep_Or_Clear_Mark(x, y);
  if (!Is_Due(timerxd, waitd)) return;

  const bool falling = m_SA(x, y) == kDiamond.mark;
  const int16_t below = a_SA(x, y + 1);
  const int16_t two_below = a_SA(x, y + 2);
  if (falling && below == TILE_MAGIC_DORMANT && c_SA(x, y + 1) == 0) {
    Put(x, y + 1, TILE_MAGIC_ACTIVE);
    timerm = MyGetTime();
    return;
  }
  if (falling && Is_Magic_Active(below) && two_below == TILE_SPACE && c_SA(x, y + 2) == 0 &&
      c_SA(x, y) == 0) {
    Put(x, y, TILE_SPACE);
    Put(x, y + 2, TILE_BOULDER);
    return;
  }
  if (falling && Is_Magic_Active(below) && two_below != TILE_SPACE && c_SA(x, y) == 0) {
    Put(x, y, TILE_SPACE);
    return;
  }
  // A moving diamond takes its phase as the frame began: that step's
  // animation is dropped.
  Crush_Fall_Or_Roll(kDiamond, tile);
}
