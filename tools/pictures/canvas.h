// canvas.h -- the drawing kit every picture is made with: RGBA canvases,
// colour ramps with ordered dithering, hash noise, and per-pixel shape tests.
// Pictures are painted pixel by pixel from these, so each routine reads as a
// recipe: the shape, then how light falls on it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// 0xRRGGBB as an opaque colour.
constexpr Rgba Hex(uint32_t rgb) {
  return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
              static_cast<uint8_t>(rgb), 255};
}
constexpr Rgba kClear{0, 0, 0, 0};

// The straight mix of two colours (t 0 gives a, 1 gives b), alpha included.
Rgba Mix(Rgba a, Rgba b, double t);
// Scales the colour's brightness (alpha kept); above 1 brightens.
Rgba Shade(Rgba c, double f);

struct Canvas {
  int w = 0, h = 0;
  std::vector<Rgba> px;

  Canvas() = default;
  Canvas(int width, int height, Rgba fill = kClear);
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  // Outside the canvas reads as clear.
  Rgba At(int x, int y) const { return Inside(x, y) ? px[Index(x, y)] : kClear; }
  // Outside the canvas is ignored.
  void Set(int x, int y, Rgba c) {
    if (Inside(x, y)) px[Index(x, y)] = c;
  }
  // Paints c over the pixel with c's alpha scaled by `amount`.
  void Over(int x, int y, Rgba c, double amount = 1.0);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
  }
};

// A soft disc of light painted over the canvas, its falloff stepped into a
// few dithered rings the way a palette would show it.
void Glow(Canvas& c, double cx, double cy, double radius, Rgba colour, double strength);
// Pastes src over dst with its top-left at (ox, oy), honouring src's alpha.
void Paste(Canvas& dst, const Canvas& src, int ox, int oy);
// The canvas mirrored left to right.
Canvas MirrorX(const Canvas& src);
// Every clear pixel that touches an opaque one (4-neighbours) becomes `line`:
// the dark contour that keeps a sprite readable on any background.
void Outline(Canvas& c, Rgba line);
// Copies a w x h window of src starting at (sx, sy) into a new canvas.
Canvas Crop(const Canvas& src, int sx, int sy, int w, int h);
// Nearest-neighbour enlargement, for the review sheets.
Canvas Enlarge(const Canvas& src, int factor);

// A ramp: the shades of one material from darkest to lightest.
using Ramp = std::vector<Rgba>;
Ramp MakeRamp(std::initializer_list<uint32_t> rgb);
// The ramp's colour at t in 0..1, dithered between neighbouring shades with a
// 4x4 Bayer pattern anchored at (x, y), so smooth light stays in the palette.
Rgba RampAt(const Ramp& ramp, double t, int x, int y);
// The same without dithering: the nearest shade.
Rgba RampFlat(const Ramp& ramp, double t);
// The Bayer threshold of (x, y) in [0, 1).
double Bayer(int x, int y);

// Deterministic noise. Hash01 is white noise in [0, 1); ValueNoise is smooth
// noise with features about `cell` pixels wide. A period (in cells, 0 for
// none) makes it wrap, so a texture tiles seamlessly.
double Hash01(int x, int y, uint32_t seed);
double ValueNoise(double x, double y, double cell, uint32_t seed, int periodX = 0, int periodY = 0);
// Several octaves of ValueNoise, roughly in [0, 1).
double Fbm(double x, double y, double cell, uint32_t seed, int octaves);

// Cellular noise: feature points on a jittered grid of `spacing` pixels.
// f1 and f2 are the distances to the nearest and second-nearest point (f2 - f1
// is small along the cracks between cells); id names the nearest cell. A
// period (in grid cells, 0 for none) makes it wrap.
struct Cells {
  double f1, f2;
  uint32_t id;
  double nearX, nearY;  // the nearest feature point
};
Cells Voronoi(double x, double y, double spacing, uint32_t seed, int periodX = 0, int periodY = 0);

double Clamp01(double v);
double SmoothStep(double e0, double e1, double v);
// Distance from (px, py) to the segment (ax, ay)-(bx, by).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by);

struct Pt {
  double x = 0, y = 0;
};
// Even-odd test of a point against a closed polygon.
bool InPolygon(const std::vector<Pt>& poly, double x, double y);

// Runs f(x, y) for every pixel of the canvas; the small loop most routines use.
template <class F>
void EachPixel(const Canvas& c, F f) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) f(x, y);
}
