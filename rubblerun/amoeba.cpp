// amoeba.cpp -- the amoeba: its growth into dirt and space, and its conversions
// into boulders when it grows too big and into diamonds when it stalls.
#include "rubblerun/rubblerun.h"

namespace {

// What one growth roll names: the neighbour and the tile it must hold.
struct GrowthRoll {
  int8_t dx;
  int8_t dy;
  int16_t tile;
};
// clang-format off
constexpr GrowthRoll kGrowthRolls[8] = {
    // dx  dy  must hold     roll
    { 1,  0, TILE_SPACE},  // 1 right
    { 1,  0, TILE_DIRT},   // 2 right
    {-1,  0, TILE_SPACE},  // 3 left
    {-1,  0, TILE_DIRT},   // 4 left
    { 0,  1, TILE_SPACE},  // 5 below
    { 0,  1, TILE_DIRT},   // 6 below
    { 0, -1, TILE_SPACE},  // 7 above
    { 0, -1, TILE_DIRT},   // 8 above
};
// clang-format on

// Every amoeba cell becomes the tile at once: in the next board, drawn, and
// as space in the current board, so that for the rest of this frame and the
// whole next one the cell reads as space.
void Convert_Amoeba(int16_t tile) {
  for (q1_S = 1; q1_S <= kBoardRight; ++q1_S) {
    for (q2_S = 1; q2_S <= kBoardBottom; ++q2_S) {
      if (!Is_Amoeba(a_SA(q1_S, q2_S))) continue;
      b_SA(q1_S, q2_S) = tile;
      a_SA(q1_S, q2_S) = TILE_SPACE;
      Pic(tile, q1_S, q2_S);
    }
  }
  SysFlush();
}

}  // namespace

// In a growth frame every amoeba cell the scan reaches rolls once; a roll that
// names the wrong tile grows nothing, and there is no second roll.
void Amoeba() {
  const int x = x_S;
  const int y = y_S;
  const int16_t tile = a_SA(x, y);
  if (Is_Due(timerxa, waita)) {
    b_SA(x, y) = static_cast<int16_t>(tile >= TILE_AMOEBA_LAST ? TILE_AMOEBA : tile + 1);
  }
  if (Is_Due(timerxi, waiti)) {
    ii_S = static_cast<int16_t>(SysRnd(8));
    const GrowthRoll& roll = kGrowthRolls[ii_S - 1];
    const int nx = x + roll.dx;
    const int ny = y + roll.dy;
    if (a_SA(nx, ny) == roll.tile && c_SA(nx, ny) == 0) {
      b_SA(nx, ny) = TILE_AMOEBA;
      c_SA(nx, ny) = 1;
      timern = MyGetTime();
    }
  }
  ++amoebas_S;
}

void Converttoboulders() {
  Convert_Amoeba(TILE_BOULDER);
}

// Marks the conversion done even when no amoeba was left to convert.
void Converttodaimonds() {
  Convert_Amoeba(TILE_DIAMOND);
  catd_S = 1;
}
