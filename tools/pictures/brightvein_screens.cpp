// brightvein_screens.cpp -- Brightvein's title, menu, frames and digits.
#include "brightvein_screens.h"

#include <cmath>
#include <string>

#include "font.h"
#include "materials.h"
#include "scenes.h"

namespace {

constexpr int kScreenW = 608;
constexpr int kScreenH = 352;

const CaveLook kCave{
    MakeRamp({0x04050d, 0x080c1e, 0x0d1630, 0x132244, 0x1a3256, 0x244866, 0x336274}),
    MakeRamp({0x070b18, 0x0d1528, 0x142038, 0x1c2c4a, 0x27405e}),
    MakeRamp({0x020308, 0x060912, 0x0b111f, 0x111a2e, 0x18243c}),
    Hex(0x9a6a38),
    Hex(0xffb648),
    Hex(0xffa040),
    250};

const Ramp kAmber = MakeRamp({0x3a1206, 0x7a2a08, 0xb8520e, 0xec8e24, 0xffc460, 0xfff0c8});

const LetterLook kTitleLetters{
    MakeRamp({0x7a3208, 0xb85a0c, 0xe88e1c, 0xffc040, 0xffe890, 0xfffae0}),
    Hex(0xfffff4),
    Hex(0x5a2006),
    Hex(0x0a0408),
    Rgba{0, 0, 0, 170},
    5};

const LetterLook kMenuLetters{MakeRamp({0x3a7a8c, 0x5aa4b4, 0x86cad4, 0xb8e8ee, 0xeefcff}),
                              Hex(0xffffff),
                              Hex(0x24566a),
                              Hex(0x04060c),
                              Rgba{0, 0, 0, 150},
                              3};

const LetterLook kHintLetters{MakeRamp({0x6a7890, 0x8a98b0, 0xaab8cc}),
                              Hex(0xc8d4e4),
                              Hex(0x4a5468),
                              Hex(0x04060c),
                              kClear,
                              0};

// Gem clusters in the rock, the source of the cave's warm light.
void Crystalise(Canvas& c) {
  const double pools[6][3] = {{70, 292, 60}, {34, 170, 44}, {556, 312, 54},
                              {470, 30, 48}, {150, 24, 36}, {584, 150, 40}};
  for (const auto& p : pools) Glow(c, p[0], p[1], p[2], Hex(0xffa040), 0.45);
  Crystals(c, 58, 300, 0.5, 46, kAmber, Hex(0x140604), 1);
  Crystals(c, 24, 170, 1.5, 34, kAmber, Hex(0x140604), 2);
  Crystals(c, 560, 318, -0.4, 40, kAmber, Hex(0x140604), 3);
  Crystals(c, 470, 22, 3.0, 36, kAmber, Hex(0x140604), 4);
  Crystals(c, 150, 18, 3.4, 26, kAmber, Hex(0x140604), 5);
  Crystals(c, 590, 150, -1.6, 30, kAmber, Hex(0x140604), 6);
}

// A ledge of earth along the bottom, at double size like the figures on it.
void Ledge(Canvas& c, const Canvas& earth, int top) {
  Paste(c, Enlarge(earth, 2), 0, top);
  for (int x = 0; x < c.w; ++x) {
    c.Set(x, top, Mix(c.At(x, top), Hex(0xffffff), 0.25));
    c.Set(x, top - 1, Hex(0x020308));
  }
}

void Dim(Canvas& c, double f) {
  EachPixel(c, [&](int x, int y) { c.Set(x, y, Shade(c.At(x, y), f)); });
}

}  // namespace

Canvas BrightveinTitle(const BrightveinCast& cast) {
  Canvas c = CaveScene(kCave, kScreenW, kScreenH);
  Crystalise(c);
  Ledge(c, cast.ledge, 288);
  Paste(c, Enlarge(cast.digger, 2), 112, 288 - 62);
  Glow(c, 362, 256, 44, Hex(0xffa040), 0.4);
  Glow(c, 494, 256, 44, Hex(0xffa040), 0.4);
  Paste(c, Enlarge(cast.gem, 2), 330, 288 - 62);
  Paste(c, Enlarge(cast.boulder, 2), 398, 288 - 62);
  Paste(c, Enlarge(cast.gem, 2), 462, 288 - 62);
  Paste(c, Enlarge(cast.butterfly, 2), 196, 168);
  Paste(c, Enlarge(cast.firefly, 2), 430, 150);
  LetteringCentred(c, "BRIGHTVEIN", kScreenW / 2, 52, 8, true, kTitleLetters);
  LetteringCentred(c, "PRESS ANY KEY", kScreenW / 2, 150, 2, false, kHintLetters);
  return c;
}

Canvas BrightveinMenu(const BrightveinCast& cast) {
  Canvas c = CaveScene(kCave, kScreenW, kScreenH);
  Crystalise(c);
  Ledge(c, cast.ledge, 288);
  Dim(c, 0.6);
  LetteringCentred(c, "BRIGHTVEIN", kScreenW / 2, 34, 6, true, kTitleLetters);
  Panel(c, 206, 108, 568, 240, Hex(0x02040a), 0.7, Hex(0x2a4a5c));
  // The cursor's three places, one per item: the window draws the steel
  // cursor at x 264 and y 154 + 36 n, that is (232, 122 + 36 n) here.
  const char* items[3] = {"LEVEL EDITOR", "PLAY THE CAVES", "PLAY LEVEL.DAT"};
  for (int n = 0; n < 3; ++n) {
    int top = 122 + 36 * n;
    // A recessed socket: shaded top and left, lit bottom and right.
    for (int y = top - 1; y < top + 33; ++y) {
      for (int x = 231; x < 265; ++x) {
        Rgba col = Hex(0x0a1420);
        if (x == 264 || y == top + 32) col = Hex(0x34586c);
        if (x == 231 || y == top - 1) col = Hex(0x010204);
        c.Set(x, y, col);
      }
    }
    Lettering(c, items[n], 272, top + 16 - 21 / 2, 3, false, kMenuLetters);
  }
  Paste(c, Enlarge(cast.digger, 2), 96, 288 - 62);
  LetteringCentred(c, "UP AND DOWN TO CHOOSE, RETURN TO START", kScreenW / 2, 318, 2, false,
                   kHintLetters);
  return c;
}

// ---------------------------------------------------------------------------
// Frames: each theme is one texture over window coordinates that repeats
// every 301 pixels across, so the right side piece (drawn 602 pixels right of
// the left one) and the top and bottom pieces all meet without seams.
// ---------------------------------------------------------------------------

namespace {

constexpr int kRepeat = 301;

int WrapX(int x) {
  return ((x % kRepeat) + kRepeat) % kRepeat;
}

// Theme 1: blue cobbles seamed with amber.
Rgba FrameCobbles(int wx, int wy) {
  static const Ramp stone = MakeRamp({0x0c1222, 0x162038, 0x22304e, 0x304266, 0x42587e, 0x5a7096});
  int x = WrapX(wx);
  Cells v = Voronoi(x + 0.5, wy + 0.5, kRepeat / 14.0, 6000, 14, 0);
  if (v.f2 - v.f1 < 1.6) return Hex(0x05070e);
  double dx = (x - v.nearX) / 21.5, dy = (wy - v.nearY) / 21.5;
  double t = 0.5 - 0.7 * (dx * 0.6 + dy * 0.8) + 0.25 * (Hash01(v.id % 991, 0, 1) - 0.5) +
             0.2 * (Fbm(x, wy, 6, 6001, 2) - 0.5);
  double vein = std::abs(ValueNoise(x, wy, 43, 6002, 7, 0) - 0.5);
  if (vein < 0.01) return Hex(0xffb648);
  Rgba col = RampAt(stone, t, x, wy);
  return vein < 0.025 ? Mix(col, Hex(0xc86a20), 0.45) : col;
}

// Theme 2: dressed teal stone blocks in courses.
Rgba FrameBlocks(int wx, int wy) {
  static const Ramp stone = MakeRamp({0x08201e, 0x0e302e, 0x164440, 0x1e5a54, 0x2a7268, 0x3c8c7e});
  int x = WrapX(wx);
  int course = (wy + 400) / 24, row = (wy + 400) % 24;
  double shift = (course % 2) * 21.5;
  double bx = std::fmod(x + shift, 43.0);
  int block = static_cast<int>((x + shift) / 43.0);
  if (row >= 22 || bx >= 41.5) return Hex(0x030a0a);
  double t =
      0.45 + 0.15 * (Hash01(block, course, 6003) - 0.5) + 0.2 * (Fbm(x, wy, 5, 6004, 2) - 0.5);
  if (row < 2 || bx < 2) t += 0.3;
  if (row >= 20 || bx >= 39.5) t -= 0.3;
  if (Hash01(x, wy, 6005) > 0.97) t -= 0.25;
  return RampAt(stone, t, x, wy);
}

// Theme 3: violet geode, every facet a flat plane catching its own light.
Rgba FrameGeode(int wx, int wy) {
  static const Ramp amethyst =
      MakeRamp({0x14081e, 0x241036, 0x381a52, 0x502870, 0x6c3c92, 0x8c58b4, 0xb488dc});
  int x = WrapX(wx);
  Cells v = Voronoi(x + 0.5, wy + 0.5, kRepeat / 21.0, 6006, 21, 0);
  if (v.f2 - v.f1 < 1.0) return Hex(0x08030e);
  double facet = Hash01(v.id % 1013, 0, 6007);
  double t = 0.15 + 0.7 * facet;
  if (v.f2 - v.f1 < 2.2) t += 0.2;  // lit facet edges
  if (facet > 0.93 && v.f1 < 2.5) return Hex(0xf0d8ff);
  return RampAt(amethyst, t, x, wy);
}

// Theme 4: dark iron plates with brass rivets.
Rgba FramePlates(int wx, int wy) {
  static const Ramp iron = MakeRamp({0x0c0e12, 0x181b22, 0x242a34, 0x343c48, 0x48525e, 0x5e6a78});
  static const Ramp brass = MakeRamp({0x4a3008, 0x8a6018, 0xc89a30, 0xf4d070});
  int x = WrapX(wx);
  int px = static_cast<int>(std::fmod(x, 43.0)), py = (wy + 400) % 32;
  if (px == 42 || py == 31) return Hex(0x050608);
  double t = 0.45 - 0.004 * (px + py) + 0.08 * (Hash01(x / 3, wy, 6009) - 0.5) +
             0.25 * std::exp(-std::pow((px - py) / 6.0, 2));
  if (px == 0 || py == 0) t = 0.85;
  if (px == 41 || py == 30) t = 0.1;
  // Rivets near each corner.
  const int rx[2] = {4, 37}, ry[2] = {4, 26};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      double d = std::hypot(px - rx[i], py - ry[j]);
      if (d < 2.2) return RampFlat(brass, 0.8 - 0.25 * ((px - rx[i]) + (py - ry[j])));
    }
  }
  return RampAt(iron, t, x, wy);
}

using Texture = Rgba (*)(int, int);

// The frame is kept a shade darker than the textures' own light, so the
// cave inside stays the brightest thing on screen.
Canvas FramePiece(Texture texture, int originX, int originY, int w, int h) {
  Canvas c(w, h);
  EachPixel(c, [&](int x, int y) { c.Set(x, y, Shade(texture(originX + x, originY + y), 0.78)); });
  return c;
}

}  // namespace

PictureSet BrightveinFrames() {
  const Texture themes[4] = {FrameCobbles, FrameBlocks, FrameGeode, FramePlates};
  PictureSet set;
  for (int t = 0; t < 4; ++t) {
    set.push_back({6000 + 3 * t, FramePiece(themes[t], 0, 0, 672, 95)});
    set.push_back({6001 + 3 * t, FramePiece(themes[t], 0, 338, 672, 85)});
    set.push_back({6002 + 3 * t, FramePiece(themes[t], 0, 95, 95, 251)});
  }
  return set;
}

// ---------------------------------------------------------------------------
// Digits: lit numerals on a dark strip; the sets go with the frame themes
// (9010 with the cobbles, 9000 with the blocks, 9020 the geode, 9030 iron).
// ---------------------------------------------------------------------------

PictureSet BrightveinDigits() {
  struct DigitTheme {
    int base;
    Rgba back;
    Ramp face;
  };
  const DigitTheme themes[4] = {
      {9000, Hex(0x03100e), MakeRamp({0x1a7a70, 0x38b0a0, 0x70e0cc, 0xd0fff4})},
      {9010, Hex(0x0c0804), MakeRamp({0xa04a0c, 0xe08a1c, 0xffc048, 0xfff0c0})},
      {9020, Hex(0x0c0412), MakeRamp({0x7a2a90, 0xb050c8, 0xe08cf0, 0xfadcff})},
      {9030, Hex(0x060a04), MakeRamp({0x3a7a10, 0x68b020, 0xa8e050, 0xecffc0})},
  };
  PictureSet set;
  for (const DigitTheme& theme : themes) {
    for (int d = 0; d < 10; ++d) {
      Canvas c(15, 16, theme.back);
      for (int x = 0; x < 15; ++x) {
        c.Set(x, 0, Shade(theme.back, 0.4));
        c.Set(x, 15, Mix(theme.back, theme.face[0], 0.35));
      }
      LetterLook look{theme.face, theme.face.back(), theme.face[0], Hex(0x000000), kClear, 0};
      Lettering(c, std::to_string(d), 3, 1, 2, true, look);
      set.push_back({theme.base + d, c});
    }
  }
  return set;
}
