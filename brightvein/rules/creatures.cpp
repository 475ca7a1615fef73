// creatures.cpp -- butterflies and fireflies: animation, patrol and what
// they do to the player and the amoeba. The two are mirror twins: the
// butterfly keeps walls on its right, the firefly on its left.
#include <cstdint>

#include "brightvein/rules/rules.h"

namespace {

// Headings: 1 up, 2 right, 3 down, 4 left.
constexpr int16_t kUp = 1;
constexpr int16_t kRight = 2;
constexpr int16_t kDown = 3;
constexpr int16_t kLeft = 4;

struct Offset {
  int dx;
  int dy;
};
constexpr Offset Heading_Offset(int16_t heading) {
  switch (heading) {
    case kUp:
      return {0, -1};
    case kRight:
      return {+1, 0};
    case kDown:
      return {0, +1};
    default:
      return {-1, 0};
  }
}

// For a heading: the move tried first, the one tried second, and the heading
// turned to in place when neither can be made.
struct Attempt {
  int16_t heading;
  int16_t first;
  int16_t then;
  int16_t turn_to;
};

// clang-format off
constexpr Attempt kButterflyAttempts[] = {
    // heading  first   then    else turn to
    {kLeft,     kUp,    kLeft,  kDown},
    {kDown,     kLeft,  kDown,  kRight},
    {kRight,    kDown,  kRight, kUp},
    {kUp,       kRight, kUp,    kLeft},
};

constexpr Attempt kFireflyAttempts[] = {
    // heading  first   then    else turn to
    {kLeft,     kDown,  kLeft,  kUp},
    {kDown,     kRight, kDown,  kLeft},
    {kRight,    kUp,    kRight, kDown},
    {kUp,       kLeft,  kUp,    kRight},
};
// clang-format on

// Everything in which the twins differ.
struct Creature {
  int16_t first_phase;
  int16_t phase_step;
  int16_t past_last_phase;  // the phase after the last, which wraps to the first
  double* anim_wait;
  double* anim_stamp;
  double* anim_elapsed;
  double* move_wait;
  double* move_stamp;
  double* move_elapsed;
  Layer* heading;
  const Attempt* attempts;  // four rows
  bool needs_own_cell_free;
  void (*amoeba_blast)();
};

// clang-format off
constexpr Creature kButterfly = {
    TILE_BUTTERFLY, 2, TILE_BUTTERFLY + 8,
    &waito_D, &timero_D, &timerxo_D,
    &waitp_D, &timerp_D, &timerxp_D,
    &n_SA, kButterflyAttempts, true, Explode6,
};
constexpr Creature kFirefly = {
    TILE_FIREFLY, 1, TILE_FIREFLY_LAST + 1,
    &waitb_D, &timerb_D, &timerxb_D,
    &waitg_D, &timerg_D, &timerxg_D,
    &m_SA, kFireflyAttempts, false, Explode5,
};
// clang-format on

// The player is looked for below, above, right, left; the amoeba right,
// left, below, above.
constexpr Offset kPlayerLookOrder[] = {{0, +1}, {0, -1}, {+1, 0}, {-1, 0}};
constexpr Offset kAmoebaLookOrder[] = {{+1, 0}, {-1, 0}, {0, +1}, {0, -1}};

bool Touches(int x, int y, const Offset (&order)[4], bool (*is)(int)) {
  for (const Offset& o : order) {
    if (is(a_SA(x + o.dx, y + o.dy))) return true;
  }
  return false;
}

// Sets off the blast of a contact and says whether there was one.
bool Contact(const Creature& c, int x, int y) {
  if (Touches(x, y, kPlayerLookOrder, Is_Player_Standing) ||
      Touches(x, y, kPlayerLookOrder, Is_Player_Walking)) {
    Explode3();
    return true;
  }
  if (Touches(x, y, kAmoebaLookOrder, Is_Amoeba)) {
    c.amoeba_blast();
    return true;
  }
  return false;
}

bool Can_Move(const Creature& c, int x, int y, int16_t heading) {
  const Offset o = Heading_Offset(heading);
  if (a_SA(x + o.dx, y + o.dy) != TILE_SPACE || c_SA(x + o.dx, y + o.dy) != 0) return false;
  return !c.needs_own_cell_free || c_SA(x, y) == 0;
}

// The frame-start phase goes along; an animation step of this call is lost.
void Move(const Creature& c, int x, int y, int16_t heading) {
  const Offset o = Heading_Offset(heading);
  const int nx = x + o.dx;
  const int ny = y + o.dy;
  b_SA(nx, ny) = a_SA(x, y);
  b_SA(x, y) = TILE_SPACE;
  (*c.heading)(nx, ny) = heading;
  c_SA(x, y) = 1;
  c_SA(nx, ny) = 1;
}

// A heading outside 1..4 (a damaged board) finds no row: no move, no turn.
const Attempt* Attempts_For(const Creature& c, int16_t heading) {
  for (int i = 0; i < 4; ++i) {
    if (c.attempts[i].heading == heading) return &c.attempts[i];
  }
  return nullptr;
}

void Run_Creature(const Creature& c) {
  const int x = x_S;
  const int y = y_S;

  if (*c.anim_elapsed >= 1 / *c.anim_wait) {
    *c.anim_stamp = MyGetTime();
    int16_t next = static_cast<int16_t>(a_SA(x, y) + c.phase_step);
    if (next == c.past_last_phase) next = c.first_phase;
    b_SA(x, y) = next;
  }

  // Contact does not wait for a tick.
  if (Contact(c, x, y)) return;

  if (*c.move_elapsed < 1 / *c.move_wait) return;
  *c.move_stamp = MyGetTime();
  const Attempt* attempt = Attempts_For(c, (*c.heading)(x, y));
  if (attempt == nullptr) return;
  if (Can_Move(c, x, y, attempt->first)) {
    Move(c, x, y, attempt->first);
  } else if (Can_Move(c, x, y, attempt->then)) {
    Move(c, x, y, attempt->then);
  } else {
    (*c.heading)(x, y) = attempt->turn_to;
  }
}

}  // namespace

void Butflies() {
  Run_Creature(kButterfly);
}

void Firflies() {
  Run_Creature(kFirefly);
}
