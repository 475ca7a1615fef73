// creatures.h -- everything in the cave that moves or glows: butterflies,
// fireflies, the amoeba, explosions, sparkles, bubbles, the follower and the
// shimmer of an active magic wall. Each takes its phase and the number of
// phases of its cycle, so a 4-phase and an 8-phase cycle both loop.
#pragma once

#include "canvas.h"

struct ButterflyLook {
  Ramp wing;  // dark to light
  Rgba rim;   // the dark band along the wing edges
  Rgba spot;  // eyespots and rim dots
  Ramp body;
  Rgba outline;
};
// Seen from above; the wings open and close once per cycle.
Canvas Butterfly(const ButterflyLook& look, int phase, int phases, const Canvas& background);

struct FireflyLook {
  Ramp glow;  // the light, dim to white-hot
  Ramp body;
  Rgba wing;  // translucent
  Rgba outline;
};
// A glowing beetle whose light swells and fades once per cycle while its
// wings beat.
Canvas Firefly(const FireflyLook& look, int phase, int phases, const Canvas& background);

struct AmoebaLook {
  Ramp slime;  // dark to light
  Rgba nucleus;
  Rgba shine;
};
// A pulsing mass that fills the cell, seamless with its neighbours.
Canvas Amoeba(const AmoebaLook& look, int phase, int phases, const Canvas& background);

struct BlastLook {
  Ramp fire;   // dark red to white
  Ramp smoke;  // dark to light
};
// One moment of a blast: the fireball blooms over the first half of `age`
// (0..1) and breaks into smoke and embers over the second.
Canvas Blast(const BlastLook& look, double age, const Canvas& background);

// A twinkle on empty space, `size` 0 (a fleck) to 1 (a full star).
Canvas Sparkle(Rgba core, Rgba rays, Rgba glow, double size, const Canvas& background);

// A soap-film bubble filling the cell, tinted by `film`.
Canvas Bubble(Rgba film, Rgba rim, Rgba shine, const Canvas& background);

struct FollowerLook {
  Ramp orb;  // dark to light
  Rgba eye;
  Rgba spark;
  Rgba outline;
};
// A floating eye with three sparks circling it.
Canvas Follower(const FollowerLook& look, int phase, int phases, const Canvas& background);

// A band of light running diagonally over a wall; phase moves it one step.
void Shimmer(Canvas& wall, Rgba light, Rgba mortarGlow, int phase, int phases);
