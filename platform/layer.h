// layer.h -- one layer of a cave board: 16-bit cells indexed (x, y), declared
// x 0..90 and y 0..50, every access checked against those bounds. Both games
// keep their boards as parallel layers of this kind.
#pragma once

#include <cstdint>
#include <source_location>

#include "platform/platform.h"

class Layer {
 public:
  static constexpr int kMaxX = 90;
  static constexpr int kMaxY = 50;

  // Any index outside the declared bounds ends the program with the "Array
  // bounds error" alert naming the caller's line, the index and the bound.
  int16_t& operator()(int x, int y, std::source_location where = std::source_location::current()) {
    Check(x, y, where);
    return cells_[x][y];
  }
  int16_t operator()(int x, int y,
                     std::source_location where = std::source_location::current()) const {
    Check(x, y, where);
    return cells_[x][y];
  }

 private:
  static void Check(int x, int y, const std::source_location& where) {
    if (static_cast<unsigned>(x) > static_cast<unsigned>(kMaxX)) [[unlikely]]
      SysRangeError(static_cast<int>(where.line()), x, kMaxX);
    if (static_cast<unsigned>(y) > static_cast<unsigned>(kMaxY)) [[unlikely]]
      SysRangeError(static_cast<int>(where.line()), y, kMaxY);
  }

  int16_t cells_[kMaxX + 1][kMaxY + 1] = {};
};
