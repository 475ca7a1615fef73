// digger.cpp -- the digger's poses, drawn limb by limb: far limbs first and
// darker, then body, near limbs and head, then one dark contour around all.
#include "digger.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Cel shading: three or four flat bands, lit from the upper left. (lx, ly)
// is the pixel's place in the shape, each -1..1.
Rgba Lit(const Ramp& ramp, double base, double lx, double ly) {
  return RampFlat(ramp, base - 0.3 * lx - 0.35 * ly);
}

void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp, double base) {
  for (int y = static_cast<int>(cy - ry - 1); y <= cy + ry + 1; ++y) {
    for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; ++x) {
      double lx = (x + 0.5 - cx) / rx, ly = (y + 0.5 - cy) / ry;
      if (lx * lx + ly * ly <= 1.0) c.Set(x, y, Lit(ramp, base, lx, ly));
    }
  }
}

// The upper half of an ellipse: helmets and hat crowns.
void Dome(Canvas& c, double cx, double cy, double rx, double ry, const Ramp& ramp, double base) {
  for (int y = static_cast<int>(cy - ry - 1); y < cy; ++y) {
    for (int x = static_cast<int>(cx - rx - 1); x <= cx + rx + 1; ++x) {
      double lx = (x + 0.5 - cx) / rx, ly = (y + 0.5 - cy) / ry;
      if (lx * lx + ly * ly <= 1.0 && y + 0.5 < cy) c.Set(x, y, Lit(ramp, base, lx, ly + 0.5));
    }
  }
}

void Limb(Canvas& c, double ax, double ay, double bx, double by, double r, const Ramp& ramp,
          double base) {
  int x0 = static_cast<int>(std::min(ax, bx) - r - 1),
      x1 = static_cast<int>(std::max(ax, bx) + r + 1);
  int y0 = static_cast<int>(std::min(ay, by) - r - 1),
      y1 = static_cast<int>(std::max(ay, by) + r + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double px = x + 0.5, py = y + 0.5;
      double d = SegmentDistance(px, py, ax, ay, bx, by);
      if (d > r) continue;
      double vx = bx - ax, vy = by - ay;
      double len2 = std::max(1e-9, vx * vx + vy * vy);
      double t = Clamp01(((px - ax) * vx + (py - ay) * vy) / len2);
      double lx = (px - (ax + t * vx)) / r, ly = (py - (ay + t * vy)) / r;
      c.Set(x, y, Lit(ramp, base, lx, ly));
    }
  }
}

// A rectangle with its corners rounded by one pixel.
void Block(Canvas& c, double x0, double y0, double x1, double y1, const Ramp& ramp, double base) {
  for (int y = static_cast<int>(y0); y < y1; ++y) {
    for (int x = static_cast<int>(x0); x < x1; ++x) {
      bool cornerX = x == static_cast<int>(x0) || x == static_cast<int>(std::ceil(x1)) - 1;
      bool cornerY = y == static_cast<int>(y0) || y == static_cast<int>(std::ceil(y1)) - 1;
      if (cornerX && cornerY) continue;
      double lx = (x + 0.5 - (x0 + x1) / 2) / ((x1 - x0) / 2);
      double ly = (y + 0.5 - (y0 + y1) / 2) / ((y1 - y0) / 2);
      c.Set(x, y, Lit(ramp, base, lx, ly));
    }
  }
}

bool Visible(Rgba c) {
  return c.a > 0;
}

// ---------------------------------------------------------------------------
// Side view, walking right
// ---------------------------------------------------------------------------

struct LegPose {
  double hipX, hipY, kneeX, kneeY, footX, footY;
};

// A leg at phase phi of the stride: the thigh swings, and the knee bends
// while the foot passes forward, straight while it carries the weight.
LegPose Leg(double hipX, double hipY, double phi) {
  double thigh = 0.55 * std::sin(phi);
  double bend = 1.0 * std::max(0.0, std::cos(phi));
  LegPose p{hipX, hipY, 0, 0, 0, 0};
  p.kneeX = hipX + 4.2 * std::sin(thigh);
  p.kneeY = hipY + 4.2 * std::cos(thigh);
  p.footX = p.kneeX + 4.2 * std::sin(thigh - bend);
  p.footY = p.kneeY + 4.2 * std::cos(thigh - bend);
  return p;
}

void DrawLeg(Canvas& c, const DiggerLook& look, const LegPose& p, double shade) {
  Limb(c, p.hipX, p.hipY, p.kneeX, p.kneeY, 1.7, look.legs, 0.55 + shade);
  Limb(c, p.kneeX, p.kneeY, p.footX, p.footY, 1.5, look.legs, 0.5 + shade);
  // The boot points forward from the ankle.
  Block(c, p.footX - 1.8, p.footY - 1.2, p.footX + 3.2, p.footY + 1.6, look.boots, 0.5 + shade);
}

void DrawArm(Canvas& c, const DiggerLook& look, double sx, double sy, double swing, double shade) {
  double ex = sx + 3.6 * std::sin(swing), ey = sy + 3.6 * std::cos(swing);
  double fore = swing + 0.6;
  double hx = ex + 3.4 * std::sin(fore), hy = ey + 3.4 * std::cos(fore);
  Limb(c, sx, sy, ex, ey, 1.6, look.coat, 0.55 + shade);
  Limb(c, ex, ey, hx, hy, 1.4, look.coat, 0.5 + shade);
  Ellipse(c, hx + 0.3, hy + 0.6, 1.5, 1.5, look.skin, 0.6 + shade);
}

void DrawSideHead(Canvas& c, const DiggerLook& look, double bob) {
  auto row = [&](double y) { return static_cast<int>(y + bob); };
  // Face first; the hair at the back of the head; then the hat over it.
  Ellipse(c, 16.2, 12.2 + bob, 4.7, 3.5, look.skin, 0.55);
  for (int y = row(9); y < row(13.5); ++y)
    for (int x = 11; x < 14; ++x)
      if (Visible(c.At(x, y))) c.Set(x, y, RampFlat(look.hair, 0.4 + 0.1 * (x - 12)));
  c.Set(14, row(11), look.skin[0]);  // ear
  c.Set(14, row(12), look.skin[1]);
  c.Set(18, row(10.5), look.eye);
  c.Set(18, row(11.5), look.eye);
  c.Set(21, row(11.5), look.skin.back());  // nose
  c.Set(21, row(12.5), look.skin[1]);
  if (!look.beard.empty()) {
    Ellipse(c, 17.4, 14.2 + bob, 4.0, 2.2, look.beard, 0.55);
  } else {
    c.Set(19, row(13.5), look.skin[0]);
    c.Set(20, row(13.5), look.skin[0]);
  }
  if (look.brimmedHat) {
    Dome(c, 15.5, 8.6 + bob, 4.6, 5.2, look.hat, 0.55);
    Block(c, 8.0, 7.5 + bob, 24.5, 9.5 + bob, look.hat, 0.4);
    Block(c, 11.0, 6.0 + bob, 20.0, 7.5 + bob, look.hat, 0.1);  // the band
  } else {
    Dome(c, 15.5, 8.6 + bob, 6.0, 5.4, look.hat, 0.6);
    for (int x = 9; x < 24; ++x) c.Set(x, row(8), RampFlat(look.hat, 0.35));
    for (int x = 10; x < 24; ++x) c.Set(x, row(9), RampFlat(look.hat, 0.1));
    // Lamp on the front of the helmet.
    Block(c, 19.5, 4.0 + bob, 22.5, 7.5 + bob, look.hat, 0.05);
    c.Set(21, row(5), look.lamp);
    c.Set(21, row(6), look.lamp);
    c.Set(20, row(5), Mix(look.lamp, look.hat.back(), 0.4));
  }
}

}  // namespace

Canvas DiggerSide(const DiggerLook& look, int frame) {
  Canvas c(32, 32);
  double phi = 2 * kPi * frame / 8.0;
  double bob = std::abs(std::cos(phi)) > 0.5 ? -1.0 : 0.0;
  double hipX = 15.5, hipY = 21.0 + bob;
  double shoulderX = 15.5, shoulderY = 16.2 + bob;
  // Far arm and leg, in shadow.
  DrawArm(c, look, shoulderX + 0.5, shoulderY, 0.7 * std::sin(phi), -0.25);
  DrawLeg(c, look, Leg(hipX + 0.5, hipY, phi + kPi), -0.25);
  // Body: coat with a belt.
  Block(c, 12.0, 14.5 + bob, 19.5, 22.5 + bob, look.coat, 0.55);
  for (int x = 12; x < 19; ++x) c.Set(x, static_cast<int>(21 + bob), RampFlat(look.boots, 0.3));
  c.Set(18, static_cast<int>(21 + bob), RampFlat(look.hat, 0.9));
  if (Visible(look.scarf)) {
    for (int x = 13; x < 19; ++x) c.Set(x, static_cast<int>(15 + bob), look.scarf);
    c.Set(12, static_cast<int>(16 + bob), look.scarf);
  }
  DrawLeg(c, look, Leg(hipX - 0.5, hipY, phi), 0.0);
  DrawSideHead(c, look, bob);
  DrawArm(c, look, shoulderX - 0.5, shoulderY + 0.5, -0.7 * std::sin(phi), 0.05);
  Outline(c, look.outline);
  return c;
}

// ---------------------------------------------------------------------------
// Front and back views
// ---------------------------------------------------------------------------

namespace {

// Body, arms and legs seen from front or back. step -1: standing; 0 or 1:
// the left or the right foot lifted, the opposite arm swung forward.
void DrawFrontBody(Canvas& c, const DiggerLook& look, int step, double bob, bool handUp) {
  double liftL = step == 0 ? 2.0 : 0.0, liftR = step == 1 ? 2.0 : 0.0;
  // Legs and boots; a lifted leg is shorter and its boot nearer.
  Limb(c, 13.0, 22.0 + bob, 12.8, 27.5 - liftL, 1.9, look.legs, 0.6);
  Limb(c, 18.0, 22.0 + bob, 18.2, 27.5 - liftR, 1.9, look.legs, 0.45);
  Block(c, 10.0, 27.5 - liftL, 15.5, 30.5 - liftL, look.boots, 0.55);
  Block(c, 15.5, 27.5 - liftR, 21.0, 30.5 - liftR, look.boots, 0.4);
  // Arms: the swung one ends higher, its hand toward the middle.
  double swingL = step == 1 ? 1.0 : 0.0, swingR = step == 0 ? 1.0 : 0.0;
  Limb(c, 10.2, 16.0 + bob, 9.2 + swingL, 21.5 + bob - 1.5 * swingL, 1.6, look.coat, 0.6);
  Ellipse(c, 9.2 + swingL, 22.5 + bob - 1.5 * swingL, 1.6, 1.5, look.skin, 0.6);
  if (!handUp) {
    Limb(c, 20.8, 16.0 + bob, 21.8 - swingR, 21.5 + bob - 1.5 * swingR, 1.6, look.coat, 0.4);
    Ellipse(c, 21.8 - swingR, 22.5 + bob - 1.5 * swingR, 1.6, 1.5, look.skin, 0.45);
  }
  // Torso with belt.
  Block(c, 10.5, 14.5 + bob, 20.5, 23.0 + bob, look.coat, 0.55);
  for (int x = 11; x < 20; ++x) c.Set(x, static_cast<int>(21 + bob), RampFlat(look.boots, 0.3));
}

void DrawEyes(Canvas& c, const DiggerLook& look, Eyes eyes, int y) {
  for (int side = 0; side < 2; ++side) {
    int x = side == 0 ? 13 : 17;
    switch (eyes) {
      case Eyes::Open:
        c.Set(x, y, look.eyeWhite);
        c.Set(x + 1, y, look.eye);
        c.Set(x, y + 1, look.eye);
        c.Set(x + 1, y + 1, look.eye);
        break;
      case Eyes::Half:
        c.Set(x, y, look.skin[0]);
        c.Set(x + 1, y, look.skin[0]);
        c.Set(x, y + 1, look.eye);
        c.Set(x + 1, y + 1, look.eye);
        break;
      case Eyes::Closed:
        c.Set(x, y + 1, look.skin[0]);
        c.Set(x + 1, y + 1, look.skin[0]);
        break;
      case Eyes::LookLeft:
      case Eyes::LookRight: {
        int pupil = eyes == Eyes::LookLeft ? x : x + 1;
        c.Set(x, y, look.eyeWhite);
        c.Set(x + 1, y, look.eyeWhite);
        c.Set(x, y + 1, look.eyeWhite);
        c.Set(x + 1, y + 1, look.eyeWhite);
        c.Set(pupil, y, look.eye);
        c.Set(pupil, y + 1, look.eye);
        break;
      }
    }
  }
}

void DrawFrontHat(Canvas& c, const DiggerLook& look, double bob, bool front) {
  auto row = [&](double y) { return static_cast<int>(y + bob); };
  if (look.brimmedHat) {
    Dome(c, 15.5, 8.6 + bob, 4.8, 5.4, look.hat, 0.55);
    Block(c, 6.0, 7.5 + bob, 25.0, 9.5 + bob, look.hat, 0.4);
    Block(c, 10.8, 6.0 + bob, 20.2, 7.5 + bob, look.hat, 0.1);
    return;
  }
  Dome(c, 15.5, 8.6 + bob, 6.4, 5.6, look.hat, 0.6);
  for (int x = 9; x < 22; ++x) c.Set(x, row(8), RampFlat(look.hat, 0.35));
  for (int x = 9; x < 22; ++x) c.Set(x, row(9), RampFlat(look.hat, 0.1));
  if (front) {
    Block(c, 13.0, 3.5 + bob, 18.0, 7.5 + bob, look.hat, 0.05);
    for (int x = 14; x < 17; ++x) c.Set(x, row(5), look.lamp);
    c.Set(15, row(4), look.lamp);
    c.Set(15, row(6), look.lamp);
    c.Set(14, row(4), Mix(look.lamp, look.hat.back(), 0.5));
  } else {
    // The lamp's strap across the back of the helmet.
    for (int x = 10; x < 21; ++x) c.Set(x, row(6), RampFlat(look.boots, 0.3));
  }
}

}  // namespace

namespace {

// The face and hat, turned by dx and nodded by the bob.
void DrawFrontHead(Canvas& c, const DiggerLook& look, Eyes eyes, double bob, int dx) {
  Canvas layer(c.w, c.h);
  auto row = [&](double y) { return static_cast<int>(y + bob); };
  Ellipse(layer, 15.5, 12.4 + bob, 5.0, 3.6, look.skin, 0.75);
  if (!look.beard.empty()) Ellipse(layer, 15.5, 14.6 + bob, 4.6, 2.2, look.beard, 0.6);
  layer.Set(15, row(14), look.skin[0]);  // mouth
  layer.Set(16, row(14), look.skin[0]);
  DrawEyes(layer, look, eyes, row(11));
  DrawFrontHat(layer, look, bob, true);
  Paste(c, Crop(layer, -dx, 0, c.w, c.h), 0, 0);
}

void DrawChest(Canvas& c, const DiggerLook& look, double bob) {
  if (Visible(look.scarf)) {
    for (int x = 12; x < 20; ++x) c.Set(x, static_cast<int>(15 + bob), look.scarf);
    c.Set(15, static_cast<int>(16 + bob), look.scarf);
    c.Set(16, static_cast<int>(16 + bob), look.scarf);
  } else {
    for (int y = 16; y < 21; ++y) c.Set(15, static_cast<int>(y + bob), RampFlat(look.coat, 0.15));
  }
}

}  // namespace

Canvas DiggerStanding(const DiggerLook& look, const Idle& idle) {
  Canvas c(32, 32);
  DrawFrontBody(c, look, -1, 0, idle.handUp);
  DrawChest(c, look, 0);
  DrawFrontHead(c, look, idle.eyes, idle.headDy, idle.headDx);
  if (idle.handUp) {
    // The near hand comes up to push the hat back.
    Limb(c, 20.8, 16.0, 24.0, 13.0, 1.6, look.coat, 0.4);
    Limb(c, 24.0, 13.0, 22.2, 9.2, 1.4, look.coat, 0.5);
    Ellipse(c, 21.8, 8.4, 1.6, 1.5, look.skin, 0.55);
  }
  Outline(c, look.outline);
  return c;
}

Canvas DiggerFront(const DiggerLook& look, int step) {
  Canvas c(32, 32);
  double bob = -1.0;
  DrawFrontBody(c, look, step, bob, false);
  DrawChest(c, look, bob);
  DrawFrontHead(c, look, Eyes::Open, bob, 0);
  Outline(c, look.outline);
  return c;
}

Canvas DiggerBack(const DiggerLook& look, int step) {
  Canvas c(32, 32);
  double bob = -1.0;
  DrawFrontBody(c, look, step, bob, false);
  // A small pack on the back.
  Block(c, 12.0, 15.5 + bob, 19.0, 20.5 + bob, look.boots, 0.55);
  for (int x = 13; x < 18; ++x) c.Set(x, static_cast<int>(17 + bob), RampFlat(look.boots, 0.25));
  Ellipse(c, 15.5, 12.0 + bob, 5.0, 3.4, look.hair, 0.5);
  Ellipse(c, 15.5, 14.8 + bob, 2.6, 1.0, look.skin, 0.4);  // nape
  DrawFrontHat(c, look, bob, false);
  Outline(c, look.outline);
  return c;
}
