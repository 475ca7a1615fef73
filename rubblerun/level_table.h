// level_table.h -- Rubblerun's built-in levels as the loader reads them: one
// run of two-character level codes, "00" to "10", level after level.
#pragma once

constexpr int kLevelCount = 10;
constexpr int kLevelWidth = 40;
constexpr int kLevelHeight = 22;
constexpr int kLevelCells = kLevelWidth * kLevelHeight;   // 880
constexpr int kLevelRecords = kLevelCount * kLevelCells;  // 8800

// All records back to back, two characters each with no separator: level N
// starts at record (N-1)*880 and runs row by row (y 0..21, x 0..39 within a row).
const char* Level_Table_Records();
