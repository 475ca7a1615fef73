// level_table_test.cpp -- the 10 built-in levels against what every level must
// hold: two-digit codes, the steel ring and boxes, level 1 cell for cell, the
// count of every code, the start and exit cells, and the layout rules that keep
// a level playable from its first frame.
#include "rubblerun/level_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr int kCodeCount = 11;  // "00" to "10"

std::string Code_At(int level, int x, int y) {
  return std::string(Level_Table_Records() + 2 * ((level - 1) * kLevelCells + kLevelWidth * y + x),
                     2);
}

int Code_Number(const std::string& code) {
  return (code[0] - '0') * 10 + (code[1] - '0');
}

bool Is_Level_Code(const std::string& code) {
  return code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9' &&
         Code_Number(code) <= 10;
}

// Levels 5 and 10 play in the box x 1..18, y 1..10; steel fills the rest.
bool Is_Boxed(int level) {
  return level == 5 || level == 10;
}

bool Is_Steel_Cell(int level, int x, int y) {
  if (x == 0 || x == kLevelWidth - 1 || y == 0 || y == kLevelHeight - 1) return true;
  return Is_Boxed(level) && (x > 18 || y > 10);
}

struct Cell {
  int x, y;
};

struct LevelShape {
  int level;
  Cell start;
  const char* start_codes;  // the codes the start cell may hold, separated by spaces
  Cell exit;
  const char* exit_codes;
  // cells of each code: 00 space, 01 dirt, 02 steel, 03 boulder, 04 diamond,
  // 05 wall, 06 firefly, 07 butterfly, 08 amoeba, 09 magic wall, 10 start marker
  std::array<int, kCodeCount> counts;
};

// clang-format off
constexpr LevelShape kShapes[] = {
    //   start     holds    exit      holds        00   01   02   03  04   05 06 07 08 09 10
    { 1, { 3,  2}, "10",    {38, 16}, "00",    {  37, 540, 120, 104, 18,  60, 0, 0, 0, 0, 1}},
    { 2, {18, 19}, "00 01", {18, 20}, "00 01", { 150, 383, 120,  82, 10, 134, 1, 0, 0, 0, 0}},
    { 3, { 3,  2}, "00 01", {38, 18}, "00 01", {   0, 476, 120, 128, 24, 132, 0, 0, 0, 0, 0}},
    { 4, { 1,  1}, "00 01", {38, 20}, "00 01", {  12, 694, 120,  50,  0,   0, 0, 4, 0, 0, 0}},
    { 5, { 3,  3}, "00",    {18, 10}, "00",    { 177,   1, 700,   1,  0,   0, 0, 1, 0, 0, 0}},
    { 6, { 1,  1}, "00 01", {38, 18}, "00 01", {  56, 688, 120,   0,  8,   0, 8, 0, 0, 0, 0}},
    { 7, { 3, 18}, "00 01", {38, 20}, "00 01", { 112, 427, 120,  99,  8, 106, 8, 0, 0, 0, 0}},
    { 8, {20,  1}, "00 01", {38,  5}, "00 01", { 156, 462, 120, 106,  6,  23, 5, 0, 2, 0, 0}},
    { 9, {19,  1}, "00 01", { 1,  3}, "00",    { 117, 455, 120, 125,  5,  46, 4, 0, 0, 8, 0}},
    {10, { 1,  2}, "00 01", {18,  2}, "00 01", {   0, 124, 700,  32, 16,   0, 8, 0, 0, 0, 0}},
};
// clang-format on

bool Allows(const char* codes, const std::string& code) {
  return std::string(codes).find(code) != std::string::npos;
}

TEST(LevelTableTest, EveryRecordIsALevelCode) {
  for (int i = 0; i < kLevelRecords; ++i) {
    const std::string code(Level_Table_Records() + 2 * i, 2);
    ASSERT_TRUE(Is_Level_Code(code)) << "record " << i << " is \"" << code << "\"";
  }
}

TEST(LevelTableTest, SteelRingsEveryLevelAndFillsAroundTheBoxesOfLevels5And10) {
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    for (int y = 0; y < kLevelHeight; ++y) {
      for (int x = 0; x < kLevelWidth; ++x) {
        if (Is_Steel_Cell(level, x, y)) {
          EXPECT_EQ(Code_At(level, x, y), "02") << "(" << x << ", " << y << ")";
        } else {
          EXPECT_NE(Code_At(level, x, y), "02") << "steel inside at (" << x << ", " << y << ")";
        }
      }
    }
  }
}

TEST(LevelTableTest, LevelOneIsTheKnownMapCellForCell) {
  // X steel, ':' dirt, '.' space, O boulder, d diamond, W wall, S start marker.
  constexpr const char* kMap[kLevelHeight] = {
      "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",  // 0
      "X::::::.::d:O.:::::O:O:::::::.::::O::::X",  // 1
      "X:OSO::::::.:::::::::Od::O::::.:::::.::X",  // 2
      "X::::::::::.::O:::::O:O::O::::::::O::::X",  // 3
      "XO:OO:::::::::O::::::O::O::::::::O:::::X",  // 4
      "XO:.O:::::::::.O::O::::::::O::::::O:OO:X",  // 5
      "X:::.::O::::::::O:::::O:.O::::::::O:OO:X",  // 6
      "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW:::O::O:X",  // 7
      "X:.:::O::d:.::O:O::::::::::d:Od::::::.:X",  // 8
      "X::d:::::O:::::.::::::::OO.O::O::::O:::X",  // 9
      "X:::O::O:O::::::::::::::O.:O::O::::::::X",  // 10
      "X:O:::::O::::::::OOO:::::::O::.:d::::O:X",  // 11
      "X:d::.::O:..:::::O:Od::d::::O:::O::d:.:X",  // 12
      "X:.O::::::::::::::O.O::O::::::::d::::::X",  // 13
      "X::::::::WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX",  // 14
      "X.O:::::::::O:::d::::O:::::O:::O:::::::X",  // 15
      "X.O:::::::::.O::O::::::::O::::::O:OO::.X",  // 16
      "X:.::O::::::::O:::::O:..::::d:::O:OO:::X",  // 17
      "X::::Od::O::::::::O::::::O:Od::::::O:::X",  // 18
      "X:::.::O:.::O:OO:::::::::O:Od::::::.::OX",  // 19
      "X:d::::.:::::.:::::::::.:O::O::::O:::O:X",  // 20
      "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",  // 21
  };
  struct Symbol {
    char symbol;
    const char* code;
  };
  constexpr Symbol kSymbols[] = {{'X', "02"}, {':', "01"}, {'.', "00"}, {'O', "03"},
                                 {'d', "04"}, {'W', "05"}, {'S', "10"}};
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      std::string want = "??";
      for (const Symbol& s : kSymbols) {
        if (kMap[y][x] == s.symbol) want = s.code;
      }
      EXPECT_EQ(Code_At(1, x, y), want) << "(" << x << ", " << y << ")";
    }
  }
}

TEST(LevelTableTest, EachLevelHoldsItsCountsStartAndExit) {
  for (const LevelShape& shape : kShapes) {
    SCOPED_TRACE("level " + std::to_string(shape.level));
    std::array<int, kCodeCount> counts{};
    for (int y = 0; y < kLevelHeight; ++y) {
      for (int x = 0; x < kLevelWidth; ++x) {
        const std::string code = Code_At(shape.level, x, y);
        if (Is_Level_Code(code)) ++counts[static_cast<size_t>(Code_Number(code))];
      }
    }
    for (int code = 0; code < kCodeCount; ++code) {
      EXPECT_EQ(counts[static_cast<size_t>(code)], shape.counts[static_cast<size_t>(code)])
          << "cells of code " << code;
    }
    const std::string start = Code_At(shape.level, shape.start.x, shape.start.y);
    const std::string exit = Code_At(shape.level, shape.exit.x, shape.exit.y);
    EXPECT_TRUE(Allows(shape.start_codes, start)) << "start cell holds " << start;
    EXPECT_TRUE(Allows(shape.exit_codes, exit)) << "exit cell holds " << exit;
  }
}

// Single cells the level table names beyond the start and exit cells.
struct FixedCell {
  int level;
  Cell cell;
  const char* code;
};

constexpr FixedCell kFixedCells[] = {
    {8, {19, 19}, "08"},  // the amoeba
    {8, {20, 19}, "08"},
};

TEST(LevelTableTest, CellsNamedByTheLevelTableHoldTheirCodes) {
  for (const FixedCell& fixed : kFixedCells) {
    EXPECT_EQ(Code_At(fixed.level, fixed.cell.x, fixed.cell.y), fixed.code)
        << "level " << fixed.level << " (" << fixed.cell.x << ", " << fixed.cell.y << ")";
  }
}

// Not fixed by the tables, but what keeps a level fair from its first frame:
// a creature beside the start cell kills the player the moment it appears (the
// first step out of the start cell is refused), and a boulder loaded on a
// creature goes off during the spawn.
TEST(LevelTableTest, NoCreatureBesideAStartCellAndNoBoulderLoadedOnACreature) {
  const auto is_creature = [](const std::string& code) { return code == "06" || code == "07"; };
  for (const LevelShape& shape : kShapes) {
    SCOPED_TRACE("level " + std::to_string(shape.level));
    const Cell beside[] = {{shape.start.x - 1, shape.start.y},
                           {shape.start.x + 1, shape.start.y},
                           {shape.start.x, shape.start.y - 1},
                           {shape.start.x, shape.start.y + 1}};
    for (const Cell& cell : beside) {
      EXPECT_FALSE(is_creature(Code_At(shape.level, cell.x, cell.y)))
          << "creature at (" << cell.x << ", " << cell.y << ")";
    }
    for (int y = 1; y < kLevelHeight; ++y) {
      for (int x = 0; x < kLevelWidth; ++x) {
        if (is_creature(Code_At(shape.level, x, y))) {
          EXPECT_NE(Code_At(shape.level, x, y - 1), "03")
              << "boulder on (" << x << ", " << y << ")";
        }
      }
    }
  }
}

}  // namespace
