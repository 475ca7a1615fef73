// levels.cpp -- the built-in levels as the game reads them: the records put in
// place for the platform, the loader that turns level codes into tiles, and
// each level's start cell, exit cell and quota.
#include <algorithm>

#include "rubblerun/rubblerun.h"

namespace {

// What the loader writes for each level code; any other number leaves b_SA
// as it was.
struct LevelCodeLoad {
  int16_t tile;
  bool butterfly;  // also n_SA := 3, the butterfly's first heading
};
// clang-format off
constexpr LevelCodeLoad kLevelCodeLoads[] = {
    // tile               butterfly    code
    {TILE_SPACE,          false},   // 00
    {TILE_DIRT,           false},   // 01
    {TILE_STEEL,          false},   // 02
    {TILE_BOULDER,        false},   // 03
    {TILE_DIAMOND,        false},   // 04 diamond, phase 0
    {TILE_WALL,           false},   // 05
    {TILE_FIREFLY,        false},   // 06 its heading comes with the restart
    {TILE_BUTTERFLY,      true},    // 07
    {TILE_AMOEBA,         false},   // 08
    {TILE_MAGIC_DORMANT,  false},   // 09
    {TILE_SPACE,          false},   // 10 level 1's start cell
};
// clang-format on
constexpr int kLevelCodeCount =
    static_cast<int>(sizeof kLevelCodeLoads / sizeof kLevelCodeLoads[0]);

struct LevelFacts {
  BoardCell start;
  BoardCell exit;
  int16_t quota;
};
// clang-format off
constexpr LevelFacts kLevelFacts[kLevelCount] = {
    // start    exit      quota   level
    {{ 3,  2}, {38, 16}, 12},  // 1
    {{18, 19}, {18, 20}, 10},  // 2
    {{ 3,  2}, {38, 18}, 24},  // 3
    {{ 1,  1}, {38, 20}, 36},  // 4
    {{ 3,  3}, {18, 10},  6},  // 5
    {{ 1,  1}, {38, 18},  4},  // 6
    {{ 3, 18}, {38, 20},  4},  // 7
    {{20,  1}, {38,  5}, 15},  // 8
    {{19,  1}, { 1,  3}, 10},  // 9
    {{ 1,  2}, {18,  2},  8},  // 10
};
// clang-format on

const LevelFacts* Facts_Of(int level) {
  if (level < 1 || level > kLevelCount) return nullptr;
  return &kLevelFacts[level - 1];
}

}  // namespace

void Install_Level_Table() {
  SysSetData(Level_Table_Records(), 2, kLevelRecords);
}

// Nothing else is reset: a_SA keeps the previous level's last board until the
// level's first restart, and the counters, camera and clocks run on.
void Load_Data_Level() {
  Meise_S = 0;
  xstart_S = 0;
  ystart_S = 0;
  // A finished level's frame ends before its count is reset; the new level's
  // first frame counts its own amoeba only.
  amoebas_S = 0;
  SysRestoreData(std::max(0, level_S * kLevelCells - kLevelCells));
  for (y_S = 0; y_S <= kLevelHeight - 1; ++y_S) {
    for (x_S = 0; x_S <= kLevelWidth - 1; ++x_S) {
      z_S = static_cast<int16_t>(SysVal(SysReadData()));
      if (z_S >= 0 && z_S < kLevelCodeCount) {
        const LevelCodeLoad& load = kLevelCodeLoads[z_S];
        b_SA(x_S, y_S) = load.tile;
        if (load.butterfly) n_SA(x_S, y_S) = 3;
      }
      m_SA(x_S, y_S) = 0;
      c_SA(x_S, y_S) = 0;
    }
  }
}

BoardCell Start_Cell(int level) {
  const LevelFacts* facts = Facts_Of(level);
  return facts == nullptr ? BoardCell{0, 0} : facts->start;
}

BoardCell Exit_Cell(int level) {
  const LevelFacts* facts = Facts_Of(level);
  return facts == nullptr ? BoardCell{0, 0} : facts->exit;
}

int Diamond_Quota(int level) {
  const LevelFacts* facts = Facts_Of(level);
  return facts == nullptr ? kNoQuota : facts->quota;
}
