// magic_wall.cpp -- magic walls: waking, animating and going dormant again.
#include "brightvein/rules/rules.h"

// A dormant wall keeps its tile but still restamps the clock, so the active
// walls of the board step together.
void MagicWall() {
  if (timerxf_D < 1 / waitf_D) return;
  timerf_D = MyGetTime();
  const int16_t tile = a_SA(x_S, y_S);
  if (tile == TILE_MAGIC_DORMANT) return;
  b_SA(x_S, y_S) =
      tile == TILE_MAGIC_ACTIVE_LAST ? TILE_MAGIC_ACTIVE : static_cast<int16_t>(tile + 1);
}

// Writes the next board only: the walls act as active from the next pass,
// and all start in the same phase.
void Activate_Magic_Walls() {
  timerm_D = MyGetTime();
  for (q1_S = kInteriorLeft; q1_S <= kInteriorRight; ++q1_S) {
    for (q2_S = kInteriorTop; q2_S <= kInteriorBottom; ++q2_S) {
      if (a_SA(q1_S, q2_S) == TILE_MAGIC_DORMANT) b_SA(q1_S, q2_S) = TILE_MAGIC_ACTIVE;
    }
  }
  mwall_S = 1;
}

// Runs after the scan, so it overrides the animation step of this pass.
void Deactivate_Magic_Walls() {
  for (q1_S = kInteriorLeft; q1_S <= kInteriorRight; ++q1_S) {
    for (q2_S = kInteriorTop; q2_S <= kInteriorBottom; ++q2_S) {
      const int16_t tile = a_SA(q1_S, q2_S);
      if (tile >= TILE_MAGIC_ACTIVE && tile <= TILE_MAGIC_ACTIVE_LAST) {
        b_SA(q1_S, q2_S) = TILE_MAGIC_DORMANT;
      }
    }
  }
  mwall_S = 0;
}
