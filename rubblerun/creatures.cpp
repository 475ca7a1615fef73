// creatures.cpp -- butterflies and fireflies: their patrols along the walls
// and the blasts when they touch the player or the amoeba. The butterfly keeps
// a wall on its right and heeds no claims, so its moves can merge with other
// writers; the firefly keeps a wall on its left and claims the cells it moves
// through.
#include <initializer_list>

#include "rubblerun/rubblerun.h"

namespace {

// A heading: 1 up, 2 right, 3 down, 4 left; the step it takes.
struct Step {
  int8_t dx;
  int8_t dy;
};
constexpr Step kSteps[5] = {
    // dx  dy   heading
    {0, 0},   // 0 (none)
    {0, -1},  // 1 up
    {1, 0},   // 2 right
    {0, 1},   // 3 down
    {-1, 0},  // 4 left
};

// For each heading: the two directions tried in turn, and the heading taken in
// place when both are blocked.
struct Attempt {
  int8_t first;
  int8_t second;
  int8_t turn;
};
// clang-format off
constexpr Attempt kButterflyAttempts[5] = {
    // first  second  turn   heading
    {0,      0,      0},   // 0 (none)
    {2,      1,      4},   // 1 up: right, then up
    {3,      2,      1},   // 2 right: down, then right
    {4,      3,      2},   // 3 down: left, then down
    {1,      4,      3},   // 4 left: up, then left
};
constexpr Attempt kFireflyAttempts[5] = {
    // first  second  turn   heading
    {0,      0,      0},   // 0 (none)
    {4,      1,      2},   // 1 up: left, then up
    {1,      2,      3},   // 2 right: up, then right
    {2,      3,      4},   // 3 down: right, then down
    {3,      4,      1},   // 4 left: down, then left
};
// clang-format on

// What differs between the two creatures.
struct Creature {
  int16_t first_phase;  // the phase an animation step after the last one goes to
  int16_t last_phase;
  const float* anim_wait;
  const double* anim_elapsed;
  const float* move_wait;
  const double* move_elapsed;
  Layer* heading;
  const Attempt* attempts;
  bool claims;  // a target must be unclaimed; a move claims both cells
  void (*amoeba_blast)();
};

const Creature kButterfly{
    .first_phase = TILE_BUTTERFLY + 1,
    .last_phase = TILE_BUTTERFLY_LAST,
    .anim_wait = &waito,
    .anim_elapsed = &timerxo,
    .move_wait = &waitp,
    .move_elapsed = &timerxp,
    .heading = &n_SA,
    .attempts = kButterflyAttempts,
    .claims = false,
    .amoeba_blast = Explode6,
};
const Creature kFirefly{
    .first_phase = TILE_FIREFLY,
    .last_phase = TILE_FIREFLY_LAST,
    .anim_wait = &waitb,
    .anim_elapsed = &timerxb,
    .move_wait = &waitg,
    .move_elapsed = &timerxg,
    .heading = &m_SA,
    .attempts = kFireflyAttempts,
    .claims = true,
    .amoeba_blast = Explode5,
};

bool Any_Neighbour(int x, int y, bool (*test)(int16_t), const Step (&order)[4]) {
  for (const Step& s : order) {
    if (test(a_SA(x + s.dx, y + s.dy))) return true;
  }
  return false;
}

// The order the contact tests look at the neighbours; the blasts are centred
// on the creature, so the order does not change what happens.
constexpr Step kPlayerOrder[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // below, above, right, left
constexpr Step kAmoebaOrder[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // right, left, below, above

bool Is_Standing_Player(int16_t t) {
  return t >= TILE_PLAYER && t <= TILE_PLAYER_BLINK_LAST;
}
bool Is_Walking_Player(int16_t t) {
  return t >= TILE_PLAYER_RIGHT && t <= TILE_PLAYER_LEFT_LAST;
}
bool Is_Amoeba_Tile(int16_t t) {
  return Is_Amoeba(t);
}

bool Is_Free(const Creature& creature, int x, int y) {
  return a_SA(x, y) == TILE_SPACE && (!creature.claims || c_SA(x, y) == 0);
}

// Animation, contact, then movement, in every call. A creature whose heading
// is not 1..4 stands still but still animates and blasts.
void Patrol(const Creature& creature) {
  const int x = x_S;
  const int y = y_S;
  const int16_t tile = a_SA(x, y);
  if (Is_Due(*creature.anim_elapsed, *creature.anim_wait)) {
    b_SA(x, y) =
        static_cast<int16_t>(tile >= creature.last_phase ? creature.first_phase : tile + 1);
  }

  if (Any_Neighbour(x, y, Is_Standing_Player, kPlayerOrder) ||
      Any_Neighbour(x, y, Is_Walking_Player, kPlayerOrder)) {
    Explode3();
    return;
  }
  if (Any_Neighbour(x, y, Is_Amoeba_Tile, kAmoebaOrder)) {
    creature.amoeba_blast();
    return;
  }

  if (!Is_Due(*creature.move_elapsed, *creature.move_wait)) return;
  Layer& heading = *creature.heading;
  const int16_t h = heading(x, y);
  if (h < 1 || h > 4) return;
  const Attempt& attempt = creature.attempts[h];
  for (const int8_t direction : {attempt.first, attempt.second}) {
    const int nx = x + kSteps[direction].dx;
    const int ny = y + kSteps[direction].dy;
    if (!Is_Free(creature, nx, ny)) continue;
    // The creature arrives with its phase as the frame began; this call's
    // animation step is dropped.
    b_SA(x, y) = TILE_SPACE;
    b_SA(nx, ny) = tile;
    heading(nx, ny) = direction;
    if (creature.claims) {
      c_SA(x, y) = 1;
      c_SA(nx, ny) = 1;
    }
    return;
  }
  heading(x, y) = attempt.turn;
}

}  // namespace

// A loaded butterfly shows 300 only until its first animation step; it then
// cycles 301..307.
void Butflies() {
  Patrol(kButterfly);
}

void Firflies() {
  Patrol(kFirefly);
}
