// font.h -- the pictures' own 5 x 7 bitmap font, for the titles, the menu,
// the status digits and the review sheets' labels. It is part of the
// generator, so text looks the same on every machine.
#pragma once

#include <string>

#include "canvas.h"

constexpr int kGlyphW = 5;
constexpr int kGlyphH = 7;

// Width in pixels of the text at the scale (one glyph column between letters).
int TextWidth(const std::string& text, int scale);
// The text as a mask: opaque white where a letter is, clear elsewhere. With
// `smooth` the diagonal steps of large letters are rounded off (the mask is
// doubled with edge-directed smoothing while the scale is even).
Canvas TextMask(const std::string& text, int scale, bool smooth);
// Plain text in one colour with its top-left at (x, y).
void DrawText(Canvas& dst, int x, int y, const std::string& text, int scale, Rgba colour);
