// rubblerun_set.cpp -- Rubblerun's pictures: a sun-baked mine of ochre clay,
// terracotta brick and rusting iron, where emeralds are the prize and a
// grey-bearded old miner digs among grey rubble. Empty space is plain black.
#include <algorithm>
#include <cmath>

#include "creatures.h"
#include "digger.h"
#include "materials.h"
#include "picture_sets.h"
#include "scenes.h"

namespace {

const EarthLook kEarth{MakeRamp({0x2a1406, 0x48260c, 0x663812, 0x84501c, 0xa06828, 0xbc8438}),
                       MakeRamp({0x4a3424, 0x6c4e38, 0x90705a, 0xb4967c, 0xd8c0a4}), Ramp{}, 1511};

const StoneLook kBoulder{
    MakeRamp({0x141210, 0x26221e, 0x3a342e, 0x524a42, 0x6c6258, 0x8a7e72, 0xaea294, 0xd8ccbe}),
    Hex(0x050403), 13.4, 0.07, 1500};

const BrickLook kWall{MakeRamp({0x3a120a, 0x5c1c10, 0x802a16, 0xa23c20, 0xc05636, 0xdc7a56}),
                      Hex(0x1c0e08), 1513};

const PlateLook kSteel{
    MakeRamp({0x121214, 0x1e1e22, 0x2e2e34, 0x424248, 0x5a5a62, 0x76767e, 0x9a9aa2, 0xc4c4ca}),
    Hex(0x060606), MakeRamp({0x3a1808, 0x6a2c10, 0x9a4a1c, 0xc06a2c}), 0.35, 1505};

const GemLook kGem{
    MakeRamp({0x032016, 0x063e2a, 0x0a6242, 0x12885a, 0x22b076, 0x50d69a, 0x9cf4cc, 0xf0fff8}),
    Hex(0x010c08), Hex(0xffffff)};

const DiggerLook kDigger{MakeRamp({0x2a1608, 0x5a3414, 0x8a5a28, 0xb88a4a}),  // leather hat
                         MakeRamp({0x7a4028, 0xc88058, 0xecb090}),            // skin
                         MakeRamp({0x3a3a3a, 0x6a6a6a, 0x9a9a9a}),            // hair
                         MakeRamp({0x6a5a44, 0xa8977a, 0xd8ccb0, 0xf8f0e0}),  // shirt
                         MakeRamp({0x142848, 0x24487a, 0x3a68a8}),            // denim
                         MakeRamp({0x1a0e08, 0x3a2212, 0x5a3a20}),            // boots
                         MakeRamp({0x5a5a5e, 0x8e8e92, 0xc8c8cc}),            // beard
                         Hex(0x000000),
                         Hex(0x1a0e08),
                         Hex(0xffffff),
                         kClear,
                         Hex(0xc8301c),
                         true};

const ButterflyLook kButterfly{MakeRamp({0x0a1a4a, 0x143080, 0x2050b8, 0x3a80e0, 0x80c0ff}),
                               Hex(0x060a1e), Hex(0xffa030),
                               MakeRamp({0x1a1410, 0x3a3028, 0x6a5a48}), Hex(0x000000)};

const FireflyLook kFirefly{MakeRamp({0x401004, 0x8a2a06, 0xd05a0c, 0xff9a20, 0xffd860, 0xffffe0}),
                           MakeRamp({0x1a1008, 0x3a2614, 0x5e4026}), Rgba{0xff, 0xd8, 0xa0, 100},
                           Hex(0x000000)};

const AmoebaLook kAmoeba{MakeRamp({0x141a04, 0x28320a, 0x404e12, 0x5c6c1a, 0x7e8c28, 0xa8b04a}),
                         Hex(0x3a1a0a), Hex(0xf0f0b0)};

const BlastLook kBlast{
    MakeRamp({0x2a0a02, 0x6a1a04, 0xb03a08, 0xe8700c, 0xffaa28, 0xffe480, 0xfffde8}),
    MakeRamp({0x1a1410, 0x3a3028, 0x5a4e42, 0x7e7264})};

// Old timbers shoring a shaft, with the daylight shining up it.
Canvas Timbers() {
  const Ramp wood = MakeRamp({0x2a1406, 0x4a260e, 0x6e3c18, 0x925426, 0xb47038});
  // Starts black, and pixels outside the posts and lintel are never painted, so the shaft between
  // the posts stays black.
  Canvas c(kTile, kTile, Hex(0x000000));
  EachPixel(c, [&](int x, int y) {
    // Posts fill columns 0..6 and 25..31, and the lintel fills the top six rows; where they
    // overlap, only the lintel's edge rules apply.
    bool post = x < 7 || x > 24;
    bool lintel = y < 6;
    if (!post && !lintel) return;
    // Grain runs along x on the lintel and along y on the posts; the sine keeps it within
    // 0.15..0.85, so t spans 0.3025..0.5475 before the edge tweaks.
    double grain = 0.5 + 0.35 * std::sin((lintel ? x : y) * 0.7 + 3 * ValueNoise(x, y, 5, 1260));
    double t = 0.25 + 0.35 * grain;
    // The lintel's top row is lit and its bottom row shaded; below the lintel each post is lit on
    // its left column (0, 25) and shaded on its right (6, 31).
    if (lintel && (y == 0)) t += 0.3;
    if (lintel && y == 5) t -= 0.25;
    if (post && !lintel && (x == 0 || x == 25)) t += 0.25;
    if (post && !lintel && (x == 6 || x == 31)) t -= 0.25;
    c.Set(x, y, RampAt(wood, t, x, y));
  });
  // Iron nails where lintel meets post.
  for (int nx : {3, 28}) {
    // Each nail sits in its post's middle column (3, 28) on the lintel's middle row, with a grey
    // glint up and to the left.
    c.Set(nx, 3, Hex(0x141414));
    c.Set(nx - 1, 2, Hex(0x8a8a8a));
  }
  return c;
}

// The title: the old miner at a rubble heap under the mine's warm light.
Canvas Title(const Canvas& digger, const Canvas& boulder, const Canvas& gem,
             const Canvas& butterfly, const Canvas& firefly) {
  const CaveLook cave{
      MakeRamp({0x060302, 0x120804, 0x221006, 0x381c0a, 0x52300e, 0x704614, 0x905e1c}),
      MakeRamp({0x0c0604, 0x1a0e06, 0x2a180a, 0x3c2410, 0x543418}),
      MakeRamp({0x040201, 0x0c0603, 0x160c06, 0x22140a, 0x301e10}),
      Hex(0xc88a40),
      Rgba{0xc8, 0x4a, 0x1c, 255},
      Hex(0xffa040),
      1250};
  // The 304 by 32 earth field, doubled, fills rows 288..351 of the 608 by 352 title, and row 287
  // is blacked out as a hard ground line.
  Canvas c = CaveScene(cave, 608, 352);
  Paste(c, Enlarge(EarthField(kEarth, 304, 32), 2), 0, 288);
  for (int x = 0; x < 608; ++x) c.Set(x, 287, Hex(0x000000));
  // A heap of rubble: boulders stacked on the right, an emerald in it.
  Canvas big = Enlarge(boulder, 2);
  // Three doubled boulders sit at y 224 and two at y 166, shifted 30 pixels so each upper one
  // rests over a gap.
  Paste(c, big, 380, 224);
  Paste(c, big, 440, 224);
  Paste(c, big, 500, 224);
  Paste(c, big, 410, 166);
  Paste(c, big, 470, 166);
  Paste(c, Enlarge(gem, 2), 440, 112);
  Paste(c, Enlarge(gem, 2), 300, 224);
  Paste(c, Enlarge(digger, 2), 150, 226);
  Paste(c, Enlarge(butterfly, 2), 90, 150);
  Paste(c, Enlarge(firefly, 2), 250, 140);
  const LetterLook letters{MakeRamp({0x6a1c08, 0x96300e, 0xc04a1a, 0xe07a34, 0xf4ac64, 0xffdcac}),
                           Hex(0xfff0d8),
                           Hex(0x4a1206),
                           Hex(0x0a0402),
                           Rgba{0, 0, 0, 170},
                           5};
  // Centred on x 304, half the title's width; the hint below sits in the earth band at scale 2
  // with a clear shadow, so no shadow is drawn.
  LetteringCentred(c, "RUBBLERUN", 304, 40, 8, true, letters);
  const LetterLook hint{MakeRamp({0x9a7a5a, 0xc0a07c, 0xe0c8a4}),
                        Hex(0xf4e4c8),
                        Hex(0x6a5038),
                        Hex(0x0a0402),
                        kClear,
                        0};
  LetteringCentred(c, "PRESS ANY KEY", 304, 318, 2, false, hint);
  return c;
}

// Standing (506), then the idle poses 507..510: a glance left, a nod with
// closed eyes, a glance right, and a hand pushing the hat back.
const Idle kIdle[5] = {{Eyes::Open, 0, 0, false},
                       {Eyes::LookLeft, -1, 0, false},
                       {Eyes::Closed, 0, 1, false},
                       {Eyes::LookRight, 1, 0, false},
                       {Eyes::Half, 0, 0, true}};

// Sprites come on clear layers; pasting them on black matches the plain black space, while the
// title takes clear ones so no black square shows over the cave.
Canvas OnBlack(const Canvas& layer) {
  Canvas c(kTile, kTile, Hex(0x000000));
  Paste(c, layer, 0, 0);
  return c;
}

}  // namespace

// Pictures may be pushed in any order because the set is sorted by number at the end, so the title
// (250) can go in last.
PictureSet RubblerunPictures() {
  PictureSet set;
  Canvas black(kTile, kTile, Hex(0x000000));
  Canvas clear(kTile, kTile);
  // Each animation takes consecutive numbers, one per phase p of n: gems 100..107, the digger
  // 200..207, its mirror image 208..215, and butterflies 300..307.
  for (int p = 0; p < 8; ++p) set.push_back({100 + p, Gem(kGem, p, 8, black)});
  for (int f = 0; f < 8; ++f) set.push_back({200 + f, OnBlack(DiggerSide(kDigger, f))});
  for (int f = 0; f < 8; ++f) set.push_back({208 + f, OnBlack(MirrorX(DiggerSide(kDigger, f)))});
  set.push_back(
      {260, Doorway(Timbers(), MakeRamp({0x6a3008, 0xb0601a, 0xe8a040, 0xffd890, 0xfff8e0}),
                    Hex(0x1a0a02), false)});
  for (int p = 0; p < 8; ++p) set.push_back({300 + p, Butterfly(kButterfly, p, 8, black)});
  set.push_back({500, OnBlack(StoneLayer(kBoulder))});
  set.push_back({505, Plate(kSteel)});
  // kIdle[0] gives the standing pose 506, and entries 1..4 give the idle poses 507..510.
  for (int i = 0; i < 5; ++i) set.push_back({506 + i, OnBlack(DiggerStanding(kDigger, kIdle[i]))});
  set.push_back({511, Earth(kEarth)});
  set.push_back({513, Bricks(kWall)});
  for (int p = 0; p < 4; ++p) {
    // Shimmer changes the wall it is given, so each phase 520..523 starts from a fresh brick wall
    // rather than from the previous phase.
    Canvas wall = Bricks(kWall);
    Shimmer(wall, Hex(0xffe890), Hex(0xd06a10), p, 4);
    set.push_back({520 + p, wall});
  }
  for (int p = 0; p < 4; ++p) set.push_back({524 + p, Firefly(kFirefly, p, 4, black)});
  // Blasts 528..530 show the same blast at three ages; they fall between fireflies 524..527 and
  // amoebas 531..534.
  const double blastAge[3] = {0.15, 0.4, 0.7};
  for (int p = 0; p < 3; ++p) set.push_back({528 + p, Blast(kBlast, blastAge[p], black)});
  for (int p = 0; p < 4; ++p) set.push_back({531 + p, Amoeba(kAmoeba, p, 4, black)});
  set.push_back(
      {250, Title(DiggerStanding(kDigger, kIdle[0]), StoneLayer(kBoulder), Gem(kGem, 0, 8, clear),
                  Butterfly(kButterfly, 1, 8, clear), Firefly(kFirefly, 0, 4, clear))});
  // Every number here is distinct, so the sort's lack of stability never matters.
  std::sort(set.begin(), set.end(),
            [](const Picture& a, const Picture& b) { return a.number < b.number; });
  return set;
}

bool PicturesOfGame(const std::string& game, PictureSet* set) {
  // Names match exactly, case included; the chosen set replaces whatever *set held.
  if (game == "brightvein") {
    *set = BrightveinPictures();
  } else if (game == "rubblerun") {
    *set = RubblerunPictures();
  } else {
    return false;
  }
  return true;
}
