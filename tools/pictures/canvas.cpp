// canvas.cpp -- pixels, ramps, noise and shape tests for the picture makers.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds and clamps to 0..255, so results of Lerp or Shade that overshoot the range saturate
// instead of wrapping.
uint8_t Byte(double v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

double Lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

}  // namespace

// Alpha is interpolated as well. A t outside 0..1 extrapolates, and Byte clamps the result.
Rgba Mix(Rgba a, Rgba b, double t) {
  return Rgba{Byte(Lerp(a.r, b.r, t)), Byte(Lerp(a.g, b.g, t)), Byte(Lerp(a.b, b.b, t)),
              Byte(Lerp(a.a, b.a, t))};
}

Rgba Shade(Rgba c, double f) {
  return Rgba{Byte(c.r * f), Byte(c.g * f), Byte(c.b * f), c.a};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}

// Source-over blending on unpremultiplied colour. The out alpha is a + da(1 − a), and each channel
// is weighted by its alpha and divided by the out alpha. Over an opaque pixel with a = 0.5 this
// gives oa = 1 and the channel 0.5 s + 0.5 t. Returning when a <= 0 also keeps oa above zero.
void Canvas::Over(int x, int y, Rgba c, double amount) {
  if (!Inside(x, y)) return;
  double a = Clamp01(c.a / 255.0 * amount);
  if (a <= 0) return;
  Rgba& d = px[Index(x, y)];
  double da = d.a / 255.0;
  double oa = a + da * (1 - a);
  auto chan = [&](uint8_t s, uint8_t t) { return Byte((s * a + t * da * (1 - a)) / oa); };
  d = Rgba{chan(c.r, d.r), chan(c.g, d.g), chan(c.b, d.b), Byte(oa * 255)};
}

void Glow(Canvas& c, double cx, double cy, double radius, Rgba colour, double strength) {
  int x0 = std::max(0, static_cast<int>(cx - radius)),
      x1 = std::min(c.w, static_cast<int>(cx + radius) + 1);
  int y0 = std::max(0, static_cast<int>(cy - radius)),
      y1 = std::min(c.h, static_cast<int>(cy + radius) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      if (d >= 1) continue;
      double a = strength * (1 - d) * (1 - d);
      // Quantises to steps of 1/5 with an ordered dither. For a = 0.3, a·5 = 1.5, so a pixel gets
      // 0.4 where Bayer·0.999 >= 0.5 and 0.2 elsewhere, half the pixels each.
      a = std::floor(a * 5 + Bayer(x, y) * 0.999) / 5;
      c.Over(x, y, colour, a);
    }
  }
}

// Every pixel goes through Over, so the source's alpha blends in, and Over drops anything that
// falls outside dst.
void Paste(Canvas& dst, const Canvas& src, int ox, int oy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) dst.Over(ox + x, oy + y, src.At(x, y));
}

Canvas MirrorX(const Canvas& src) {
  Canvas out(src.w, src.h);
  EachPixel(src, [&](int x, int y) { out.Set(src.w - 1 - x, y, src.At(x, y)); });
  return out;
}

void Outline(Canvas& c, Rgba line) {
  // The tests read a copy, so lines drawn in this pass never cause more outline. Only fully clear
  // pixels that touch a pixel with alpha above 127 get the line.
  Canvas before = c;
  EachPixel(c, [&](int x, int y) {
    if (before.At(x, y).a > 0) return;
    bool touches = before.At(x - 1, y).a > 127 || before.At(x + 1, y).a > 127 ||
                   before.At(x, y - 1).a > 127 || before.At(x, y + 1).a > 127;
    if (touches) c.Set(x, y, line);
  });
}

Canvas Crop(const Canvas& src, int sx, int sy, int w, int h) {
  Canvas out(w, h);
  EachPixel(out, [&](int x, int y) { out.Set(x, y, src.At(sx + x, sy + y)); });
  return out;
}

Canvas Enlarge(const Canvas& src, int factor) {
  Canvas out(src.w * factor, src.h * factor);
  // Nearest neighbour: each source pixel becomes a factor x factor block.
  EachPixel(out, [&](int x, int y) { out.Set(x, y, src.At(x / factor, y / factor)); });
  return out;
}

Ramp MakeRamp(std::initializer_list<uint32_t> rgb) {
  Ramp r;
  for (uint32_t c : rgb) r.push_back(Hex(c));
  return r;
}

double Bayer(int x, int y) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Returns the 4 x 4 ordered-dither threshold (k + 0.5) / 16, which lies between 1/32 and 31/32.
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

Rgba RampAt(const Ramp& ramp, double t, int x, int y) {
  double pos = Clamp01(t) * static_cast<double>(ramp.size() - 1);
  int base = static_cast<int>(std::floor(pos));
  double frac = pos - base;
  // The step rounds up with about the chance frac, through the Bayer threshold. For a 5-colour
  // ramp and t = 0.6: pos = 2.4, and the 6 of 16 thresholds below 0.4 take entry 3 while the rest
  // keep entry 2.
  if (frac > Bayer(x, y) && base + 1 < static_cast<int>(ramp.size())) ++base;
  return ramp[static_cast<std::size_t>(base)];
}

Rgba RampFlat(const Ramp& ramp, double t) {
  double pos = Clamp01(t) * static_cast<double>(ramp.size() - 1);
  // Takes the nearest entry with no dithering.
  return ramp[static_cast<std::size_t>(std::lround(pos))];
}

double Hash01(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // The low 24 bits divided by 2^24 give a value in [0, 1). The same x, y and seed always give the
  // same value.
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double ValueNoise(double x, double y, double cell, uint32_t seed, int periodX, int periodY) {
  double fx = x / cell, fy = y / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  // Corner values are hashed at lattice points and blended with smoothstep weights. A positive
  // period wraps the lattice index, so the noise repeats every period·cell units (cell 43 with
  // period 7 repeats every 301). A period of 0 means no wrap.
  double tx = fx - ix, ty = fy - iy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto wrap = [](int v, int period) { return period > 0 ? ((v % period) + period) % period : v; };
  auto corner = [&](int cx, int cy) { return Hash01(wrap(cx, periodX), wrap(cy, periodY), seed); };
  double top = Lerp(corner(ix, iy), corner(ix + 1, iy), tx);
  double bottom = Lerp(corner(ix, iy + 1), corner(ix + 1, iy + 1), tx);
  return Lerp(top, bottom, ty);
}

double Fbm(double x, double y, double cell, uint32_t seed, int octaves) {
  double sum = 0, weight = 0.5, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave halves the cell and the weight and moves the seed by 101. Dividing by the total
    // weight keeps the sum in 0..1.
    sum += weight * ValueNoise(x, y, cell, seed + static_cast<uint32_t>(o) * 101u);
    total += weight;
    cell /= 2;
    weight /= 2;
  }
  return sum / total;
}

Cells Voronoi(double x, double y, double spacing, uint32_t seed, int periodX, int periodY) {
  auto wrap = [](int v, int period) { return period > 0 ? ((v % period) + period) % period : v; };
  int gx = static_cast<int>(std::floor(x / spacing)),
      gy = static_cast<int>(std::floor(y / spacing));
  Cells best{1e9, 1e9, 0, 0, 0};
  for (int j = -2; j <= 2; ++j) {
    for (int i = -2; i <= 2; ++i) {
      int cx = gx + i, cy = gy + j;
      int wx = wrap(cx, periodX), wy = wrap(cy, periodY);
      // Each lattice cell has one point, placed between 0.15 and 0.85 of the cell on each axis.
      // The 5 x 5 search around the cell finds the nearest distance (f1) and the second nearest
      // (f2), and f2 − f1 is small near cell borders. Hashing the wrapped indices makes the
      // points, and the id, repeat every period·spacing.
      double fx = (cx + 0.15 + 0.7 * Hash01(wx, wy, seed)) * spacing;
      double fy = (cy + 0.15 + 0.7 * Hash01(wx, wy, seed + 1)) * spacing;
      double d = std::hypot(x - fx, y - fy);
      if (d < best.f1) {
        best.f2 = best.f1;
        best.f1 = d;
        best.id = static_cast<uint32_t>(wx * 7919 + wy * 104729) ^ seed;
        best.nearX = fx;
        best.nearY = fy;
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  }
  return best;
}

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

double SmoothStep(double e0, double e1, double v) {
  double t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double vx = bx - ax, vy = by - ay;
  double len2 = vx * vx + vy * vy;
  // The projection is clamped to the segment, and a segment of zero length is measured as the
  // point a.
  double t = len2 > 0 ? Clamp01(((px - ax) * vx + (py - ay) * vy) / len2) : 0;
  double dx = px - (ax + t * vx), dy = py - (ay + t * vy);
  return std::sqrt(dx * dx + dy * dy);
}

bool InPolygon(const std::vector<Pt>& poly, double x, double y) {
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    // Even-odd crossing test with a ray to the right of the point. The half-open test (a.y > y) !=
    // (b.y > y) counts a shared vertex once and skips horizontal edges, so the division never sees
    // b.y == a.y.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}
