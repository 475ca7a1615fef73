// brightvein_set.cpp -- Brightvein's pictures: a blue crystal cave lit by warm
// amber gems. Tiles here; title, menu, frames and digits in
// brightvein_screens.cpp.
#include <algorithm>
#include <cmath>

#include "brightvein_screens.h"
#include "creatures.h"
#include "digger.h"
#include "materials.h"
#include "picture_sets.h"

namespace {

// The cave's darkness: a deep indigo with a few faint motes.
Canvas Space() {
  // An indigo tile. A pixel becomes a mote only when its hash is above 0.985, which is about 1.5%
  // of the pixels.
  Canvas c(kTile, kTile, Hex(0x080a1c));
  EachPixel(c, [&](int x, int y) {
    // Hash01 depends only on x, y and the seed 77, so every call to Space gives the same tile.
    double h = Hash01(x, y, 77);
    if (h > 0.985) c.Set(x, y, Hex(0x141a36));
  });
  return c;
}

const EarthLook kEarth{MakeRamp({0x0c2430, 0x123646, 0x18495a, 0x205d6c, 0x2b7480, 0x3a8c94}),
                       MakeRamp({0x1a3a4c, 0x2a5468, 0x3d6e84, 0x5a8ea0, 0x7fb0bc}),
                       MakeRamp({0xffc860, 0xffe6a0, 0xf09a30}), 511};

const StoneLook kBoulder{
    MakeRamp({0x161a2c, 0x232a42, 0x343e5c, 0x4a5676, 0x647394, 0x8594b2, 0xb0bdd4, 0xdfe8f4}),
    Hex(0x05060e), 13.6, 0.04, 500};

const BrickLook kWall{MakeRamp({0x1c1838, 0x28224e, 0x363066, 0x463f80, 0x5a5298, 0x7068b0}),
                      Hex(0x0a0818), 513};

const PlateLook kSteel{
    MakeRamp({0x1a2030, 0x2c3448, 0x434e66, 0x5e6c86, 0x7e8ea8, 0xa4b2c8, 0xd0dae8, 0xf4f8ff}),
    Hex(0x0a0c14), Ramp{}, 0.0, 505};

const GemLook kGem{
    MakeRamp({0x3a1206, 0x6a2208, 0x9c3c0a, 0xcc6212, 0xec8e24, 0xfcb848, 0xffd884, 0xfff2cc}),
    Hex(0x1a0804), Hex(0xffffff)};

const DiggerLook kDigger{MakeRamp({0x7a4a08, 0xc88a10, 0xf4c430, 0xfff080}),  // helmet
                         MakeRamp({0x8a4a30, 0xd08a64, 0xf4c0a0}),            // skin
                         MakeRamp({0x2a1410, 0x4a2818, 0x6a3c20}),            // hair
                         MakeRamp({0x6a1410, 0xb02a18, 0xe0502a, 0xff8a50}),  // coat
                         MakeRamp({0x141a38, 0x243466, 0x3a5294}),            // trousers
                         MakeRamp({0x1a120e, 0x3a2618, 0x5e4028}),            // boots
                         Ramp{},
                         Hex(0x04050c),
                         Hex(0x10121e),
                         Hex(0xffffff),
                         Hex(0xfffbe0),
                         kClear,
                         false};

const ButterflyLook kButterfly{MakeRamp({0x3a0a3a, 0x6a1460, 0xa82490, 0xe04cb8, 0xff8ad8}),
                               Hex(0x1a0420), Hex(0xffe070),
                               MakeRamp({0x1a1020, 0x3a2840, 0x6a5478}), Hex(0x050208)};

const FireflyLook kFirefly{MakeRamp({0x0a3048, 0x146a8a, 0x20a8c8, 0x60e0f0, 0xc0fcff, 0xffffff}),
                           MakeRamp({0x101420, 0x283040, 0x485468}), Rgba{0xa0, 0xd8, 0xff, 110},
                           Hex(0x03040a)};

const AmoebaLook kAmoeba{MakeRamp({0x0e2a08, 0x1e4a10, 0x2e7018, 0x489a22, 0x70c434, 0xa8e860}),
                         Hex(0x123008), Hex(0xe0ffb0)};

const BlastLook kBlast{
    MakeRamp({0x2a0604, 0x6a1006, 0xb02a08, 0xe8600c, 0xffa020, 0xffe070, 0xfffbe0}),
    MakeRamp({0x140e1c, 0x2a2236, 0x443a52, 0x625a70})};

const FollowerLook kFollower{MakeRamp({0x1e0a3a, 0x3a1670, 0x5a28a8, 0x8448d8, 0xb080f0, 0xe0c8ff}),
                             Hex(0x0a0418), Hex(0xfff0ff), Hex(0x06020e)};

// Dark stone under strain, its cracks already glowing: a wall about to burst.
const CobbleLook kBlastWall{
    MakeRamp({0x0e0a0e, 0x1a1418, 0x282024, 0x382c2e, 0x4a3c3c, 0x60504e, 0x7a6862}), Hex(0x0a0404),
    3, 7010, MakeRamp({0x4a0808, 0x7a0e0c, 0xb01c10, 0xe03c1c, 0xff7a3c, 0xffc890})};

const Ramp kDoorLight = MakeRamp({0x8a3a0a, 0xd0701a, 0xf4a83a, 0xffd878, 0xfff4c8, 0xffffff});

// ---------------------------------------------------------------------------
// The four ornamental blocks
// ---------------------------------------------------------------------------

// Carved blue stone with an amber cabochon set in a sunken square.
Canvas BlockInlay() {
  // The carved stone is the bevelled block. The lines below sink a square into it and set an amber
  // stone in the square.
  Canvas c =
      BevelBlock(MakeRamp({0x10182c, 0x1c2844, 0x2a3a5e, 0x3c5078, 0x566c94, 0x7a90b4}), 3, 4000);
  // Draws a one-pixel square outline from 8 to 23: dark on the top and left sides, light on the
  // bottom and right sides, so the square reads as sunken under light from the top left.
  for (int i = 8; i < 24; ++i) {
    c.Set(i, 8, Hex(0x0c1222));
    c.Set(8, i, Hex(0x0c1222));
    c.Set(i, 23, Hex(0x6c82a6));
    c.Set(23, i, Hex(0x6c82a6));
  }
  const Ramp amber = MakeRamp({0x5a1e06, 0x9a400c, 0xd87418, 0xffaa38, 0xffdc90, 0xfffaf0});
  EachPixel(c, [&](int x, int y) {
    // Offsets are measured from the tile centre (16, 16) at pixel centres, in units of the stone's
    // 5.5-pixel radius, so d <= 1 is inside the stone.
    double dx = (x + 0.5 - 16) / 5.5, dy = (y + 0.5 - 16) / 5.5;
    double d = std::hypot(dx, dy);
    if (d > 1) return;
    // The rim with d > 0.82 is a dark setting. Inside it the ramp falls toward the bottom right.
    // For pixel (16, 16): dx = dy ≈ 0.09 and d ≈ 0.13, so t ≈ 0.75 − 0.045 − 0.045 − 0.039 ≈ 0.62.
    c.Set(x, y,
          d > 0.82 ? Hex(0x1a0804) : RampAt(amber, 0.75 - 0.5 * dx - 0.5 * dy - 0.3 * d, x, y));
  });
  // Two highlight pixels sit in the upper left, where the ramp is already at its brightest.
  c.Set(13, 13, Hex(0xffffff));
  c.Set(14, 13, Hex(0xfff0c0));
  return c;
}

// A teal crystal stud: four faces of a low pyramid, each at its own light.
Canvas BlockStud() {
  const Ramp teal =
      MakeRamp({0x04201e, 0x0a3a36, 0x146058, 0x228a7c, 0x3cb4a0, 0x7ee0cc, 0xd0fff4});
  Canvas c(kTile, kTile);
  EachPixel(c, [&](int x, int y) {
    double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
    double t;
    // Comparing |dx| with |dy| splits the tile along its diagonals into four triangles around a
    // flat 8 x 8 top. The faces run top, left, right, bottom from bright to dark, so the light
    // comes from the top left. On an exact diagonal the >= gives the upper pixels to the up face.
    if (std::abs(dx) < 4 && std::abs(dy) < 4)
      t = 0.82;  // the flat top
    else if (-dy >= std::abs(dx))
      t = 0.68;  // facing up
    else if (-dx > std::abs(dy))
      t = 0.52;  // facing left
    else if (dx > std::abs(dy))
      t = 0.28;  // facing right
    else
      t = 0.14;  // facing down
    // Pixels near the diagonals, outside the flat top, are brightened by 0.15 to mark the
    // pyramid's ridges.
    if (std::abs(std::abs(dx) - std::abs(dy)) < 0.8 && std::max(std::abs(dx), std::abs(dy)) > 4)
      t += 0.15;
    // The border is set after the face shading, so it overrides it. The dark test comes second,
    // which leaves the corners (0, 31) and (31, 0) dark.
    if (x == 0 || y == 0) t = 0.95;
    if (x == 31 || y == 31) t = 0.0;
    // RampFlat rounds to the nearest step without dithering, so each face is one flat colour.
    c.Set(x, y, RampFlat(teal, t));
  });
  c.Set(12, 12, Hex(0xffffff));
  return c;
}

// Mosaic of blue and gold tiles in grout.
Canvas BlockMosaic() {
  const Ramp blue = MakeRamp({0x0a1640, 0x142a6a, 0x22449a, 0x3a66c4});
  const Ramp gold = MakeRamp({0x6a4208, 0xa8700e, 0xdca228, 0xfcd86a});
  Canvas c(kTile, kTile, Hex(0x05070e));
  for (int ty = 0; ty < 4; ++ty) {
    for (int tx = 0; tx < 4; ++tx) {
      // A 4 x 4 checkerboard of 8-pixel tiles, alternating blue and gold.
      const Ramp& r = (tx + ty) % 2 == 0 ? blue : gold;
      // Only pixels 1 to 6 of each 8 are painted. Pixels 0 and 7 stay grout, so neighbouring tiles
      // have two pixels of grout between them. Two whole blocks placed side by side also meet with
      // two pixels of grout, one from each block.
      for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x) {
          // The hash takes the tile's position rather than the pixel's, so each small tile is one
          // slightly different flat shade.
          double t = 0.55 + 0.1 * (Hash01(tx, ty, 4002) - 0.5);
          if (x == 1 || y == 1) t = 0.95;
          if (x == 6 || y == 6) t = 0.1;
          c.Set(tx * 8 + x, ty * 8 + y, RampFlat(r, t));
        }
      }
    }
  }
  return c;
}

// Polished obsidian with a golden sun ring.
Canvas BlockSun() {
  Canvas c =
      BevelBlock(MakeRamp({0x06040c, 0x100a1c, 0x1a122c, 0x261a40, 0x3a2a5a, 0x5a4a80}), 2, 4003);
  EachPixel(c, [&](int x, int y) {
    // A two-pixel-wide diagonal streak from the top left to the bottom right, mixed 30% toward
    // pale violet, gives the polished gleam. The range x 4..27 stops it short of the tile's edges.
    if (std::abs(x - y) < 2 && x > 3 && x < 28) c.Set(x, y, Mix(c.At(x, y), Hex(0x8a7ab0), 0.3));
  });
  const Ramp gold = MakeRamp({0x5a3806, 0x9a6810, 0xd8a028, 0xffd860, 0xfff4c0});
  EachPixel(c, [&](int x, int y) {
    double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
    double d = std::hypot(dx, dy);
    double a = std::atan2(dy, dx);
    bool ring = d > 5.5 && d < 8.3;
    bool core = d < 3.0;
    // remainder(a, π/4) is the angle to the nearest multiple of 45°. Multiplied by d it
    // approximates the distance to that ray, so each of the eight rays keeps a width of about 2.2
    // pixels along its whole length.
    bool ray = d > 9.5 && d < 13.5 && std::abs(std::remainder(a, 3.14159265 / 4)) * d < 1.1;
    // The gold darkens toward the bottom right: t = 0.6 − 0.02(dx + dy), so at dx + dy = −15 t is
    // 0.9, and at +15 it is 0.3.
    if (ring || core || ray) c.Set(x, y, RampFlat(gold, 0.6 - 0.06 * (dx + dy) / 3));
  });
  return c;
}

// Standing (506), then the idle poses 507..510: a glance left, a nod with
// closed eyes, a glance right, and a sleepy push at the helmet.
const Idle kIdle[5] = {{Eyes::Open, 0, 0, false},
                       {Eyes::LookLeft, -1, 0, false},
                       {Eyes::Closed, 0, 1, false},
                       {Eyes::LookRight, 1, 0, false},
                       {Eyes::Half, 0, 0, true}};

// A sprite layer set on the cave's darkness.
Canvas OnSpace(const Canvas& layer, const Canvas& space) {
  // The layer is composited over a copy of the darkness, so its clear pixels show the cave tile
  // behind it.
  Canvas c = space;
  Paste(c, layer, 0, 0);
  return c;
}

}  // namespace

PictureSet BrightveinPictures() {
  PictureSet set;
  // One darkness tile is shared by every sprite below and is also stored plain as 8005, so the
  // sprites' backgrounds match the empty cells.
  Canvas space = Space();
  for (int p = 0; p < 8; ++p) set.push_back({100 + p, Gem(kGem, p, 8, space)});
  for (int f = 0; f < 8; ++f) set.push_back({200 + f, OnSpace(DiggerSide(kDigger, f), space)});
  // Numbers 208..215 hold the same eight side frames mirrored, the other facing of 200..207.
  for (int f = 0; f < 8; ++f)
    set.push_back({208 + f, OnSpace(MirrorX(DiggerSide(kDigger, f)), space)});
  for (int s = 0; s < 2; ++s) set.push_back({216 + s, OnSpace(DiggerFront(kDigger, s), space)});
  for (int s = 0; s < 2; ++s) set.push_back({218 + s, OnSpace(DiggerBack(kDigger, s), space)});
  set.push_back({260, Doorway(Plate(kSteel), kDoorLight, Hex(0x2a1004), true)});
  set.push_back({4000, BlockInlay()});
  set.push_back({4001, BlockStud()});
  set.push_back({4002, BlockMosaic()});
  set.push_back({4003, BlockSun()});
  set.push_back({500, StoneInEarth(kBoulder, kEarth, 0, space)});
  set.push_back({505, Plate(kSteel)});
  for (int i = 0; i < 5; ++i)
    set.push_back({506 + i, OnSpace(DiggerStanding(kDigger, kIdle[i]), space)});
  set.push_back({511, Earth(kEarth)});
  set.push_back({513, Bricks(kWall)});
  // Stored as 5000..5008 in the order of this table, so the table alone decides which mask each
  // number shows.
  const int boulderMasks[9] = {15, 14, 6, 12, 9, 3, 11, 7, 13};
  for (int i = 0; i < 9; ++i)
    set.push_back({5000 + i, StoneInEarth(kBoulder, kEarth, boulderMasks[i], space)});
  // n runs from 7 down to 0, so 7000 gets n = 7 and 7007 gets n = 0, and the numbers are still
  // pushed in rising order.
  for (int n = 7; n >= 0; --n) set.push_back({7007 - n, EarthClod(kEarth, n, space)});
  set.push_back({150, Bubble(Hex(0x60d0e0), Hex(0x9ae8f0), Hex(0xffffff), space)});
  for (int p = 0; p < 8; ++p) set.push_back({300 + p, Butterfly(kButterfly, p, 8, space)});
  // A new wall is built for each phase and Shimmer is applied to that copy, so phases 520..523
  // differ only by their own phase p.
  for (int p = 0; p < 4; ++p) {
    Canvas wall = Bricks(kWall);
    Shimmer(wall, Hex(0xb0f0ff), Hex(0x3aa0d0), p, 4);
    set.push_back({520 + p, wall});
  }
  for (int p = 0; p < 8; ++p) set.push_back({570 + p, Amoeba(kAmoeba, p, 8, space)});
  for (int p = 0; p < 8; ++p) set.push_back({724 + p, Firefly(kFirefly, p, 8, space)});
  for (int p = 0; p < 8; ++p) set.push_back({5010 + p, Follower(kFollower, p, 8, space)});
  set.push_back({7010, Cobbles(kBlastWall)});
  // The five sparkle amounts for 8000..8004 are not evenly spaced. The steps shrink toward full
  // strength.
  const double sparkle[5] = {0.0, 0.35, 0.6, 0.8, 1.0};
  for (int i = 0; i < 5; ++i)
    set.push_back(
        {8000 + i, Sparkle(Hex(0xffffff), Hex(0xffd880), Hex(0xffb040), sparkle[i], space)});
  set.push_back({8005, space});
  // (p + 0.5) / 8 takes the middle of each eighth, 0.0625 to 0.9375, so no blast frame sits at
  // exactly 0 or 1.
  for (int p = 0; p < 8; ++p) set.push_back({8100 + p, Blast(kBlast, (p + 0.5) / 8, space)});

  // The cast is drawn on a clear tile rather than on the darkness, so the figures paste over the
  // title and menu caves with only their own pixels.
  Canvas clear(kTile, kTile);
  BrightveinCast cast{DiggerStanding(kDigger, kIdle[0]),
                      Gem(kGem, 0, 8, clear),
                      StoneLayer(kBoulder),
                      Butterfly(kButterfly, 1, 8, clear),
                      Firefly(kFirefly, 0, 8, clear),
                      EarthField(kEarth, 304, 32)};
  set.push_back({250, BrightveinTitle(cast)});
  set.push_back({270, BrightveinMenu(cast)});
  for (Picture& p : BrightveinFrames()) set.push_back(std::move(p));
  for (Picture& p : BrightveinDigits()) set.push_back(std::move(p));
  // The pictures are pushed out of numeric order (4000..4003 before 500, for example). The final
  // sort by number gives the set a fixed order whatever the push order.
  std::sort(set.begin(), set.end(),
            [](const Picture& a, const Picture& b) { return a.number < b.number; });
  return set;
}
