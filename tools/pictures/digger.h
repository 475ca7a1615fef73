// digger.h -- the player's digger in every pose: eight walking frames seen
// from the side, two each walking toward and away from the viewer, standing,
// and the idle glances and blinks. Built from limbs on a small skeleton so
// the walk cycle stays consistent from frame to frame.
#pragma once

#include "canvas.h"

struct DiggerLook {
  Ramp hat;    // helmet or hat, dark to light
  Ramp skin;
  Ramp hair;
  Ramp coat;
  Ramp legs;
  Ramp boots;
  Ramp beard;  // empty: clean-shaven
  Rgba outline;
  Rgba eye;
  Rgba eyeWhite;
  Rgba lamp;       // the helmet lamp; fully clear for a brimmed hat
  Rgba scarf;      // fully clear for none
  bool brimmedHat; // a wide-brimmed hat instead of a lamp helmet
};

enum class Eyes { Open, Half, Closed, LookLeft, LookRight };

// Walking right, frame 0..7 of the cycle, as a clear-backed layer.
Canvas DiggerSide(const DiggerLook& look, int frame);
// Facing the viewer; step -1 standing, 0 or 1 the two walking frames.
Canvas DiggerFront(const DiggerLook& look, Eyes eyes, int step);
// Walking away from the viewer, step 0 or 1.
Canvas DiggerBack(const DiggerLook& look, int step);
