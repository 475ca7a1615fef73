// falling.cpp -- boulders and diamonds: falling, rolling, crushing and their
// passage through magic walls.
#include <cstdint>

#include "brightvein/rules/rules.h"

namespace {

// What lies in B, the cell below the object, for a case to match.
enum BelowTest : uint8_t {
  kBelowActiveWall,
  kBelowDormantWall,
  kBelowStandingPlayer,
  kBelowWalkingPlayer,
  kBelowFirefly,
  kBelowButterfly,
  kBelowBlastWall,
  kBelowSpace,
  kBelowAnything,
};

// What lies in B2, two cells below.
enum Below2Test : uint8_t {
  kB2Anything,
  kB2Space,
  kB2NotSpace,
};

// The cells a case needs unclaimed.
enum FreeCells : uint8_t {
  kFreeNone = 0,
  kFreeS = 1,
  kFreeB = 2,
  kFreeB2 = 4,
};

enum FallAction : uint8_t {
  kSwallowed,      // the active wall takes the object
  kWakeVanish,     // the object vanishes and the dormant walls wake
  kWakeStay,       // the wall below becomes active at once, the walls wake, the object stays
  kPassChanged,    // the object comes out two cells below as the other kind
  kCrush,          // onto the player
  kBlastBelow,     // Explode
  kDiamondBlock,   // Explode6
  kBlowBlastWall,  // the blast wall below and the object go up
  kFall,
  kRoll,
};

// One case: the first whose conditions hold acts.
struct FallCase {
  bool needs_mark;          // the object's falling mark in m_SA(S)
  BelowTest below;          // a_SA(B)
  Below2Test below2;        // a_SA(B2)
  uint8_t free;             // FreeCells that must be unclaimed
  bool needs_walls_asleep;  // mwall_S = 0
  FallAction action;
};

// clang-format off
constexpr FallCase kBoulderCases[] = {
    // mark   below                  B2           unclaimed                  asleep  action
    {true,    kBelowActiveWall,      kB2NotSpace, kFreeS,                    false,  kSwallowed},
    {true,    kBelowDormantWall,     kB2Anything, kFreeS,                    true,   kWakeVanish},
    {true,    kBelowActiveWall,      kB2Space,    kFreeS | kFreeB2,          false,  kPassChanged},
    {true,    kBelowStandingPlayer,  kB2Anything, kFreeNone,                 false,  kCrush},
    {true,    kBelowWalkingPlayer,   kB2Anything, kFreeNone,                 false,  kCrush},
    {false,   kBelowFirefly,         kB2Anything, kFreeNone,                 false,  kBlastBelow},
    {false,   kBelowButterfly,       kB2Anything, kFreeNone,                 false,  kDiamondBlock},
    {true,    kBelowBlastWall,       kB2Anything, kFreeS | kFreeB,           false,  kBlowBlastWall},
    {false,   kBelowSpace,           kB2Anything, kFreeS | kFreeB,           false,  kFall},
    {false,   kBelowAnything,        kB2Anything, kFreeNone,                 false,  kRoll},
};

constexpr FallCase kDiamondCases[] = {
    // mark   below                  B2           unclaimed                  asleep  action
    {true,    kBelowDormantWall,     kB2Anything, kFreeB,                    true,   kWakeStay},
    {true,    kBelowActiveWall,      kB2Space,    kFreeS | kFreeB2,          false,  kPassChanged},
    {true,    kBelowActiveWall,      kB2NotSpace, kFreeS,                    false,  kSwallowed},
    {true,    kBelowStandingPlayer,  kB2Anything, kFreeNone,                 false,  kCrush},
    {true,    kBelowWalkingPlayer,   kB2Anything, kFreeNone,                 false,  kCrush},
    {false,   kBelowSpace,           kB2Anything, kFreeS | kFreeB,           false,  kFall},
    {false,   kBelowAnything,        kB2Anything, kFreeNone,                 false,  kRoll},
};
// clang-format on

// Everything in which the twins differ, apart from the diamond's animation.
struct FallingKind {
  int16_t mark;                // m_SA of an object that fell into its cell
  bool blast_wall_keeps_mark;  // a blast wall below keeps the mark
  int16_t passes_as;           // what comes out of an active wall
  bool squash_on_landing;      // a fall starts the landing squash in e_SA
  const FallCase* cases;
  int case_count;
  const double* wait;
  double* stamp;
  const double* elapsed;
};

constexpr int16_t kBoulderMark = 500;
constexpr int16_t kDiamondMark = 200;

// clang-format off
constexpr FallingKind kBoulder = {
    kBoulderMark, true,  TILE_DIAMOND, false,
    kBoulderCases, static_cast<int>(sizeof kBoulderCases / sizeof kBoulderCases[0]),
    &waite_D, &timere_D, &timerxe_D};
constexpr FallingKind kDiamond = {
    kDiamondMark, false, TILE_BOULDER, true,
    kDiamondCases, static_cast<int>(sizeof kDiamondCases / sizeof kDiamondCases[0]),
    &waitd_D, &timerd_D, &timerxd_D};
// clang-format on

bool Claimed(int x, int y) {
  return c_SA(x, y) == 1;
}

bool Is_Magic_Active(int t) {
  return t >= TILE_MAGIC_ACTIVE && t <= TILE_MAGIC_ACTIVE_LAST;
}

bool Below_Matches(BelowTest test, int16_t tile) {
  switch (test) {
    case kBelowActiveWall:
      return Is_Magic_Active(tile);
    case kBelowDormantWall:
      return tile == TILE_MAGIC_DORMANT;
    case kBelowStandingPlayer:
      return Is_Player_Standing(tile);
    case kBelowWalkingPlayer:
      return Is_Player_Walking(tile);
    case kBelowFirefly:
      return Is_Firefly(tile);
    case kBelowButterfly:
      return Is_Butterfly(tile);
    case kBelowBlastWall:
      return tile == TILE_BLASTWALL;
    case kBelowSpace:
      return tile == TILE_SPACE;
    case kBelowAnything:
      return true;
  }
  return false;
}

bool Case_Holds(const FallCase& c, const FallingKind& kind, int x, int y) {
  if (c.needs_mark && m_SA(x, y) != kind.mark) return false;
  if (!Below_Matches(c.below, a_SA(x, y + 1))) return false;
  if (c.below2 == kB2Space && a_SA(x, y + 2) != TILE_SPACE) return false;
  if (c.below2 == kB2NotSpace && a_SA(x, y + 2) == TILE_SPACE) return false;
  if ((c.free & kFreeS) && Claimed(x, y)) return false;
  if ((c.free & kFreeB) && Claimed(x, y + 1)) return false;
  if ((c.free & kFreeB2) && Claimed(x, y + 2)) return false;
  if (c.needs_walls_asleep && mwall_S != 0) return false;
  return true;
}

// The mark survives only over a player or a magic wall (and under a boulder
// also over a blast wall), which is what the crush and the walls look for.
void Keep_Mark(const FallingKind& kind, int x, int y) {
  const int16_t below = a_SA(x, y + 1);
  const bool keeps = Is_Player(below) || Is_Magic_Wall(below) ||
                     (kind.blast_wall_keeps_mark && below == TILE_BLASTWALL);
  if (!keeps) m_SA(x, y) = 0;
}

// One draw, and only the drawn side is tried. Anything but dirt below lets
// the object roll off.
void Roll(int x, int y) {
  i_S = static_cast<int16_t>(SysRnd(2));
  const int side = i_S == 1 ? x - 1 : x + 1;
  if (a_SA(side, y) != TILE_SPACE || a_SA(side, y + 1) != TILE_SPACE) return;
  if (a_SA(x, y + 1) == TILE_DIRT) return;
  if (Claimed(x, y) || Claimed(side, y)) return;
  b_SA(x, y) = TILE_SPACE;
  b_SA(side, y) = a_SA(x, y);
  c_SA(x, y) = 1;
  c_SA(side, y) = 1;
}

void Act(const FallingKind& kind, FallAction action, int x, int y) {
  switch (action) {
    case kSwallowed:
      b_SA(x, y) = TILE_SPACE;
      c_SA(x, y) = 1;
      break;
    case kWakeVanish:
      b_SA(x, y) = TILE_SPACE;
      c_SA(x, y) = 1;
      Activate_Magic_Walls();
      break;
    case kWakeStay:
      b_SA(x, y + 1) = TILE_MAGIC_ACTIVE;
      c_SA(x, y + 1) = 1;
      Activate_Magic_Walls();
      break;
    case kPassChanged:
      b_SA(x, y) = TILE_SPACE;
      b_SA(x, y + 2) = kind.passes_as;
      c_SA(x, y) = 1;
      c_SA(x, y + 2) = 1;
      break;
    case kCrush:
      b_SA(x, y) = TILE_SPACE;
      Explode2();  // its area holds S, so S ends as an explosion
      break;
    case kBlastBelow:
      Explode();
      break;
    case kDiamondBlock:
      Explode6();
      break;
    case kBlowBlastWall:
      m_SA(x, y + 1) = 0;
      b_SA(x, y) = TILE_SPACE;
      b_SA(x, y + 1) = TILE_SPACE;
      Explode();
      break;
    case kFall:
      m_SA(x, y + 1) = kind.mark;
      b_SA(x, y + 1) = a_SA(x, y);  // the frame-start phase: this call's step is lost
      b_SA(x, y) = TILE_SPACE;
      c_SA(x, y) = 1;
      c_SA(x, y + 1) = 1;
      if (kind.squash_on_landing) e_SA(x, y + 1) = 1;
      break;
    case kRoll:
      Roll(x, y);
      break;
  }
}

void Run_Falling(const FallingKind& kind) {
  const int x = x_S;
  const int y = y_S;
  Keep_Mark(kind, x, y);
  if (*kind.elapsed < 1 / *kind.wait) return;
  *kind.stamp = MyGetTime();
  for (int i = 0; i < kind.case_count; ++i) {
    const FallCase& c = kind.cases[i];
    if (!Case_Holds(c, kind, x, y)) continue;
    Act(kind, c.action, x, y);
    return;
  }
}

}  // namespace

void Boulders() {
  Run_Falling(kBoulder);
}

// The animation step overwrites whatever this pass already wrote into the
// cell, an explosion included.
void Daimonds() {
  if (timerxc_D >= 1 / waitc_D) {
    timerc_D = MyGetTime();
    const int16_t phase = a_SA(x_S, y_S);
    b_SA(x_S, y_S) = phase == TILE_DIAMOND_LAST ? TILE_DIAMOND : static_cast<int16_t>(phase + 1);
  }
  Run_Falling(kDiamond);
}
