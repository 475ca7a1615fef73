// magic_wall.cpp -- magic walls: woken by a falling boulder or diamond, awake
// for 10 s, turning boulders into diamonds and diamonds into boulders.
#include "rubblerun/rubblerun.h"

// The walls fall asleep in the one frame after the tick pass found the awake
// clock past 10 s and restarted it. The clock is compared in single
// precision, as the game keeps its rates: a period that the tick pass judged
// over (above 1/0.1f, a hair under 10 s) always puts the walls to sleep.
// An awake wall whose animation step falls in that frame stays awake, since
// the animation's write comes last.
void MagicWall() {
  const int x = x_S;
  const int y = y_S;
  if (static_cast<float>(timerxm) >= 10.0f && c_SA(x, y) == 0) {
    b_SA(x, y) = TILE_MAGIC_DORMANT;
    c_SA(x, y) = 1;
  }
  const int16_t tile = a_SA(x, y);
  if (Is_Due(timerxf, waitf) && Is_Magic_Active(tile)) {
    b_SA(x, y) =
        static_cast<int16_t>(tile >= TILE_MAGIC_ACTIVE_LAST ? TILE_MAGIC_ACTIVE : tile + 1);
  }
}

// Every dormant wall on the board, wherever it lies, wakes in the next board;
// nothing is claimed.
void Activate_Magic_Walls() {
  for (q1_S = 0; q1_S <= kBoardRight; ++q1_S) {
    for (q2_S = 0; q2_S <= kBoardBottom; ++q2_S) {
      if (a_SA(q1_S, q2_S) == TILE_MAGIC_DORMANT) b_SA(q1_S, q2_S) = TILE_MAGIC_ACTIVE;
    }
  }
}
