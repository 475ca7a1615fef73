// materials.cpp -- earth, stones, bricks, plates and gems.
#include "materials.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Wraps a tile coordinate so that textures repeat every tile.
int Wrap(int v) {
  return ((v % kTile) + kTile) % kTile;
}

}  // namespace

Vec3 LightDir() {
  return Normalize({-0.55, -0.7, 0.55});
}
double Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Normalize(Vec3 v) {
  double l = std::sqrt(Dot(v, v));
  return l > 0 ? Vec3{v.x / l, v.y / l, v.z / l} : v;
}

// ---------------------------------------------------------------------------
// Earth
// ---------------------------------------------------------------------------

Canvas Earth(const EarthLook& look) {
  return EarthField(look, kTile, kTile);
}

Canvas EarthField(const EarthLook& look, int w, int h) {
  Canvas c(w, h);
  auto wrapX = [&](int v) { return ((v % w) + w) % w; };
  auto wrapY = [&](int v) { return ((v % h) + h) % h; };
  // Mottled ground: two scales of wrapped noise.
  EachPixel(c, [&](int x, int y) {
    double n = 0.6 * ValueNoise(x, y, 8, look.seed, w / 8, h / 8) +
               0.4 * ValueNoise(x, y, 4, look.seed + 7, w / 4, h / 4);
    double grain = Hash01(x, y, look.seed + 3);
    double t = 0.2 + 0.55 * n + (grain > 0.9 ? 0.18 : 0) - (grain < 0.08 ? 0.2 : 0);
    c.Set(x, y, RampAt(look.ground, t, x, y));
  });
  // Pebbles: small lit ovals with a dark underside, placed on a jittered
  // grid so they never clump, wrapped so the tile repeats.
  for (int gy = 0; gy < h / 8; ++gy) {
    for (int gx = 0; gx < w / 8; ++gx) {
      if (Hash01(gx, gy, look.seed + 11) < 0.35) continue;
      double cx = gx * 8 + 1 + 6 * Hash01(gx, gy, look.seed + 12);
      double cy = gy * 8 + 1 + 6 * Hash01(gx, gy, look.seed + 13);
      double rx = 1.2 + 1.3 * Hash01(gx, gy, look.seed + 14);
      double ry = rx * (0.6 + 0.3 * Hash01(gx, gy, look.seed + 15));
      double tone = Hash01(gx, gy, look.seed + 16);
      for (int y = static_cast<int>(cy - ry - 2); y <= cy + ry + 2; ++y) {
        for (int x = static_cast<int>(cx - rx - 2); x <= cx + rx + 2; ++x) {
          double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
          double d = dx * dx + dy * dy;
          if (d <= 1.0) {
            double lit = 0.55 - 0.35 * dx - 0.45 * dy + 0.25 * tone;
            c.Set(wrapX(x), wrapY(y), RampAt(look.pebble, lit, x, y));
          } else if (dy > 0 && d <= 1.9) {
            c.Set(wrapX(x), wrapY(y), look.ground[0]);  // the shadow under it
          }
        }
      }
    }
  }
  if (!look.sparks.empty()) {
    for (int i = 0; i < 3 * (w / kTile) * (h / kTile); ++i) {
      int x = static_cast<int>(Hash01(i, 1, look.seed + 21) * w);
      int y = static_cast<int>(Hash01(i, 2, look.seed + 21) * h);
      c.Set(x, y, look.sparks[static_cast<std::size_t>(i) % look.sparks.size()]);
    }
  }
  return c;
}

Canvas EarthClod(const EarthLook& look, int neighbours, const Canvas& background) {
  Canvas earth = Earth(look);
  Canvas c = background;
  int lonely = 7 - std::clamp(neighbours, 0, 7);  // 0 nearly whole .. 7 a lone clod
  // By loneliness: corner rounding, inset, and how strongly the rim is lit
  // and shaded. A clod with most neighbours stays nearly square, so a field
  // of earth reads as one mass; a lone clod becomes a ball.
  static constexpr double kRadius[8] = {2.5, 4, 5.5, 7, 9, 11.5, 13.5, 15};
  static constexpr double kInset[8] = {0, 0, 0, 0, 0.5, 1, 1.5, 2};
  static constexpr double kRim[8] = {0.4, 0.52, 0.62, 0.68, 0.72, 0.75, 0.78, 0.8};
  double inset = kInset[lonely];
  double lo = inset, hi = kTile - inset;
  double radius = std::min(kRadius[lonely], (hi - lo) / 2);
  // Signed distance to a rounded square, roughened by noise so the rim crumbles.
  auto sdf = [&](double px, double py) {
    double qx = std::max(std::max(lo + radius - px, px - (hi - radius)), 0.0);
    double qy = std::max(std::max(lo + radius - py, py - (hi - radius)), 0.0);
    double outside = std::sqrt(qx * qx + qy * qy) - radius;
    double inside = std::min(std::min(px - lo, hi - px), std::min(py - lo, hi - py));
    double d = (qx > 0 || qy > 0) ? outside : -inside;
    return d + 1.4 * (ValueNoise(px, py, 3, look.seed + 40) - 0.5) * (lonely / 7.0);
  };
  EachPixel(c, [&](int x, int y) {
    double px = x + 0.5, py = y + 0.5;
    double d = sdf(px, py);
    if (d > 0) {
      // A soft drop shadow below and right of the clod.
      if (sdf(px - 1, py - 1.5) <= 0) c.Set(x, y, Mix(c.At(x, y), Hex(0x000000), 0.45));
      return;
    }
    Rgba e = earth.At(x, y);
    // Bevel: the rim facing the light brightens, the far rim darkens, more
    // so the more the clod stands alone.
    double depth = -d;
    double width = 1.2 + lonely * 0.2;
    if (depth < width) {
      double gx = sdf(px + 1, py) - sdf(px - 1, py);
      double gy = sdf(px, py + 1) - sdf(px, py - 1);
      double facing = -(gx * -0.6 + gy * -0.8) / std::max(1e-6, std::hypot(gx, gy));
      double strength = kRim[lonely] * (1 - depth / width);
      e = facing < 0 ? Mix(e, look.ground.back(), strength * -facing)
                     : Mix(e, look.ground.front(), strength * facing * 1.2);
    }
    c.Set(x, y, e);
  });
  return c;
}

// ---------------------------------------------------------------------------
// Stones
// ---------------------------------------------------------------------------

namespace {

// The stone's radius in the direction of (dx, dy), wobbled by lumpiness.
double StoneRadius(const StoneLook& look, double dx, double dy) {
  double a = std::atan2(dy, dx);
  double wobble = 0.5 * std::sin(3 * a + look.seed % 7) + 0.3 * std::sin(5 * a + look.seed % 5) +
                  0.2 * std::cos(2 * a + look.seed % 3);
  return look.radius * (1 + look.lumpiness * wobble);
}

}  // namespace

Canvas StoneLayer(const StoneLook& look) {
  Canvas c(kTile, kTile);
  const double cx = 16, cy = 16.5;
  Vec3 light = LightDir();
  EachPixel(c, [&](int x, int y) {
    double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    double r = StoneRadius(look, dx, dy);
    double d = std::hypot(dx, dy) / r;
    if (d > 1) return;
    Vec3 n{dx / r, dy / r, std::sqrt(std::max(0.0, 1 - d * d))};
    double diffuse = std::max(0.0, Dot(n, light));
    Vec3 refl{2 * n.z * n.x, 2 * n.z * n.y, 2 * n.z * n.z - 1};
    double shine = std::pow(std::max(0.0, Dot(refl, light)), 18);
    double grain = Fbm(x, y, 6, look.seed, 3) - 0.5;
    double t = 0.08 + 0.78 * diffuse + 0.25 * grain + 0.45 * shine;
    // Bounce light from the ground along the lower rim.
    if (n.y > 0.55 && d > 0.75) t += 0.12;
    // Cracks: thin ridges of noise, darker.
    double crack = std::abs(ValueNoise(x, y, 7, look.seed + 5) - 0.5);
    if (crack < 0.025 && d < 0.92) t -= 0.25;
    c.Set(x, y, RampAt(look.stone, t, x, y));
    if (shine > 0.55) c.Set(x, y, look.stone.back());
  });
  Outline(c, look.outline);
  return c;
}

Canvas StoneInEarth(const StoneLook& look, const EarthLook& earth, int earthSides,
                    const Canvas& background) {
  Canvas c = background;
  Canvas ground = Earth(earth);
  const double cx = 16, cy = 16.5;
  EachPixel(c, [&](int x, int y) {
    // Each pixel belongs to the cell edge it is nearest to; the earth of a
    // neighbour fills that edge's triangle.
    double px = x + 0.5, py = y + 0.5;
    double toEdge[4] = {py, kTile - px, kTile - py, px};  // up, right, down, left
    int nearest = 0;
    for (int e = 1; e < 4; ++e)
      if (toEdge[e] < toEdge[nearest]) nearest = e;
    if (!(earthSides & (1 << nearest))) return;
    // Earth packs in around the stone: its shadow falls on the earth
    // nearest the stone's lower right.
    double dx = px - cx, dy = py - cy;
    double gap = std::hypot(dx, dy) - StoneRadius(look, dx, dy);
    Rgba e = ground.At(x, y);
    if (gap < 2.5 && (dx + dy) > 0) e = Mix(e, earth.ground.front(), 0.6);
    c.Set(x, y, e);
  });
  Paste(c, StoneLayer(look), 0, 0);
  return c;
}

// ---------------------------------------------------------------------------
// Bricks and plates
// ---------------------------------------------------------------------------

bool BrickMortar(int x, int y) {
  int course = Wrap(y) / 8;
  int bx = Wrap(x + (course % 2) * 8);
  return Wrap(y) % 8 == 7 || bx % 16 == 15;
}

Canvas Bricks(const BrickLook& look) {
  Canvas c(kTile, kTile);
  EachPixel(c, [&](int x, int y) {
    int course = y / 8, row = y % 8;
    int shift = (course % 2) * 8;
    int bx = Wrap(x + shift);
    int brick = bx / 16, col = bx % 16;
    if (BrickMortar(x, y)) {
      c.Set(x, y, look.mortar);
      return;
    }
    double tone = 0.15 * (Hash01(brick, course, look.seed) - 0.5);
    double t = 0.5 + tone + 0.18 * (Fbm(x, y, 4, look.seed + 9, 2) - 0.5);
    if (row == 0 || col == 0) t += 0.28;               // lit top and left edges
    if (row == 6 || col == 14) t -= 0.25;              // shaded bottom and right edges
    if (Hash01(x, y, look.seed + 2) > 0.93) t -= 0.2;  // pits
    c.Set(x, y, RampAt(look.brick, t, x, y));
  });
  return c;
}

Canvas Cobbles(const CobbleLook& look) {
  Canvas c(kTile, kTile);
  double spacing = static_cast<double>(kTile) / look.cells;
  const bool burning = !look.glow.empty();
  EachPixel(c, [&](int x, int y) {
    double px = x + 0.5, py = y + 0.5;
    Cells v = Voronoi(px, py, spacing, look.seed, look.cells, look.cells);
    double gap = v.f2 - v.f1;
    // How hot this stretch of crack runs, wrapped so the tile repeats.
    double heat = burning ? ValueNoise(px, py, 8, look.seed + 7, 4, 4) : 0;
    if (gap < 1.1) {
      c.Set(x, y, burning ? RampAt(look.glow, 0.2 + 0.8 * heat - 0.3 * gap, x, y) : look.crack);
      return;
    }
    // Each clod is a low dome: lit toward the upper left, shaded away.
    double dx = (px - v.nearX) / spacing, dy = (py - v.nearY) / spacing;
    double rim = SmoothStep(0.8, 2.6, gap);
    double tone = 0.45 + 0.25 * (Hash01(static_cast<int>(v.id % 977), 0, look.seed) - 0.5) -
                  0.9 * (dx * 0.6 + dy * 0.8) * (1.2 - rim) +
                  0.12 * (Hash01(x, y, look.seed + 5) - 0.5);
    Rgba face = RampAt(look.face, tone, x, y);
    if (burning && gap < 2.8) face = Mix(face, look.glow[0], 0.6 * heat * (2.8 - gap) / 1.7);
    c.Set(x, y, face);
  });
  return c;
}

Canvas Plate(const PlateLook& look) {
  Canvas c(kTile, kTile);
  EachPixel(c, [&](int x, int y) {
    double t;
    int edge = std::min(std::min(x, y), std::min(31 - x, 31 - y));
    if (x == 0 || y == 0) {
      t = 0.92;
    } else if (x == 31 || y == 31) {
      t = 0.02;
    } else if (edge == 1) {
      t = (x == 1 || y == 1) && x < 30 && y < 30 ? 0.78 : 0.2;
    } else {
      // Brushed face with a soft diagonal sheen.
      double sheen = std::exp(-std::pow((x - y) / 9.0, 2)) * 0.16;
      t = 0.34 + sheen + 0.06 * (Hash01(x / 2, y, look.seed) - 0.5) - 0.006 * (x + y - 31);
    }
    Rgba col = RampAt(look.metal, t, x, y);
    if (look.rustiness > 0 && edge > 1) {
      // Rust runs down from the upper rivets and gathers along the bottom.
      double streak = 0;
      for (int rx : {6, 25}) {
        double below = y - 8.0;
        if (below > 0 && std::abs(x - rx - 0.3 * std::sin(y * 0.9)) < 1.2)
          streak = std::max(streak, 1 - below / (10 + 8 * Hash01(rx, 0, look.seed)));
      }
      double pool = std::max(0.0, y - 22.0) / 8 * Fbm(x, y, 3, look.seed + 3, 2);
      double r = look.rustiness * std::max(streak, 1.6 * pool);
      if (r > 0.18 && Hash01(x, y, look.seed + 4) < 0.4 + r) col = RampAt(look.rust, 0.2 + r, x, y);
    }
    c.Set(x, y, col);
  });
  // Rivets: lit domes with a dark rim.
  const int spots[4][2] = {{6, 6}, {25, 6}, {6, 25}, {25, 25}};
  for (const auto& s : spots) {
    for (int y = s[1] - 2; y <= s[1] + 2; ++y) {
      for (int x = s[0] - 2; x <= s[0] + 2; ++x) {
        double dx = x - s[0], dy = y - s[1];
        double d = std::hypot(dx, dy);
        if (d > 2.3) continue;
        if (d > 1.6) {
          c.Set(x, y, dx + dy > 0 ? look.outline : look.metal[1]);
        } else {
          c.Set(x, y, RampFlat(look.metal, 0.55 - 0.22 * (dx + dy)));
        }
      }
    }
    c.Set(s[0] - 1, s[1] - 1, look.metal.back());
  }
  return c;
}

Canvas BevelBlock(const Ramp& ramp, int rim, uint32_t seed) {
  Canvas c(kTile, kTile);
  EachPixel(c, [&](int x, int y) {
    int fromLeft = x, fromTop = y, fromRight = 31 - x, fromBottom = 31 - y;
    double t = 0.45 + 0.1 * (Hash01(x, y, seed) - 0.5);
    int edge = std::min(std::min(fromLeft, fromTop), std::min(fromRight, fromBottom));
    if (edge < rim) {
      bool lit = std::min(fromLeft, fromTop) < std::min(fromRight, fromBottom);
      t = lit ? 0.8 - 0.08 * edge : 0.15 + 0.05 * edge;
    }
    if (edge == 0) t = std::min(fromRight, fromBottom) == 0 ? 0.0 : 0.95;
    c.Set(x, y, RampAt(ramp, t, x, y));
  });
  return c;
}

Canvas Doorway(const Canvas& surround, const Ramp& light, Rgba lip, bool arch) {
  Canvas c = surround;
  const double left = 8, right = 24, top = 6, bottom = 32;
  auto inside = [&](double px, double py, double grow) {
    if (px < left - grow || px > right + grow || py > bottom + grow) return false;
    if (!arch) return py >= top - grow;
    double archCentre = top + (right - left) / 2;
    if (py >= archCentre) return true;
    return std::hypot(px - (left + right) / 2, py - archCentre) <= (right - left) / 2 + grow;
  };
  EachPixel(c, [&](int x, int y) {
    double px = x + 0.5, py = y + 0.5;
    if (inside(px, py, 0)) {
      // Light pours from deep inside: brightest low and in the middle, with
      // soft vertical rays.
      double ray = 0.5 + 0.5 * std::sin(px * 1.3) * std::sin(px * 0.45 + 1);
      double t =
          0.35 + 0.5 * (py - top) / (bottom - top) - 0.5 * std::abs(px - 16) / 8 + 0.25 * ray;
      c.Set(x, y, RampAt(light, t, x, y));
      if (!inside(px, py - 1.5, 0) || !inside(px - 1.5, py, 0) || !inside(px + 1.5, py, 0))
        c.Set(x, y, lip);
    } else if (inside(px, py, 2.5)) {
      c.Set(x, y, Mix(c.At(x, y), light[light.size() / 2], 0.35));
    }
  });
  return c;
}

// ---------------------------------------------------------------------------
// Gems
// ---------------------------------------------------------------------------

void Twinkle(Canvas& c, double cx, double cy, double size, Rgba core, Rgba rays) {
  if (size <= 0) return;
  double arm = 1.5 + 5.5 * size;
  for (int y = static_cast<int>(cy - arm - 1); y <= cy + arm + 1; ++y) {
    for (int x = static_cast<int>(cx - arm - 1); x <= cx + arm + 1; ++x) {
      double dx = std::abs(x + 0.5 - cx), dy = std::abs(y + 0.5 - cy);
      double cross = std::min(dx, dy);
      double along = std::max(dx, dy);
      if (cross < 0.6 && along < arm) {
        double fade = 1 - along / arm;
        c.Over(x, y, along < 1.2 ? core : rays, 0.35 + 0.65 * fade);
      } else if (size > 0.5 && std::abs(dx - dy) < 0.6 && along < arm * 0.45) {
        c.Over(x, y, rays, 0.6);
      }
    }
  }
}

Canvas Gem(const GemLook& look, int phase, int phases, const Canvas& background) {
  Canvas layer(kTile, kTile);
  const double cx = 16.0, top = 5.0, girdle = 13.0, band = 14.5, tip = 29.0;
  const double tableHalf = 6.0, girdleHalf = 13.0;
  const int facets = 6;  // facets across the visible half turn
  const double width = kPi / facets;
  // One facet per quarter of the cycle: the cycle turns the gem four facets.
  const double turn = width * 4.0 * phase / phases;
  Vec3 light = LightDir();
  EachPixel(layer, [&](int x, int y) {
    double px = x + 0.5, py = y + 0.5;
    double half;
    if (py < top) return;
    if (py < girdle) {
      half = tableHalf + (girdleHalf - tableHalf) * (py - top) / (girdle - top);
    } else if (py < band) {
      half = girdleHalf;
    } else if (py < tip) {
      half = girdleHalf * (tip - py) / (tip - band);
    } else {
      return;
    }
    double u = (px - cx) / half;
    if (std::abs(u) > 1) return;
    double theta = std::asin(u);
    int k = static_cast<int>(std::floor((theta + turn) / width));
    double centre = (k + 0.5) * width - turn;
    double tilt = py < girdle ? -0.75 : (py < band ? 0.0 : 0.85);
    Vec3 n = Normalize({std::sin(centre), tilt, std::cos(centre)});
    double lit = std::max(0.0, Dot(n, light));
    double t;
    if (py < girdle) {
      t = 0.35 + 0.65 * lit;
    } else if (py < band) {
      t = 0.55 + 0.35 * lit;
    } else {
      // The pavilion shows light bounced inside the stone: alternate facets
      // flare, the rest stay deep.
      double inner = 0.5 + 0.5 * std::cos(centre * 3 + 1.0);
      t = 0.1 + 0.45 * inner + 0.3 * lit - 0.15 * (py - band) / (tip - band);
    }
    // Facet edges catch a thin line of light.
    double edgeDist = std::abs(std::remainder(theta + turn, width));
    if (edgeDist < 0.07 && py > top + 1) t += 0.18;
    layer.Set(x, y, RampFlat(look.body, t));
  });
  // The table, a bright strip along the top.
  for (int x = static_cast<int>(cx - tableHalf) + 1; x < cx + tableHalf - 1; ++x)
    layer.Set(x, static_cast<int>(top), look.body.back());
  Outline(layer, look.outline);
  Canvas c = background;
  Paste(c, layer, 0, 0);
  // A star glints on a crown corner and fades over the next phase, once in
  // each half of the cycle, on alternate corners.
  int half = phases / 2;
  int within = phase % half;
  if (within < 2) {
    bool left = phase < half;
    Twinkle(c, left ? 9.5 : 22.5, left ? 7.5 : 11.5, within == 0 ? 0.9 : 0.4, look.glint,
            look.body.back());
  }
  return c;
}
