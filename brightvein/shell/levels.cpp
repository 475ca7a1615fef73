// levels.cpp -- loading a built-in level from the table into the board, what
// every loader makes of each level code, the diamond quota of each level and
// the restart of the current level from its loaded copy.
#include "brightvein/shell/shell.h"

int16_t z_S;

// Every level code, with what each loader writes. A tile with a random range n
// gets a phase: tile + SysRnd(n). Declared in shell.h, so that the level file
// and the editor load with this same table.
// clang-format off
constexpr LevelCodeRow kLevelCodes[] = {
    // code num Load_Data_Level                               Load_Level                                    the editor's load (c_SA := num)
    {"00",  0, {TILE_SPACE,          0, kCellPlain},         {TILE_SPACE,          0, kCellPlain},         {TILE_SPACE,         0, kCellPlain}},  // space
    {"01",  1, {TILE_DIRT,           0, kCellPlain},         {TILE_DIRT,           0, kCellPlain},         {TILE_DIRT,          0, kCellPlain}},  // dirt
    {"02",  2, {TILE_STEEL,          0, kCellPlain},         {TILE_STEEL,          0, kCellPlain},         {TILE_STEEL,         0, kCellPlain}},  // steel
    {"03",  3, {TILE_BOULDER,        0, kCellPlain},         {TILE_BOULDER,        0, kCellPlain},         {TILE_BOULDER,       0, kCellPlain}},  // boulder
    {"04",  4, {TILE_DIAMOND - 1,    8, kCellCountDiamond},  {TILE_DIAMOND - 1,    8, kCellCountDiamond},  {TILE_DIAMOND,       0, kCellPlain}},  // diamond
    {"05",  5, {TILE_WALL,           0, kCellPlain},         {TILE_WALL,           0, kCellPlain},         {TILE_WALL,          0, kCellPlain}},  // wall
    {"06",  6, {TILE_FIREFLY,        0, kCellFireflyLeft},   {TILE_FIREFLY,        0, kCellFireflyLeft},   {TILE_FIREFLY,       0, kCellPlain}},  // firefly
    {"07",  7, {TILE_BUTTERFLY,      0, kCellButterflyDown}, {TILE_BUTTERFLY,      0, kCellButterflyDown}, {TILE_BUTTERFLY,     0, kCellPlain}},  // butterfly
    {"08",  8, {TILE_AMOEBA,         0, kCellPlain},         {TILE_AMOEBA,         0, kCellAmoebaGrown},   {TILE_AMOEBA,        0, kCellPlain}},  // amoeba
    {"09",  9, {TILE_MAGIC_DORMANT,  0, kCellPlain},         {TILE_MAGIC_DORMANT,  0, kCellPlain},         {TILE_MAGIC_ACTIVE,  0, kCellPlain}},  // magic wall
    {"10", 10, {TILE_SPACE,          0, kCellPlain},         {kLoadNoMatch,        0, kCellPlain},         {kLoadNoMatch,       0, kCellPlain}},  // space, table only
    {"11", 11, {TILE_BLOCK1,         0, kCellPlain},         {TILE_BLOCK1,         0, kCellPlain},         {TILE_BLOCK1,        0, kCellPlain}},  // block 1
    {"12", 12, {TILE_BLOCK2,         0, kCellPlain},         {TILE_BLOCK2,         0, kCellPlain},         {TILE_BLOCK2,        0, kCellPlain}},  // block 2
    {"13", 13, {TILE_BLOCK3,         0, kCellPlain},         {TILE_BLOCK3,         0, kCellPlain},         {TILE_BLOCK3,        0, kCellPlain}},  // block 3
    {"14", 14, {TILE_BLOCK4,         0, kCellPlain},         {TILE_BLOCK4,         0, kCellPlain},         {TILE_BLOCK4,        0, kCellPlain}},  // block 4
    {"15", 15, {TILE_BUBBLE,         0, kCellBubbleWobble},  {TILE_BUBBLE,         0, kCellBubbleWobble},  {TILE_BUBBLE,        0, kCellPlain}},  // bubble
    {"16", 16, {TILE_FOLLOWER - 1,   8, kCellPlain},         {TILE_FOLLOWER - 1,   8, kCellPlain},         {TILE_FOLLOWER,      0, kCellPlain}},  // follower
    {"17", 17, {TILE_BLASTWALL,      0, kCellPlain},         {TILE_BLASTWALL,      0, kCellPlain},         {TILE_BLASTWALL,     0, kCellPlain}},  // blast wall
    {"98", 98, {TILE_PLAYER,         0, kCellStart},         {TILE_PLAYER,         0, kCellStart},         {TILE_PLAYER,        0, kCellPlain}},  // start cell
    {"99", 99, {kLoadKeepTile,       0, kCellExit},          {TILE_EXIT_OPEN,      0, kCellExit},          {TILE_EXIT_OPEN,     0, kCellPlain}},  // exit cell
};
// clang-format on

constexpr int kLevelCodeCount = sizeof(kLevelCodes) / sizeof(kLevelCodes[0]);

void Install_Level_Table() {
  SysSetData(Level_Table_Records(), 2, kLevelRecords);
}

const LevelCodeRow* Level_Code_By_Number(int number) {
  for (const LevelCodeRow& row : kLevelCodes) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

const LevelCodeRow* Level_Code_By_Text(const SysText& text) {
  if (text.size() != 2) return nullptr;
  for (const LevelCodeRow& row : kLevelCodes) {
    if (text[0] == row.code[0] && text[1] == row.code[1]) return &row;
  }
  return nullptr;
}

void Load_Cell(const CellLoad& load) {
  if (load.tile == kLoadNoMatch) return;
  if (load.tile != kLoadKeepTile) {
    const int phase = load.random > 0 ? SysRnd(load.random) : 0;
    b_SA(x_S, y_S) = static_cast<int16_t>(load.tile + phase);
  }
  switch (load.effect) {
    case kCellPlain:
      break;
    case kCellCountDiamond:
      ++rd_S;
      break;
    case kCellFireflyLeft:
      m_SA(x_S, y_S) = 4;
      break;
    case kCellButterflyDown:
      n_SA(x_S, y_S) = 3;
      break;
    case kCellBubbleWobble:
      m_SA(x_S, y_S) = static_cast<int16_t>(SysRnd(5));
      break;
    case kCellAmoebaGrown:
      m_SA(x_S, y_S) = 0;
      break;
    case kCellStart:
      xstart_S = x_S;
      ystart_S = y_S;
      break;
    case kCellExit:
      xziel_S = x_S;
      yziel_S = y_S;
      break;
  }
}

// The number a record spells; a record that is no number reads as 0 ("00").
static int16_t Record_Number(const SysText& record) {
  const double value = SysVal(record);
  return value < 32768 ? static_cast<int16_t>(value) : int16_t{-1};
}

void Load_Data_Level() {
  Meise_S = 0;
  xstart_S = 0;
  ystart_S = 0;
  waitz_D = 60;
  Daimonds_S = 0;
  first_painted_S = 0;
  SysRestoreData(level_S * kLevelCells - kLevelCells);
  rd_S = 0;
  for (y_S = 0; y_S <= kLevelHeight - 1; ++y_S) {
    for (x_S = 0; x_S <= kLevelWidth - 1; ++x_S) {
      z_S = Record_Number(SysReadData());
      m_SA(x_S, y_S) = 0;
      n_SA(x_S, y_S) = 0;
      c_SA(x_S, y_S) = 0;
      if (const LevelCodeRow* row = Level_Code_By_Number(z_S)) Load_Cell(row->table);
    }
  }
  // The exit hides as a copy of its right-hand neighbour's tile until it opens;
  // the neighbour's other layers stay behind.
  b_SA(xziel_S, yziel_S) = b_SA(xziel_S + 1, yziel_S);
}

// The cells the restart visits reach one column and one row past the level;
// their loaded copy is 0, so they come back as 0.
void Board_Again() {
  typ_x_S = xstart_S;
  typ_y_S = ystart_S;
  for (x_S = 0; x_S <= kLevelWidth; ++x_S) {
    for (y_S = 0; y_S <= kLevelHeight; ++y_S) {
      const int16_t tile = d_SA(x_S, y_S);
      Pic(tile, x_S, y_S);
      a_SA(x_S, y_S) = tile;
      b_SA(x_S, y_S) = tile;
      if (tile == TILE_BUBBLE) {
        m_SA(x_S, y_S) = static_cast<int16_t>(SysRnd(5));
        e_SA(x_S, y_S) = 0;
      }
      if (tile == TILE_FIREFLY) m_SA(x_S, y_S) = 4;
      if (Is_Butterfly(tile)) n_SA(x_S, y_S) = 3;
    }
  }
  Daimonds_S = 0;
}

// -1: the diamond cells counted when the level was loaded (rd_S).
constexpr int kCountedDiamonds = -1;
constexpr int kQuotas[] = {
    // level 0 is the level file
    kCountedDiamonds,  // 0
    kCountedDiamonds,  // 1
    kCountedDiamonds,  // 2
    30,                // 3
    kCountedDiamonds,  // 4
    31,                // 5
    100,               // 6
    35,                // 7
    kCountedDiamonds,  // 8
    78,                // 9
    50,                // 10
    8,                 // 11
    20,                // 12
    10,                // 13
};

int Diamond_Quota(int level) {
  if (level < 0 || level > kLevelCount) return 0;
  return kQuotas[level] == kCountedDiamonds ? rd_S : kQuotas[level];
}
