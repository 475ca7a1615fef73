// materials.h -- the still materials of a cave, as 32 x 32 tiles: earth,
// stone, brick, steel and gems. Each recipe takes its colours from the
// caller, so the two games share the craft but not the look.
#pragma once

#include <cstdint>

#include "canvas.h"

constexpr int kTile = 32;

// Light comes from the upper left and a little from the front.
struct Vec3 {
  double x, y, z;
};
Vec3 LightDir();
double Dot(Vec3 a, Vec3 b);
Vec3 Normalize(Vec3 v);

// Seamless earth: grains and pebbles on a mottled ground. Sparks are rare
// bright flecks (ore glints); none when sparks is empty.
struct EarthLook {
  Ramp ground;  // dark to light
  Ramp pebble;  // dark to light
  Ramp sparks;
  uint32_t seed;
};
Canvas Earth(const EarthLook& look);
// The same earth over any size, repeating every w x h.
Canvas EarthField(const EarthLook& look, int w, int h);
// The earth cut into a clod that has `neighbours` (0..7) earthy neighbours:
// the fewer it has, the rounder and more lifted it looks. Outside the clod
// the background shows.
Canvas EarthClod(const EarthLook& look, int neighbours, const Canvas& background);

// A round stone with light, a glossy highlight and a few cracks.
struct StoneLook {
  Ramp stone;
  Rgba outline;
  double radius;
  double lumpiness;  // 0 a true circle
  uint32_t seed;
};
// The stone as a layer (clear outside it, outline included).
Canvas StoneLayer(const StoneLook& look);
// `earthSides`: 1 earth above, 2 right, 4 below, 8 left. Those sides of the
// background become earth packed around the stone, shadowed by it.
Canvas StoneInEarth(const StoneLook& look, const EarthLook& earth, int earthSides,
                    const Canvas& background);

// Bricks in courses of 8 pixels, half a brick offset per course, seamless.
struct BrickLook {
  Ramp brick;
  Rgba mortar;
  uint32_t seed;
};
Canvas Bricks(const BrickLook& look);
// True where the brick pattern has mortar.
bool BrickMortar(int x, int y);

// Packed stones or clods: seamless cells with lit upper-left faces and
// cracks between them; `cells` across the tile. With a glow ramp the cracks
// burn instead: hot along their middle, hotter in some stretches than in
// others, and the heat reddens the stones' rims.
struct CobbleLook {
  Ramp face;
  Rgba crack;
  int cells;
  uint32_t seed;
  Ramp glow;  // cool to hot; empty for plain dark cracks
};
Canvas Cobbles(const CobbleLook& look);

// A bevelled plate with four rivets; `rust` (0..1) spots it.
struct PlateLook {
  Ramp metal;
  Rgba outline;
  Ramp rust;
  double rustiness;
  uint32_t seed;
};
Canvas Plate(const PlateLook& look);

// An open doorway cut into `surround`, full of light: an arch or a square
// opening, a dark lip around it and the light spilling onto its edges.
Canvas Doorway(const Canvas& surround, const Ramp& light, Rgba lip, bool arch);

// A square block with a bevelled rim: lit top and left, shaded bottom and
// right, `rim` pixels wide; the face is left for the caller.
Canvas BevelBlock(const Ramp& ramp, int rim, uint32_t seed);

// A cut gem seen from the side, turning: phase 0..phases-1 turns it by one
// facet per quarter of the cycle, and a star glints on some phases.
struct GemLook {
  Ramp body;  // dark to light, at least 6 shades
  Rgba outline;
  Rgba glint;
};
Canvas Gem(const GemLook& look, int phase, int phases, const Canvas& background);

// A four-pointed twinkle of `size` (0..1) centred at (cx, cy), painted over.
void Twinkle(Canvas& c, double cx, double cy, double size, Rgba core, Rgba rays);
