// creatures.cpp -- the moving and glowing things of the cave.
#include "creatures.h"

#include <algorithm>
#include <cmath>

#include "materials.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Turn(int phase, int phases) {
  return 2 * kPi * phase / phases;
}

bool InEllipse(double px, double py, double cx, double cy, double rx, double ry, double angle,
               double* lx = nullptr, double* ly = nullptr) {
  double dx = px - cx, dy = py - cy;
  double ca = std::cos(angle), sa = std::sin(angle);
  double u = (dx * ca + dy * sa) / rx, v = (-dx * sa + dy * ca) / ry;
  if (lx) *lx = u;
  if (ly) *ly = v;
  return u * u + v * v <= 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Butterfly
// ---------------------------------------------------------------------------

Canvas Butterfly(const ButterflyLook& look, int phase, int phases, const Canvas& background) {
  Canvas layer(kTile, kTile);
  double t = Turn(phase, phases);
  double open = 0.7 + 0.3 * std::cos(t);       // 1 spread flat, 0.4 raised high
  double bob = std::round(1.2 * std::sin(t));  // the body rises on the down stroke
  const double cx = 16.0, cy = 16.0 + bob;
  // Wings first: for each side the pixel is unfolded back to the open wing.
  EachPixel(layer, [&](int x, int y) {
    double px = x + 0.5, py = y + 0.5;
    double side = px < cx ? -1 : 1;
    double wx = cx + (px - cx) / open;  // unfolded position
    double lx, ly;
    bool fore = InEllipse(wx, py, cx + side * 7.5, cy - 4.5, 7.8, 5.4, side * -0.45, &lx, &ly);
    double hx, hy;
    bool hind = InEllipse(wx, py, cx + side * 5.5, cy + 5.0, 5.6, 4.8, side * 0.5, &hx, &hy);
    if (!fore && !hind) return;
    double edge = fore ? std::hypot(lx, ly) : std::hypot(hx, hy);
    if (fore && hind) edge = std::min(std::hypot(lx, ly), std::hypot(hx, hy));
    double tone = 0.35 + 0.55 * (std::abs(wx - cx) / 14.0) - (hind && !fore ? 0.12 : 0);
    tone *= 0.55 + 0.45 * open;  // a closing wing turns its darker underside
    Rgba col = RampAt(look.wing, tone, x, y);
    if (edge > 0.8) col = look.rim;
    // Eyespot on the forewing; dots along the rim.
    if (fore && std::hypot(wx - (cx + side * 9.5), py - (cy - 5.5)) < 2.0) col = look.spot;
    if (fore && std::hypot(wx - (cx + side * 9.5), py - (cy - 5.5)) < 0.9) col = look.rim;
    if (edge > 0.8 && Hash01(static_cast<int>(wx), y, 3) > 0.6 && open > 0.5) col = look.spot;
    layer.Set(x, y, col);
  });
  // Body: head, thorax and a segmented abdomen; antennae with knobs.
  for (int y = static_cast<int>(cy - 8); y <= cy + 9; ++y) {
    for (int x = 14; x <= 17; ++x) {
      double lx, ly;
      double px = x + 0.5, py = y + 0.5;
      if (InEllipse(px, py, cx, cy + 3.0, 1.6, 6.5, 0, &lx, &ly) ||
          InEllipse(px, py, cx, cy - 3.0, 1.9, 2.6, 0, &lx, &ly)) {
        double tone = 0.55 - 0.4 * lx - ((y % 2) ? 0.15 : 0);
        layer.Set(x, y, RampFlat(look.body, tone));
      } else if (InEllipse(px, py, cx, cy - 6.6, 1.7, 1.5, 0)) {
        layer.Set(x, y, look.body.back());
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    int y = static_cast<int>(cy - 8 - i);
    layer.Set(15 - i / 2 - (i == 3), y, look.body[0]);
    layer.Set(16 + i / 2 + (i == 3), y, look.body[0]);
  }
  Outline(layer, look.outline);
  Canvas c = background;
  Paste(c, layer, 0, 0);
  return c;
}

// ---------------------------------------------------------------------------
// Firefly
// ---------------------------------------------------------------------------

Canvas Firefly(const FireflyLook& look, int phase, int phases, const Canvas& background) {
  Canvas c = background;
  double t = Turn(phase, phases);
  double pulse = 0.5 + 0.5 * std::cos(t);  // 1 brightest
  const double cx = 16, cy = 16;
  // The halo swells and shrinks with the light.
  Glow(c, cx, cy + 3, 11.0 + 6.0 * pulse, look.glow[look.glow.size() / 2], 0.45 + 0.45 * pulse);
  Glow(c, cx, cy + 3, 6.0 + 4.0 * pulse, look.glow[look.glow.size() - 2], 0.35 + 0.5 * pulse);
  Canvas layer(kTile, kTile);
  // Wings beat twice per cycle: up, level, down.
  double beat = std::sin(2 * t);
  EachPixel(layer, [&](int x, int y) {
    double px = x + 0.5, py = y + 0.5;
    for (int side = -1; side <= 1; side += 2) {
      double angle = side * (0.5 + 0.45 * beat);
      if (InEllipse(px, py, cx + side * 6.5, cy - 3.0 - 2.0 * beat, 6.8, 2.8, angle))
        layer.Over(x, y, look.wing);
    }
  });
  EachPixel(layer, [&](int x, int y) {
    double px = x + 0.5, py = y + 0.5, lx, ly;
    if (InEllipse(px, py, cx, cy + 4.0, 4.6, 6.0, 0, &lx, &ly)) {
      // The lantern: hot in the middle, brighter as the pulse peaks.
      double heat = (1 - std::hypot(lx, ly)) * (0.5 + 0.5 * pulse) + 0.35 * pulse + 0.1;
      layer.Set(x, y, RampAt(look.glow, heat, x, y));
    } else if (InEllipse(px, py, cx, cy - 2.2, 3.4, 3.0, 0, &lx, &ly)) {
      layer.Set(x, y, RampFlat(look.body, 0.6 - 0.4 * lx - 0.4 * ly));
    } else if (InEllipse(px, py, cx, cy - 6.2, 2.4, 2.0, 0, &lx, &ly)) {
      layer.Set(x, y, RampFlat(look.body, 0.5 - 0.4 * lx - 0.4 * ly));
    }
  });
  layer.Set(14, 9, look.glow.back());  // eyes
  layer.Set(17, 9, look.glow.back());
  layer.Set(13, 6, look.body.back());  // feelers
  layer.Set(18, 6, look.body.back());
  layer.Set(12, 5, look.body.back());
  layer.Set(19, 5, look.body.back());
  Outline(layer, look.outline);
  Paste(c, layer, 0, 0);
  // The brightest phases throw four short rays.
  if (pulse > 0.8) Twinkle(c, cx, cy + 3.5, 0.55 * pulse, look.glow.back(), look.glow.back());
  return c;
}

// ---------------------------------------------------------------------------
// Amoeba
// ---------------------------------------------------------------------------

Canvas Amoeba(const AmoebaLook& look, int phase, int phases, const Canvas& background) {
  Canvas c = background;
  double t = Turn(phase, phases);
  const double spacing = kTile / 3.0;
  // A colony of glossy cells; each swells and shrinks on its own beat, and
  // the whole mass churns a little. The cells wrap, so neighbours join.
  double ox = 1.5 * std::cos(t), oy = 1.5 * std::sin(t);
  EachPixel(c, [&](int x, int y) {
    double px = x + 0.5 + ox, py = y + 0.5 + oy;
    Cells v = Voronoi(px, py, spacing, 570, 3, 3);
    double beat = 0.5 + 0.5 * std::sin(t + 2 * kPi * Hash01(static_cast<int>(v.id % 1009), 0, 571));
    double border = (v.f2 - v.f1) / 2;
    double membrane = 0.6 + 0.9 * (1 - beat);
    if (border < membrane) {
      c.Set(x, y, RampFlat(look.slime, 0.12));
      return;
    }
    double dx = (px - v.nearX) / spacing, dy = (py - v.nearY) / spacing;
    double dome = SmoothStep(membrane, membrane + 2.5, border);
    double tone = 0.3 + 0.45 * dome + 0.2 * beat - 0.7 * (dx * 0.6 + dy * 0.8) * dome;
    c.Set(x, y, RampAt(look.slime, tone, x, y));
    // A nucleus in the heart of each cell, a glint at its upper left.
    double nucleus = std::hypot(dx + 0.05, dy + 0.05) * spacing;
    if (nucleus < 0.9 + 1.1 * beat) c.Set(x, y, look.nucleus);
    if (std::hypot(dx + 0.3, dy + 0.3) * spacing < 1.0) c.Set(x, y, look.shine);
  });
  return c;
}

// ---------------------------------------------------------------------------
// Blasts, sparkles, bubbles
// ---------------------------------------------------------------------------

Canvas Blast(const BlastLook& look, double age, const Canvas& background) {
  Canvas c = background;
  const double cx = 16, cy = 16;
  const uint32_t seed = 8100;
  if (age < 0.45) {
    // Blooming: a white core inside rolling, ragged flame.
    double bloom = age / 0.45;
    double radius = 5 + 12 * std::sqrt(bloom);
    EachPixel(c, [&](int x, int y) {
      double px = x + 0.5, py = y + 0.5;
      double a = std::atan2(py - cy, px - cx);
      double ragged = 0.75 + 0.45 * ValueNoise(a * 5 + 40, age * 9, 1, seed);
      double d = std::hypot(px - cx, py - cy) / (radius * ragged);
      if (d > 1) return;
      double lumps = Fbm(px + age * 10, py - age * 14, 7, seed + 1, 3);
      double v = (1 - d) * 1.2 + 0.35 * (lumps - 0.5) + 0.25 * (1 - bloom);
      c.Set(x, y, RampAt(look.fire, v, x, y));
    });
  } else {
    // Fading: puffs of smoke drift apart and thin out (dithered away), the
    // last fire glowing in their hearts.
    double u = (age - 0.45) / 0.55;
    EachPixel(c, [&](int x, int y) {
      double px = x + 0.5, py = y + 0.5;
      double best = 1e9, lit = 0;
      for (int i = 0; i < 7; ++i) {
        double a = 2 * kPi * (i + 0.3 * Hash01(i, 0, seed + 2)) / 7;
        double reach = (i == 0 ? 0 : 6.5 + 6 * u) * (0.8 + 0.4 * Hash01(i, 1, seed + 2));
        double ix = cx + std::cos(a) * reach, iy = cy + std::sin(a) * reach - 3 * u;
        double r = (7.5 - 3.0 * u) * (0.8 + 0.4 * Hash01(i, 2, seed + 2));
        double d = std::hypot(px - ix, py - iy) / r;
        if (d < best) {
          best = d;
          lit = -((px - ix) * 0.6 + (py - iy) * 0.8) / r;
        }
      }
      if (best > 1) return;
      // Thinning away in wisps.
      if (Fbm(px + 40 * u, py - 20 * u, 5, seed + 3, 2) < -0.25 + 0.9 * u * u) return;
      double core = std::hypot(px - cx, py - cy + 3 * u) / (9 + 6 * u);
      double heat = (1 - u) * (1.3 - core) * 1.3 - 0.2 * best;
      Rgba col = RampAt(look.smoke, 0.35 + 0.45 * lit + 0.2 * (1 - u), x, y);
      if (heat > 0.45) col = RampAt(look.fire, heat - 0.2, x, y);
      c.Set(x, y, col);
    });
  }
  // Flying sparks, spreading out and dropping as they go.
  for (int i = 0; i < 12; ++i) {
    double a = Hash01(i, 0, seed) * 2 * kPi;
    double reach = (0.4 + 0.6 * Hash01(i, 1, seed)) * (6 + 20 * age);
    int x = static_cast<int>(cx + std::cos(a) * reach);
    int y = static_cast<int>(cy + std::sin(a) * reach + 6 * age * age);
    if (Hash01(i, 3, seed) < 1.1 - age) c.Set(x, y, RampFlat(look.fire, 1.05 - 0.7 * age));
  }
  return c;
}

Canvas Sparkle(Rgba core, Rgba rays, Rgba glow, double size, const Canvas& background) {
  Canvas c = background;
  Glow(c, 16, 16, 3 + 9 * size, glow, 0.25 + 0.35 * size);
  if (size < 0.1) {
    c.Set(15, 15, rays);
    c.Set(16, 16, core);
    c.Set(15, 16, rays);
    c.Set(16, 15, rays);
  } else {
    Twinkle(c, 16, 16, size * 1.4, core, rays);
  }
  return c;
}

Canvas Bubble(Rgba film, Rgba rim, Rgba shine, const Canvas& background) {
  Canvas c = background;
  const double cx = 16, cy = 16, r = 14.5;
  EachPixel(c, [&](int x, int y) {
    double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    double d = std::hypot(dx, dy) / r;
    if (d > 1) return;
    // Thin film: nearly clear in the middle, strong toward the rim.
    double fresnel = std::pow(d, 4);
    Rgba col = Mix(c.At(x, y), film, 0.15 + 0.6 * fresnel);
    if (d > 0.9) col = rim;
    // Rainbow sheen at the lower right.
    if (d > 0.7 && dx + dy > 8 && d <= 0.9) col = Mix(col, shine, 0.35);
    c.Set(x, y, col);
  });
  // Window highlights: a crescent at the upper left, a dot at the lower right.
  EachPixel(c, [&](int x, int y) {
    double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    double d = std::hypot(dx, dy) / r;
    double a = std::atan2(dy, dx);
    if (d > 0.62 && d < 0.8 && a > -2.7 && a < -1.75) c.Set(x, y, shine);
    if (std::hypot(dx - 6.5, dy - 6.5) < 1.3) c.Set(x, y, shine);
  });
  return c;
}

// ---------------------------------------------------------------------------
// Follower
// ---------------------------------------------------------------------------

Canvas Follower(const FollowerLook& look, int phase, int phases, const Canvas& background) {
  Canvas c = background;
  double t = Turn(phase, phases);
  const double cx = 16, cy = 16;
  Glow(c, cx, cy, 15, look.orb[look.orb.size() / 2], 0.35);
  Canvas layer(kTile, kTile);
  Vec3 light = LightDir();
  EachPixel(layer, [&](int x, int y) {
    double dx = (x + 0.5 - cx) / 9.0, dy = (y + 0.5 - cy) / 9.0;
    double d = std::hypot(dx, dy);
    if (d > 1) return;
    Vec3 n{dx, dy, std::sqrt(1 - d * d)};
    double lit = 0.15 + 0.85 * std::max(0.0, Dot(n, light));
    layer.Set(x, y, RampAt(look.orb, lit, x, y));
  });
  // The eye rolls round once per cycle, watching.
  double ex = cx + 2.0 * std::cos(t), ey = cy + 1.5 * std::sin(t);
  double px = ex + 1.0 * std::cos(t), py = ey + 1.0 * std::sin(t);
  EachPixel(layer, [&](int x, int y) {
    double d = std::hypot(x + 0.5 - ex, y + 0.5 - ey);
    double dp = std::hypot(x + 0.5 - px, y + 0.5 - py);
    if (d < 4.2) layer.Set(x, y, look.orb.back());
    if (dp < 2.6 && d < 4.2) layer.Set(x, y, look.orb[look.orb.size() / 2]);
    if (dp < 1.5) layer.Set(x, y, look.eye);
  });
  layer.Set(static_cast<int>(px - 1), static_cast<int>(py - 1), look.spark);
  Outline(layer, look.outline);
  Paste(c, layer, 0, 0);
  // Three sparks orbit: a third of a turn per cycle, so the cycle loops.
  for (int i = 0; i < 3; ++i) {
    double a = t / 3 + i * 2 * kPi / 3;
    double sx = cx + 12.5 * std::cos(a), sy = cy + 12.5 * std::sin(a);
    Twinkle(c, sx, sy, 0.15, look.spark, look.orb.back());
  }
  return c;
}

// ---------------------------------------------------------------------------
// Magic wall shimmer
// ---------------------------------------------------------------------------

void Shimmer(Canvas& wall, Rgba light, Rgba mortarGlow, int phase, int phases) {
  Canvas plain = wall;
  EachPixel(wall, [&](int x, int y) {
    // A diagonal band whose position wraps every tile, so neighbours match.
    double s = std::fmod(x + y - 64.0 * phase / phases + 128.0, 32.0);
    double band = std::exp(-std::pow((s - 16) / 4.5, 2));
    double band2 = std::exp(-std::pow((s - 16 + 12) / 2.0, 2)) * 0.6;
    double amount = std::max(band, band2);
    Rgba p = plain.At(x, y);
    if (BrickMortar(x, y)) {
      wall.Set(x, y, Mix(mortarGlow, light, amount * 0.8));
    } else {
      double a = std::floor(amount * 4 + Bayer(x, y) * 0.999) / 4;
      wall.Set(x, y, Mix(p, light, a * 0.75));
    }
  });
}
