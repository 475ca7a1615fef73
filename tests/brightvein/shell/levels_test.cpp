// levels_test.cpp -- the 13 built-in levels against everything a level must
// hold, and the table loader and the restart where they can go wrong.
#include <array>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>

#include "tests/brightvein/fixture.h"

namespace {

// ---------------------------------------------------------------------------
// What every built-in level must hold.
// ---------------------------------------------------------------------------
constexpr std::array<const char*, 17> kCodes = {"00", "01", "02", "03", "04", "05",
                                                "06", "07", "08", "09", "11", "12",
                                                "13", "14", "15", "16", "17"};

struct LevelShape {
  int level;
  std::array<int, 17> counts;  // cells of each code of kCodes
  int start_x, start_y;
  int exit_x, exit_y;
  const char* closed_exit;  // the code of the exit's right-hand neighbour
  int quota;
};

// clang-format off
constexpr LevelShape kShapes[] = {
    //     00   01   02   03   04   05  06  07  08   09  11  12  13  14   15  16   17   start     exit     closed quota
    { 1, {542,  40, 128,  24,  44,  12,  2,  0,  0,   0, 14, 18,  8, 46,   0,  0,   0}, 13, 13,  26,  8,  "00",   44},
    { 2, {  0, 358, 120,  65,  80,   0,  0,  0,  0,   0, 62, 57, 68, 68,   0,  0,   0},  1,  1,  38, 20,  "02",   80},
    { 3, {  0,   0, 120,  85,  81,   8,  0,  4,  0,  30,  0,  0,  0,  0, 550,  0,   0},  2,  2,  37, 19,  "15",   30},
    { 4, {455, 118, 120,   0,  75,  34,  0,  0, 19,   0, 12, 14, 15, 16,   0,  0,   0}, 38,  8,   9, 16,  "00",   75},
    { 5, {  0, 408, 216,  55,  28,   0,  0,  0,  0, 171,  0,  0,  0,  0,   0,  0,   0},  3,  3,  35, 18,  "09",   31},
    { 6, { 62,  36, 120, 330, 330,   0,  0,  0,  0,   0,  0,  0,  0,  0,   0,  0,   0}, 19, 11,  20, 11,  "00",  100},
    { 7, { 22, 317, 273,  48,  12,   8,  0, 16, 11,   0,  6, 10, 10,  6, 139,  0,   0}, 18, 19,  22,  2,  "01",   35},
    { 8, { 12, 174, 136,   0, 312,  24,  4,  0,  0,   0, 48, 52, 92, 24,   0,  0,   0}, 18, 20,  21, 20,  "04",  312},
    { 9, {322, 144, 152,  60,  60,  36,  2,  2,  4,   0, 20, 26, 20, 30,   0,  0,   0}, 34, 11,   5, 11,  "00",   78},
    {10, {  0, 240, 120,  95,  81,  67,  0,  0,  0,   0,  0,  0,  0,  0,   0,  0, 275}, 19, 11,  29,  9,  "01",   50},
    {11, {  0, 134, 120, 104,   0, 445,  4,  0,  4,  39,  4,  8,  4, 12,   0,  0,   0}, 19, 13,  20, 13,  "01",    8},
    {12, {  0, 408, 155,  47,  29,  25,  0,  0,  0,   0, 27, 25, 19, 19,   0,  0, 124}, 17,  4,  18,  4,  "01",   20},
    {13, {  0, 311, 136,  23,  10,  12,  2,  4,  0,   0, 10,  8, 10, 12,   0,  5, 335},  2,  5,  11,  9,  "01",   10},
};
// clang-format on

std::string Code_At(int level, int x, int y) {
  return std::string(Level_Table_Records() + 2 * ((level - 1) * kLevelCells + kLevelWidth * y + x),
                     2);
}

class LevelTableTest : public BrightveinTest {};

TEST_F(LevelTableTest, EveryLevelHoldsItsCountsFrameStartExitClosedExitAndQuota) {
  for (const LevelShape& shape : kShapes) {
    SCOPED_TRACE("level " + std::to_string(shape.level));
    std::array<int, 17> counts{};
    int starts = 0, exits = 0;
    for (int y = 0; y < kLevelHeight; ++y) {
      for (int x = 0; x < kLevelWidth; ++x) {
        const std::string code = Code_At(shape.level, x, y);
        if (x == 0 || x == kLevelWidth - 1 || y == 0 || y == kLevelHeight - 1) {
          EXPECT_EQ(code, "02") << "frame cell (" << x << ", " << y << ")";
        }
        if (code == "98") {
          ++starts;
          EXPECT_EQ(x, shape.start_x);
          EXPECT_EQ(y, shape.start_y);
          continue;
        }
        if (code == "99") {
          ++exits;
          EXPECT_EQ(x, shape.exit_x);
          EXPECT_EQ(y, shape.exit_y);
          continue;
        }
        bool known = false;
        for (size_t i = 0; i < kCodes.size(); ++i) {
          if (code == kCodes[i]) {
            ++counts[i];
            known = true;
          }
        }
        EXPECT_TRUE(known) << "code \"" << code << "\" at (" << x << ", " << y << ")";
      }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(exits, 1);
    for (size_t i = 0; i < kCodes.size(); ++i) {
      EXPECT_EQ(counts[i], shape.counts[i]) << "cells of code " << kCodes[i];
    }
    EXPECT_EQ(Code_At(shape.level, shape.exit_x + 1, shape.exit_y), shape.closed_exit);

    // The same level through the loader the game uses.
    level_S = static_cast<int16_t>(shape.level);
    Load_Data_Level();
    EXPECT_EQ(xstart_S, shape.start_x);
    EXPECT_EQ(ystart_S, shape.start_y);
    EXPECT_EQ(xziel_S, shape.exit_x);
    EXPECT_EQ(yziel_S, shape.exit_y);
    EXPECT_EQ(b_SA(shape.exit_x, shape.exit_y), b_SA(shape.exit_x + 1, shape.exit_y));
    EXPECT_EQ(rd_S, shape.counts[4]);
    EXPECT_EQ(Diamond_Quota(shape.level), shape.quota);
  }
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

TEST_F(LevelTableTest, LevelOneHasItsTwoKnownRows) {
  const char* row8 =
      "02,14,00,00,00,00,00,00,00,00,00,00,00,00,00,01,03,04,04,04,04,04,04,03,01,00,99,00,00,00,"
      "00,00,00,00,00,00,00,00,00,02";
  const char* row13 =
      "02,00,00,00,00,00,00,00,00,00,00,00,00,98,00,01,03,04,04,04,04,04,04,03,01,00,00,00,00,00,"
      "00,00,00,00,00,00,00,00,14,02";
  for (int x = 0; x < kLevelWidth; ++x) {
    EXPECT_EQ(Code_At(1, x, 8), std::string(row8 + 3 * x, 2)) << "x " << x;
    EXPECT_EQ(Code_At(1, x, 13), std::string(row13 + 3 * x, 2)) << "x " << x;
  }
}

TEST_F(LevelTableTest, ReadingLevel14StopsWithOutOfData) {
  level_S = 13;
  Load_Data_Level();
  EXPECT_EQ(SysHeadlessAlertCount(), 0);

  level_S = 14;
  EXPECT_THROW(Load_Data_Level(), SysProgramEnd);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(SysHeadlessAlert(0).title, "Out of data");
  EXPECT_TRUE(SysHeadlessAlert(0).fatal);
}

TEST_F(LevelTableTest, LevelEightHidesItsExitAsADiamondOutsideTheQuota) {
  level_S = 8;
  Load_Data_Level();
  EXPECT_TRUE(Is_Diamond(b_SA(21, 20)));
  EXPECT_EQ(b_SA(21, 20), b_SA(22, 20));
  EXPECT_EQ(rd_S, 312);
  EXPECT_EQ(Diamond_Quota(8), 312);
}

TEST_F(LevelTableTest, QuotaOfTheLevelFileAndOutOfRangeLevels) {
  rd_S = 17;
  EXPECT_EQ(Diamond_Quota(0), 17);
  EXPECT_EQ(Diamond_Quota(-1), 0);
  EXPECT_EQ(Diamond_Quota(14), 0);
}

// ---------------------------------------------------------------------------
// The table loader on levels made for the test.
// ---------------------------------------------------------------------------
struct CellCode {
  int x, y;
  const char* code;
};

class LoaderTest : public BrightveinTest {
 protected:
  // Installs one level of records, `fill` everywhere but the given cells, and
  // loads it as level 1.
  void Load(std::initializer_list<CellCode> cells, const char* fill = "00") {
    records_.clear();
    for (int i = 0; i < kLevelCells; ++i) records_ += fill;
    for (const CellCode& cell : cells) {
      std::memcpy(&records_[static_cast<size_t>(2 * (kLevelWidth * cell.y + cell.x))], cell.code,
                  2);
    }
    SysSetData(records_.data(), 2, kLevelCells);
    level_S = 1;
    Load_Data_Level();
  }

  std::string records_;
};

TEST_F(LoaderTest, RandomPhasesCoverTheirRangesAndCreaturesGetTheirHeadings) {
  Load({}, "04");
  std::set<int> diamonds;
  for (int x = 0; x < kLevelWidth; ++x) {
    for (int y = 0; y < kLevelHeight; ++y) diamonds.insert(b_SA(x, y));
  }
  EXPECT_EQ(diamonds, (std::set<int>{100, 101, 102, 103, 104, 105, 106, 107}));
  EXPECT_EQ(rd_S, kLevelCells);

  Load({}, "15");
  std::set<int> wobbles;
  for (int x = 0; x < kLevelWidth; ++x) {
    for (int y = 0; y < kLevelHeight; ++y) {
      EXPECT_EQ(b_SA(x, y), TILE_BUBBLE);
      wobbles.insert(m_SA(x, y));
    }
  }
  EXPECT_EQ(wobbles, (std::set<int>{1, 2, 3, 4, 5}));

  Load({}, "16");
  std::set<int> followers;
  for (int x = 0; x < kLevelWidth; ++x) {
    for (int y = 0; y < kLevelHeight; ++y) followers.insert(b_SA(x, y));
  }
  EXPECT_EQ(followers, (std::set<int>{5010, 5011, 5012, 5013, 5014, 5015, 5016, 5017}));

  Load({{3, 3, "06"}, {4, 3, "07"}, {5, 3, "08"}, {6, 3, "09"}, {7, 3, "17"}});
  EXPECT_EQ(b_SA(3, 3), TILE_FIREFLY);
  EXPECT_EQ(m_SA(3, 3), 4);
  EXPECT_EQ(b_SA(4, 3), TILE_BUTTERFLY);
  EXPECT_EQ(n_SA(4, 3), 3);
  EXPECT_EQ(b_SA(5, 3), TILE_AMOEBA);
  EXPECT_EQ(b_SA(6, 3), TILE_MAGIC_DORMANT);
  EXPECT_EQ(b_SA(7, 3), TILE_BLASTWALL);
  EXPECT_EQ(rd_S, 0);
}

TEST_F(LoaderTest, ClearsStateLayersOfTheLevelButWritesNeitherCurrentNorEffectLayer) {
  for (Layer* layer : {&a_SA, &c_SA, &e_SA, &m_SA, &n_SA}) {
    for (int x = 0; x <= 40; ++x) {
      for (int y = 0; y <= 22; ++y) (*layer)(x, y) = 7;
    }
  }
  Meise_S = 100;
  Daimonds_S = 5;
  first_painted_S = 1;
  waitz_D = 12;
  xstart_S = 9;
  Load({{2, 2, "01"}});

  for (int x = 0; x < kLevelWidth; ++x) {
    for (int y = 0; y < kLevelHeight; ++y) {
      EXPECT_EQ(c_SA(x, y), 0);
      EXPECT_EQ(m_SA(x, y), 0);
      EXPECT_EQ(n_SA(x, y), 0);
      EXPECT_EQ(a_SA(x, y), 7);
      EXPECT_EQ(e_SA(x, y), 7);
    }
  }
  // Outside the level nothing is cleared.
  EXPECT_EQ(m_SA(40, 5), 7);
  EXPECT_EQ(c_SA(5, 22), 7);
  EXPECT_EQ(Meise_S, 0);
  EXPECT_EQ(Daimonds_S, 0);
  EXPECT_EQ(first_painted_S, 0);
  EXPECT_EQ(waitz_D, 60);
  EXPECT_EQ(xstart_S, 0);  // this level has no start cell
}

TEST_F(LoaderTest, RecordsThatAreNoLevelCode) {
  for (int x = 0; x < kLevelWidth; ++x) {
    for (int y = 0; y < kLevelHeight; ++y) b_SA(x, y) = TILE_WALL;
  }
  m_SA(5, 5) = 9;
  Load({{1, 1, "10"},
        {2, 1, "  "},
        {3, 1, "ab"},
        {4, 1, "42"},
        {5, 5, "18"},
        {6, 1, "4x"},
        {8, 1, " 4"},
        {9, 1, "-4"}},
       "01");
  EXPECT_EQ(b_SA(1, 1), TILE_SPACE);  // "10" is space in the built-in table
  EXPECT_EQ(b_SA(2, 1), TILE_SPACE);  // no number reads as "00"
  EXPECT_EQ(b_SA(3, 1), TILE_SPACE);
  EXPECT_EQ(b_SA(4, 1), TILE_WALL);  // no row: the cell keeps what it held
  EXPECT_EQ(b_SA(5, 5), TILE_WALL);
  EXPECT_EQ(m_SA(5, 5), 0);             // ...but its state is cleared all the same
  EXPECT_TRUE(Is_Diamond(b_SA(6, 1)));  // the digits at the start count
  EXPECT_EQ(z_S, 1);                    // the last record read, (39, 21)
  EXPECT_EQ(b_SA(7, 1), TILE_DIRT);
  EXPECT_EQ(b_SA(8, 1), TILE_SPACE);  // neither a space nor a sign comes before the digits
  EXPECT_EQ(b_SA(9, 1), TILE_SPACE);
}

TEST_F(LoaderTest, TheLastStartAndExitInReadingOrderWin) {
  Load({{30, 2, "98"}, {3, 9, "98"}, {20, 9, "99"}, {10, 12, "99"}, {11, 12, "01"}});
  EXPECT_EQ(xstart_S, 3);
  EXPECT_EQ(ystart_S, 9);
  EXPECT_EQ(xziel_S, 10);
  EXPECT_EQ(yziel_S, 12);
  // Both start cells show the player; the earlier exit cell is never written.
  EXPECT_EQ(b_SA(30, 2), TILE_PLAYER);
  EXPECT_EQ(b_SA(3, 9), TILE_PLAYER);
  EXPECT_EQ(b_SA(10, 12), TILE_DIRT);
}

TEST_F(LoaderTest, TheHiddenExitCopiesOnlyTheNeighboursTile) {
  Load({{5, 5, "99"}, {6, 5, "15"}, {5, 8, "99"}, {6, 8, "06"}});
  EXPECT_EQ(b_SA(5, 8), TILE_FIREFLY);
  EXPECT_EQ(m_SA(5, 8), 0);
  EXPECT_EQ(m_SA(6, 8), 4);
  // The earlier exit cell was not written: it keeps what the board held.
  EXPECT_EQ(b_SA(5, 5), 0);

  Load({{5, 5, "99"}, {6, 5, "15"}});
  EXPECT_EQ(b_SA(5, 5), TILE_BUBBLE);
  EXPECT_EQ(m_SA(5, 5), 0);
  EXPECT_GE(m_SA(6, 5), 1);

  // A level without an exit copies at the previous level's exit cell.
  Load({{5, 5, "03"}, {6, 5, "01"}});
  EXPECT_EQ(b_SA(5, 5), TILE_DIRT);
}

// ---------------------------------------------------------------------------
// The one code table that all three loaders read.
// ---------------------------------------------------------------------------
TEST(LevelCodeTest, TheFileAndTheEditorMatchTwoCharactersExactly) {
  struct Case {
    const char* text;
    int16_t file_tile;  // kLoadNoMatch when no row matches
    int16_t editor_tile;
  };
  const Case cases[] = {
      {"04", TILE_DIAMOND - 1, TILE_DIAMOND},         // the file picks a phase, the editor 100
      {"09", TILE_MAGIC_DORMANT, TILE_MAGIC_ACTIVE},  // the editor shows magic walls awake
      {"16", TILE_FOLLOWER - 1, TILE_FOLLOWER},
      {"99", TILE_EXIT_OPEN, TILE_EXIT_OPEN},
      {"10", kLoadNoMatch, kLoadNoMatch},  // space only in the built-in table
      {"4", kLoadNoMatch, kLoadNoMatch},
      {"4 ", kLoadNoMatch, kLoadNoMatch},
      {" 4", kLoadNoMatch, kLoadNoMatch},
      {"040", kLoadNoMatch, kLoadNoMatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LevelCodeRow* row = Level_Code_By_Text(SysText(c.text));
    EXPECT_EQ(row != nullptr ? row->file.tile : kLoadNoMatch, c.file_tile);
    EXPECT_EQ(row != nullptr ? row->editor.tile : kLoadNoMatch, c.editor_tile);
  }
  // Every row's number is its two digits, which the editor keeps in c_SA.
  for (int i = 0; i < kLevelCodeCount; ++i) {
    const LevelCodeRow& row = kLevelCodes[i];
    EXPECT_EQ(row.number, (row.code[0] - '0') * 10 + (row.code[1] - '0'));
    EXPECT_EQ(Level_Code_By_Number(row.number), &row);
  }
  EXPECT_EQ(Level_Code_By_Number(18), nullptr);
}

// ---------------------------------------------------------------------------
// The restart.
// ---------------------------------------------------------------------------
class RestartTest : public BrightveinTest {};

TEST_F(RestartTest, RestoresTheLoadedCopyWithFreshHeadingsAndWobbles) {
  for (Layer* layer : {&a_SA, &b_SA, &c_SA, &e_SA, &m_SA, &n_SA}) {
    for (int x = 0; x <= 41; ++x) {
      for (int y = 0; y <= 23; ++y) (*layer)(x, y) = 9;
    }
  }
  Set_Rows(d_SA, {"#####", "#bFB#", "#o*f#", "#####"});
  d_SA(3, 1) = TILE_BUTTERFLY + 4;
  d_SA(2, 2) = TILE_DIAMOND + 5;
  d_SA(3, 2) = TILE_FOLLOWER + 3;
  xstart_S = 2;
  ystart_S = 2;
  Daimonds_S = 12;
  Meise_S = 1;

  Board_Again();

  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 22; ++y) {
      EXPECT_EQ(a_SA(x, y), d_SA(x, y)) << x << "," << y;
      EXPECT_EQ(b_SA(x, y), d_SA(x, y)) << x << "," << y;
      EXPECT_EQ(c_SA(x, y), 9) << x << "," << y;
    }
  }
  EXPECT_EQ(a_SA(40, 3), 0);
  EXPECT_EQ(b_SA(3, 22), 0);
  EXPECT_EQ(a_SA(41, 3), 9);  // one column past the level and no further
  EXPECT_EQ(b_SA(3, 23), 9);
  EXPECT_GE(m_SA(1, 1), 1);  // bubble: a new wobble
  EXPECT_LE(m_SA(1, 1), 5);
  EXPECT_EQ(e_SA(1, 1), 0);
  EXPECT_EQ(m_SA(2, 1), 4);  // firefly: heading left
  EXPECT_EQ(n_SA(3, 1), 3);  // butterfly in any phase: heading down
  EXPECT_EQ(m_SA(1, 2), 9);  // boulder, diamond, follower: their state stays
  EXPECT_EQ(e_SA(2, 2), 9);
  EXPECT_EQ(m_SA(3, 2), 9);
  EXPECT_EQ(e_SA(2, 1), 9);
  EXPECT_EQ(typ_x_S, 2);
  EXPECT_EQ(typ_y_S, 2);
  EXPECT_EQ(Daimonds_S, 0);
  EXPECT_EQ(Meise_S, 1);
}

TEST_F(RestartTest, ABuiltInLevelComesBackAsLoadedWithItsPhases) {
  level_S = 3;
  Load_Data_Level();
  Start_Level();
  Board_Again();
  for (int x = 0; x < kLevelWidth; ++x) {
    for (int y = 0; y < kLevelHeight; ++y) {
      // The exit cell shows the bubble it copied; everything else as loaded.
      EXPECT_EQ(a_SA(x, y), b_SA(x, y));
      EXPECT_EQ(a_SA(x, y), d_SA(x, y));
    }
  }
  EXPECT_EQ(a_SA(xstart_S, ystart_S), TILE_PLAYER);
  EXPECT_EQ(a_SA(37, 19), TILE_BUBBLE);
}

}  // namespace
