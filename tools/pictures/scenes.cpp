// scenes.cpp -- cave pictures and lettering for titles and menus.
#include "scenes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "font.h"

namespace {

// A rock outline along one edge of the picture: a wavy base with spikes
// (stalactites hanging down or stalagmites growing up).
struct Ridge {
  double base, wave;
  int spikes;
  double spikeLen;
  uint32_t seed;
};

// Depth at column x is base, moved by twice the noise's distance from 0.5 times wave, then raised
// to any spike covering x. Spike k sits in the k-th of spikes equal slots: width 608 with 14
// spikes gives 43.4-pixel slots, so a hash of 0.5 puts spike 0 at 21.7. Spikes grow from 60% of
// base and are sharpened by the 1.6 power.
double RidgeDepth(const Ridge& r, double x, double width) {
  double d = r.base + r.wave * (Fbm(x, 0, 70, r.seed, 3) - 0.5) * 2;
  for (int k = 0; k < r.spikes; ++k) {
    double sx = (k + 0.2 + 0.6 * Hash01(k, 0, r.seed)) * width / r.spikes;
    double sw = 6 + 12 * Hash01(k, 1, r.seed);
    double len = r.spikeLen * (0.35 + 0.65 * Hash01(k, 2, r.seed));
    double u = 1 - std::abs(x - sx) / sw;
    if (u > 0) d = std::max(d, r.base * 0.6 + len * std::pow(u, 1.6));
  }
  return d;
}

}  // namespace

Canvas CaveScene(const CaveLook& look, int w, int h) {
  Canvas c(w, h);
  const double glowX = w * 0.5, glowY = h * 0.58;
  // Open air, brightening toward the glow.
  EachPixel(c, [&](int x, int y) {
    // Offsets are divided by w and h, so the glow is an ellipse of the picture's shape; exp(-9d²)
    // is 1 at its centre and 0.37 at d = 1/3.
    double d = std::hypot((x - glowX) / w, (y - glowY) / h);
    double t = 0.12 + 0.35 * y / h + 0.7 * std::exp(-d * d * 9);
    c.Set(x, y, RampAt(look.air, t, x, y));
  });
  // Far walls: softer, lit by the glow.
  Ridge farTop{h * 0.16, h * 0.06, 14, h * 0.22, look.seed + 1};
  Ridge farBottom{h * 0.12, h * 0.05, 10, h * 0.16, look.seed + 2};
  EachPixel(c, [&](int x, int y) {
    double top = RidgeDepth(farTop, x, w), bottom = h - RidgeDepth(farBottom, x, w);
    // Air stays between the far ridges; for rock beyond them, t gains 0.3 at the ridge line,
    // falling to 0.11 five pixels away.
    if (y >= top && y <= bottom) return;
    double edge = std::min(std::abs(y - top), std::abs(y - bottom));
    double t = 0.3 + 0.35 * Fbm(x, y, 24, look.seed + 3, 3) + 0.3 * std::exp(-edge / 5);
    c.Set(x, y, RampAt(look.farRock, t, x, y));
  });
  // Near walls frame the view: thick at the sides, spiked above and below.
  Ridge nearTop{h * 0.07, h * 0.05, 9, h * 0.3, look.seed + 4};
  Ridge nearBottom{h * 0.09, h * 0.05, 7, h * 0.2, look.seed + 5};
  // The near-rock mask is filled before any painting so the rim test can look in any direction;
  // outside the picture counts as rock, so the frame's border gets no rim light.
  std::vector<uint8_t> rock(static_cast<std::size_t>(w) * h, 0);
  auto isRock = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return true;
    return rock[static_cast<std::size_t>(y) * w + x] != 0;
  };
  EachPixel(c, [&](int x, int y) {
    double side = std::min(x, w - 1 - x);
    // At w 608 the cubic term is 0 at mid-height and 36.5 pixels on the top and bottom rows, so
    // the side walls thicken toward the corners.
    double wall = w * 0.06 + w * 0.05 * Fbm(0, y, 40, look.seed + 6, 3) +
                  w * 0.06 * std::pow(std::abs(y - h * 0.5) / (h * 0.5), 3);
    bool inRock =
        y < RidgeDepth(nearTop, x, w) || y > h - RidgeDepth(nearBottom, x, w) || side < wall;
    rock[static_cast<std::size_t>(y) * w + x] = inRock ? 1 : 0;
  });
  EachPixel(c, [&](int x, int y) {
    if (!isRock(x, y)) return;
    // Rim light: rock whose neighbours toward the glow are open air.
    double vx = glowX - x, vy = glowY - y;
    // Kept at least 1 so the unit step toward the glow stays finite on the glow pixel itself.
    double len = std::max(1.0, std::hypot(vx, vy));
    auto openAt = [&](double dist) {
      return !isRock(static_cast<int>(std::lround(x + dist * vx / len)),
                     static_cast<int>(std::lround(y + dist * vy / len)));
    };
    double rim = openAt(2) ? 0.8 : (openAt(4) ? 0.4 : (openAt(7) ? 0.15 : 0));
    // Layered rock: strata stretched sideways, broken by a few cracks.
    Cells cell = Voronoi(x, y, 38, look.seed + 7);
    double strata = Fbm(x * 0.35, y * 1.6, 18, look.seed + 8, 4);
    // Strata noise is stretched sideways by sampling at x*0.35 and y*1.6, and each Voronoi cell
    // adds its own tilt so neighbouring blocks shade differently.
    double t = 0.15 + 0.55 * strata - 0.2 * ((x - cell.nearX) * 0.6 + (y - cell.nearY) * 0.8) / 38;
    Rgba col = RampAt(look.nearRock, t, x, y);
    // Where f2 and f1 differ by under 1 the pixel takes the ramp's darkest colour, which draws the
    // cracks.
    if (cell.f2 - cell.f1 < 1.0) col = look.nearRock.front();
    if (look.vein.a > 0) {
      double v = std::abs(ValueNoise(x, y, 46, look.seed + 9) - 0.5);
      bool seam = ValueNoise(x, y, 30, look.seed + 10) > 0.55;
      // A vein needs one noise above 0.55 and the other within 0.022 of 0.5; within 0.008 it is
      // solid, otherwise it is mixed in at 30%.
      if (seam && v < 0.008)
        col = look.vein;
      else if (seam && v < 0.022)
        col = Mix(col, look.vein, 0.3);
    }
    if (rim > 0) col = Mix(col, look.rimLight, rim);
    c.Set(x, y, col);
  });
  return c;
}

void Crystals(Canvas& c, double x, double y, double angle, double size, const Ramp& body,
              Rgba outline, uint32_t seed) {
  // A separate clear layer lets Outline trace the whole cluster's silhouette once, before the
  // layer is pasted over c.
  Canvas layer(c.w, c.h);
  int count = 3 + static_cast<int>(Hash01(0, 0, seed) * 3);
  int x0 = std::max(0, static_cast<int>(x - size * 1.5)),
      x1 = std::min(c.w, static_cast<int>(x + size * 1.5));
  int y0 = std::max(0, static_cast<int>(y - size * 1.5)),
      y1 = std::min(c.h, static_cast<int>(y + size * 1.5));
  for (int k = 0; k < count; ++k) {
    double a = angle + (Hash01(k, 1, seed) - 0.5) * 1.3;
    double len = size * (0.45 + 0.55 * Hash01(k, 2, seed));
    double half = len * 0.16 + 1.5;
    // y grows downward, so angle 0 gives ux 0 and uy -1, pointing straight up.
    double ux = std::sin(a), uy = -std::cos(a);  // along the crystal
    double vx = -uy, vy = ux;                    // across it
    for (int py = y0; py < y1; ++py) {
      for (int px = x0; px < x1; ++px) {
        double dx = px + 0.5 - x, dy = py + 0.5 - y;
        double along = dx * ux + dy * uy, across = dx * vx + dy * vy;
        if (along < 0 || along > len) continue;
        // The last half*1.6 pixels narrow linearly to the tip, starting from the full half-width:
        // len 20 gives half 4.7 and a 7.52-pixel point.
        double taper = along > len - half * 1.6 ? (len - along) / 1.6 : half;
        if (std::abs(across) > taper) continue;
        // Two lit faces and a dark one; the point is brightest.
        double face = across / half;
        double t = face < -0.2 ? 0.85 : (face < 0.35 ? 0.55 : 0.25);
        t += 0.25 * along / len;
        if (along > len - half * 1.6) t += 0.15;
        layer.Set(px, py, RampFlat(body, t));
      }
    }
  }
  Outline(layer, outline);
  Paste(c, layer, 0, 0);
}

int Lettering(Canvas& c, const std::string& text, int x, int y, int scale, bool smooth,
              const LetterLook& look) {
  Canvas mask = TextMask(text, scale, smooth);
  auto ink = [&](int mx, int my) { return mask.At(mx, my).a > 0; };
  // Scale 8 gives reach 2 and bevel 2, and scale 2 gives 1 and 1; nearInk's disc allows reach²+1,
  // so reach 1 also covers the diagonals.
  int reach = std::max(1, scale / 3);
  int bevel = std::max(1, scale / 4);
  auto nearInk = [&](int mx, int my) {
    for (int j = -reach; j <= reach; ++j)
      for (int i = -reach; i <= reach; ++i)
        if (i * i + j * j <= reach * reach + 1 && ink(mx + i, my + j)) return true;
    return false;
  };
  // Shadow and contour first, so the face sits on top.
  for (int my = -reach; my < mask.h + reach; ++my) {
    for (int mx = -reach; mx < mask.w + reach; ++mx) {
      if (!nearInk(mx, my)) continue;
      if (look.shadow.a > 0)
        c.Over(x + mx + look.shadowDrop, y + my + look.shadowDrop, look.shadow);
    }
  }
  for (int my = -reach; my < mask.h + reach; ++my)
    for (int mx = -reach; mx < mask.w + reach; ++mx)
      if (!ink(mx, my) && nearInk(mx, my)) c.Set(x + mx, y + my, look.outline);
  EachPixel(mask, [&](int mx, int my) {
    if (!ink(mx, my)) return;
    // t is 1 on the mask's top row and falls toward 0 at the bottom.
    double t = 1.0 - static_cast<double>(my) / mask.h;
    // A bright horizon across the upper third, as on polished metal.
    if (my > mask.h * 0.38 && my < mask.h * 0.5) t -= 0.25;
    Rgba col = RampFlat(look.face, t);
    bool lit = false, dark = false;
    for (int b = 1; b <= bevel; ++b) {
      if (!ink(mx - b, my - b) || !ink(mx, my - b)) lit = true;
      if (!ink(mx + b, my + b) || !ink(mx, my + b)) dark = true;
    }
    // Lit is applied after dark, so a stroke thin enough to be both shows the lit colour.
    if (dark) col = look.edgeDark;
    if (lit) col = look.edgeLit;
    c.Set(x + mx, y + my, col);
  });
  return mask.w;
}

void LetteringCentred(Canvas& c, const std::string& text, int centreX, int y, int scale,
                      bool smooth, const LetterLook& look) {
  // Integer halving puts text of odd width half a pixel left of centre.
  Lettering(c, text, centreX - TextWidth(text, scale) / 2, y, scale, smooth, look);
}

void Panel(Canvas& c, int x0, int y0, int x1, int y1, Rgba tint, double alpha, Rgba border) {
  const int r = 6;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Each pixel is measured to the rectangle shrunk by r: past r it is cut from a corner, and
      // past r-1 it is border. std::clamp needs ordered bounds, so the panel must be at least 13
      // pixels each way.
      int cx = std::clamp(x, x0 + r, x1 - 1 - r), cy = std::clamp(y, y0 + r, y1 - 1 - r);
      double d = std::hypot(x - cx, y - cy);
      if (d > r) continue;
      bool edge =
          d > r - 1 || (cx == x && cy == y && (x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1));
      if (edge)
        c.Set(x, y, border);
      else
        c.Over(x, y, tint, alpha);
    }
  }
}
