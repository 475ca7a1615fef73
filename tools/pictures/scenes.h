// scenes.h -- the large pictures: a cave seen in cross-section behind the
// titles and the menu, and lettering with bevel, outline and shadow.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"

struct CaveLook {
  Ramp air;       // the open cave from the top of the picture down, dark to light
  Ramp farRock;   // distant walls, dark to light
  Ramp nearRock;  // the framing walls, dark to light
  Rgba rimLight;  // light caught on rock edges facing the open cave
  Rgba vein;      // glowing seams in the near rock; fully clear for none
  Rgba glow;      // the warm light in the heart of the cave
  uint32_t seed;
};
// A cave of w x h: far walls, a glow in the middle, near walls with
// stalactites and stalagmites framing the opening.
Canvas CaveScene(const CaveLook& look, int w, int h);

// A cluster of crystals growing out of a surface at (x, y), pointing along
// `angle` (radians, 0 up), `size` pixels long.
void Crystals(Canvas& c, double x, double y, double angle, double size, const Ramp& body,
              Rgba outline, uint32_t seed);

struct LetterLook {
  Ramp face;      // top to bottom of the letters, dark to light
  Rgba edgeLit;   // the bevel facing the light
  Rgba edgeDark;  // the bevel turned away
  Rgba outline;
  Rgba shadow;  // fully clear for none
  int shadowDrop;
};
// Draws the text with its top-left at (x, y): a vertical gradient face, a
// one-pixel bevel, a contour and a drop shadow. Returns the text's width.
int Lettering(Canvas& c, const std::string& text, int x, int y, int scale, bool smooth,
              const LetterLook& look);
// Lettering centred on x.
void LetteringCentred(Canvas& c, const std::string& text, int centreX, int y, int scale,
                      bool smooth, const LetterLook& look);

// Darkens a rounded panel with alpha, for text over busy pictures.
void Panel(Canvas& c, int x0, int y0, int x1, int y1, Rgba tint, double alpha, Rgba border);
