// board_pictures.cpp -- boards as text rows and the headless clock in seconds.
#include "tests/shared/board_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/headless.h"

const Legend& Digit_Legend() {
  // Built once. Each digit maps to itself with a range of one code, so writing and reading a digit
  // agree.
  static const Legend legend = [] {
    Legend digits;
    for (int16_t d = 0; d <= 9; ++d) digits.push_back({static_cast<char>('0' + d), d, d});
    return digits;
  }();
  return legend;
}

namespace {

// The first entry with the character wins; its `first` code is the one written.
int16_t Code_Of(char ch, const Legend& legend) {
  for (const LegendEntry& entry : legend) {
    if (entry.ch == ch) return entry.first;
  }
  ADD_FAILURE() << "no legend entry for '" << ch << "'";
  return 0;
}

// Earlier entries win where ranges overlap. For example, with ('d', 5, 8) listed first, code 6
// reads as 'd'.
char Char_Of(int16_t code, const Legend& legend) {
  for (const LegendEntry& entry : legend) {
    if (code >= entry.first && code <= entry.last) return entry.ch;
  }
  return '?';
}

}  // namespace

void Set_Rows(Layer& layer, const Picture& rows, int x0, int y0, const Legend& legend) {
  // The row index adds to y and the column index to x. Rows may differ in length; cells past the
  // end of a short row are left as they were.
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const std::string& text = rows[static_cast<size_t>(row)];
    for (int col = 0; col < static_cast<int>(text.size()); ++col) {
      layer(x0 + col, y0 + row) = Code_Of(text[static_cast<size_t>(col)], legend);
    }
  }
}

Picture Rows(const Layer& layer, int x0, int y0, int w, int h, const Legend& legend) {
  Picture rows;
  for (int y = y0; y < y0 + h; ++y) {
    std::string text;
    for (int x = x0; x < x0 + w; ++x) text += Char_Of(layer(x, y), legend);
    rows.push_back(text);
  }
  return rows;
}

void Set_Clock(double seconds) {
  // Seconds become whole microseconds, rounded: 0.002 gives 2000 and 0.0000004 gives 0.
  SysHeadlessSetClock(static_cast<uint64_t>(std::llround(seconds * 1e6)));
}

void Advance_Clock(double seconds) {
  SysHeadlessAdvance(static_cast<uint64_t>(std::llround(seconds * 1e6)));
}

std::string Reversed(std::string text) {
  std::reverse(text.begin(), text.end());
  return text;
}

std::string Walking(std::string text, char walker) {
  std::replace(text.begin(), text.end(), 'W', walker);
  return text;
}

// Piece i of every row goes to panel i. For example, {"ab|cd", "ef|gh"} gives {"ab","ef"} and
// {"cd","gh"}. A row with fewer bars leaves the later panels a row short.
std::vector<Picture> Panels(const Picture& rows) {
  std::vector<Picture> panels;
  for (const std::string& row : rows) {
    size_t panel = 0;
    size_t start = 0;
    while (true) {
      const size_t bar = row.find('|', start);
      if (panels.size() <= panel) panels.emplace_back();
      // When no bar is left, bar is npos and substr takes the rest of the row.
      panels[panel].push_back(row.substr(start, bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
      ++panel;
    }
  }
  return panels;
}
