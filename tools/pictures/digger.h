// digger.h -- the player's digger in every pose: eight walking frames seen
// from the side, two each walking toward and away from the viewer, standing,
// and the idle glances and blinks. Built from limbs on a small skeleton so
// the walk cycle stays consistent from frame to frame.
#pragma once

#include "canvas.h"

struct DiggerLook {
  Ramp hat;  // helmet or hat, dark to light
  Ramp skin;
  Ramp hair;
  Ramp coat;
  Ramp legs;
  Ramp boots;
  Ramp beard;  // empty: clean-shaven
  Rgba outline;
  Rgba eye;
  Rgba eyeWhite;
  Rgba lamp;        // the helmet lamp; fully clear for a brimmed hat
  Rgba scarf;       // fully clear for none
  bool brimmedHat;  // a wide-brimmed hat instead of a lamp helmet
};

enum class Eyes { Open, Half, Closed, LookLeft, LookRight };

// Walking right, frame 0..7 of the cycle, as a clear-backed layer.
Canvas DiggerSide(const DiggerLook& look, int frame);
// A standing pose facing the viewer: where the eyes look, a turn or nod of
// the head (in pixels), and a hand raised to the hat.
struct Idle {
  Eyes eyes;
  int headDx, headDy;
  bool handUp;
};
Canvas DiggerStanding(const DiggerLook& look, const Idle& idle);
// Walking toward the viewer, step 0 or 1.
Canvas DiggerFront(const DiggerLook& look, int step);
// Walking away from the viewer, step 0 or 1.
Canvas DiggerBack(const DiggerLook& look, int step);
