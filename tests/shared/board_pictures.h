// board_pictures.h -- boards as text rows, for the tests of both games: one
// character per cell, read and written through a game's legend; the headless
// clock in seconds; the mirror helpers of the move and dig tables.
//
// A game's fixture declares these again with its own tile legend as the
// default, so its tests write Set_Rows(b_SA, {...}) and Rows(a_SA, ...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/layer.h"

// One character of a board picture and the codes it stands for: writing puts
// `first`; reading shows a code as the first entry whose range holds it.
struct LegendEntry {
  char ch;
  int16_t first;
  int16_t last;
};
using Legend = std::vector<LegendEntry>;
using Picture = std::vector<std::string>;

// Digits 0..9 for the small numbers of claim, mark and heading layers.
const Legend& Digit_Legend();

// Writes the rows into the layer with the first character at (x0, y0); a
// character the legend lacks fails the test and writes 0.
void Set_Rows(Layer& layer, const Picture& rows, int x0, int y0, const Legend& legend);
// w x h cells of the layer from (x0, y0) as rows; a code the legend lacks
// shows as '?'.
Picture Rows(const Layer& layer, int x0, int y0, int w, int h, const Legend& legend);

// The headless clock in seconds.
void Set_Clock(double seconds);
void Advance_Clock(double seconds);

// Mirror images for the moves and digs to the right, and the walker's frame
// put for each 'W' of an expectation.
std::string Reversed(std::string text);
std::string Walking(std::string text, char walker);

// The rows of a case that show several layers side by side, split at '|':
// one picture per layer.
std::vector<Picture> Panels(const Picture& rows);
