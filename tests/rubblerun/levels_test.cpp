// levels_test.cpp -- the level records as the game installs them, the loader
// that turns level codes into tiles, the level start, and each level's start
// cell, exit cell and quota.
#include <string>

#include "tests/rubblerun/fixture.h"

namespace {

// Gives each test a started game; the first test depends on that start having installed the ten
// levels' records.
class LevelsTest : public RubblerunTest {
 protected:
  void SetUp() override { Start_Test_Game(); }
};

// What each level code loads as; -1 for a code the loader leaves alone.
int16_t Tile_Of_Code(const std::string& code) {
  // One row of the expected code-to-tile table; both "00" and "10" load as tile 512.
  struct Row {
    const char* code;
    int16_t tile;
  };
  static constexpr Row kRows[] = {
      {"00", 512}, {"01", 511}, {"02", 505}, {"03", 500}, {"04", 100}, {"05", 513},
      {"06", 524}, {"07", 300}, {"08", 531}, {"09", 535}, {"10", 512},
  };
  // Linear scan of the table; any code not listed, such as "11", falls through to -1.
  for (const Row& row : kRows) {
    if (code == row.code) return row.tile;
  }
  return -1;
}

// Record 0 is level 1's first code and record 8799 is the last of the ten levels' records, so the
// next read runs past the data.
TEST_F(LevelsTest, StartGamePutsAllTenLevelsInPlaceAndReadingPastThemIsOutOfData) {
  SysRestoreData(0);
  EXPECT_STREQ(SysReadData().c_str(), "02");
  SysRestoreData(8799);
  EXPECT_STREQ(SysReadData().c_str(), "02") << "level 10's bottom-right corner";
  EXPECT_EQ(SysHeadlessAlertCount(), 0);

  // Reading past the data ends the game with status 0 and raises exactly one fatal "Out of data"
  // alert.
  EXPECT_EQ(End_Status([] { SysReadData(); }), 0);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(SysHeadlessAlert(0).title, "Out of data");
  EXPECT_TRUE(SysHeadlessAlert(0).fatal);
}

// For each level, every board cell is seeded with 7 (claims with 1), so any cell the loader leaves
// untouched still reads as the seed.
TEST_F(LevelsTest, EveryLevelLoadsItsCodesAsTilesIntoTheNextBoardOnly) {
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    for (int x = 0; x <= Layer::kMaxX; ++x) {
      for (int y = 0; y <= Layer::kMaxY; ++y) {
        a_SA(x, y) = 7;
        b_SA(x, y) = 7;
        c_SA(x, y) = 1;
        d_SA(x, y) = 7;
        m_SA(x, y) = 7;
        n_SA(x, y) = 7;
      }
    }
    // The player-state values are seeded too: the checks below show the loader zeroes Meise_S,
    // xstart_S and ystart_S but keeps typ_x_S and Daimonds_S.
    level_S = static_cast<int16_t>(level);
    Meise_S = 100;
    xstart_S = 3;
    ystart_S = 4;
    typ_x_S = 5;
    Daimonds_S = 9;

    Load_Data_Level();

    // Each record is two characters and the levels follow one another, so level 3 starts 2 * 2 *
    // kLevelCells characters in.
    const char* records = Level_Table_Records() + 2 * (level - 1) * kLevelCells;
    int bad = 0;
    for (int y = 0; y <= Layer::kMaxY; ++y) {
      for (int x = 0; x <= Layer::kMaxX; ++x) {
        const bool in_level = x < kLevelWidth && y < kLevelHeight;
        const std::string code =
            in_level ? std::string(records + 2 * (y * kLevelWidth + x), 2) : "";
        const int16_t tile = in_level ? Tile_Of_Code(code) : 7;
        // Only code "07" writes 3 into n_SA; every other level cell keeps the seed 7.
        const int16_t heading = code == "07" ? 3 : 7;
        // Inside the level, m_SA and c_SA are cleared to 0; a_SA and d_SA keep their seed
        // everywhere, and cells outside the level keep every seed.
        if (b_SA(x, y) != tile || n_SA(x, y) != heading || m_SA(x, y) != (in_level ? 0 : 7) ||
            c_SA(x, y) != (in_level ? 0 : 1) || a_SA(x, y) != 7 || d_SA(x, y) != 7) {
          // At most three failing cells are reported per level, so the output stays short.
          if (++bad <= 3) ADD_FAILURE() << "cell (" << x << ", " << y << ") code " << code;
        }
      }
    }
    EXPECT_EQ(Meise_S, 0);
    EXPECT_EQ(xstart_S, 0);
    EXPECT_EQ(ystart_S, 0);
    EXPECT_EQ(typ_x_S, 5) << "the player cell waits for the restart";
    EXPECT_EQ(Daimonds_S, 9) << "no loader touches the diamond count";
  }
}

TEST_F(LevelsTest, LevelOneHasSpaceOnItsStartCellAndEighteenDiamondsForTwelve) {
  level_S = 1;
  Load_Data_Level();
  EXPECT_EQ(b_SA(3, 2), TILE_SPACE) << "level code 10";
  // z_S holds the numeric value of the last code read: the corner's "02" gives 2.
  EXPECT_EQ(z_S, 2) << "the last code read: the bottom-right corner";
  int diamonds = 0;
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) diamonds += Is_Diamond(b_SA(x, y)) ? 1 : 0;
  }
  EXPECT_EQ(diamonds, 18);
  EXPECT_EQ(Diamond_Quota(1), 12);
  for (int x = 0; x <= kBoardRight; ++x) EXPECT_EQ(b_SA(x, kBoardBottom), TILE_NONE) << x;
  for (int y = 0; y <= kBoardBottom; ++y) EXPECT_EQ(b_SA(kBoardRight, y), TILE_NONE) << y;
}

TEST_F(LevelsTest, EveryLevelCodeAndWhatIsNoneOfThem) {
  // A table of the game's own codes in one row of a made-up level, with two
  // records that are no level code: "11" leaves the cell as it was, and text
  // that does not start with a digit ("-3" too) reads as 0.
  std::string records;
  // Fills every cell with "01" so that only row 1 differs from a known background.
  for (int cell = 0; cell < kLevelCells; ++cell) records += "01";
  const char* row1[] = {"00", "01", "02", "03", "04", "05", "06", "07",
                        "08", "09", "10", "11", "xy", "7x", "-3"};
  for (int i = 0; i < static_cast<int>(std::size(row1)); ++i) {
    // Entry i goes to cell (1 + i, 1), record kLevelWidth + 1 + i; "11" lands on (12, 1).
    records.replace(static_cast<size_t>(2 * (kLevelWidth + 1 + i)), 2, row1[i]);
  }
  SysSetData(records.c_str(), 2, kLevelCells);
  // Row 1 is preset to the open exit, so the cell under "11" shows E, the tile it already held.
  for (int x = 0; x <= 20; ++x) b_SA(x, 1) = TILE_EXIT_OPEN;
  level_S = 1;

  Load_Data_Level();

  const Legend legend = Tile_Legend_With({{'E', TILE_EXIT_OPEN, TILE_EXIT_OPEN}});
  EXPECT_EQ(Rows(b_SA, 1, 1, 16, 1, legend)[0], ".:XOdWfbam.E.b.:");
  // "7x" reads as 7, so it, like "07", turns n_SA to 3.
  EXPECT_EQ(Rows(n_SA, 1, 1, 16, 1, Digit_Legend())[0], "0000000300000300");
}

TEST_F(LevelsTest, ALevelBelowOneReadsFromTheFirstRecordAndOnePastTenIsOutOfData) {
  level_S = 1;
  Load_Data_Level();
  const Picture first = Rows(b_SA, 0, 0, 40, 22);
  // The board is refilled with wall before each load, so a board left over from the level 1 load
  // cannot pass for a fresh one.
  for (int16_t level : {int16_t{0}, int16_t{-4}}) {
    Fill_Level(TILE_WALL);
    level_S = level;
    Load_Data_Level();
    EXPECT_EQ(Rows(b_SA, 0, 0, 40, 22), first) << "level " << level;
  }
  // Level 11 would start at record 8800, one past the last record.
  level_S = 11;
  EXPECT_EQ(End_Status(Load_Data_Level), 0);
  ASSERT_EQ(SysHeadlessAlertCount(), 1);
  EXPECT_EQ(SysHeadlessAlert(0).title, "Out of data");
}

TEST_F(LevelsTest, LevelStartKeepsTheWholeBoardForRestartsAndRestartsTheStallClock) {
  for (int x = 0; x <= 41; ++x) {
    // Each cell gets a distinct value, e.g. (5, 3) holds 503, so every copied cell can be traced
    // to its source.
    for (int y = 0; y <= 23; ++y) b_SA(x, y) = static_cast<int16_t>(x * 100 + y);
  }
  timern = 0;
  Set_Clock(5000);
  Start_Level();
  for (int x = 0; x <= 41; ++x) {
    for (int y = 0; y <= 23; ++y) {
      // Only cells up to kBoardRight and kBoardBottom are copied into d_SA; the rest read 0.
      const bool copied = x <= kBoardRight && y <= kBoardBottom;
      EXPECT_EQ(d_SA(x, y), copied ? x * 100 + y : 0) << x << "," << y;
    }
  }
  // Start_Level stamps timern with the current clock, 5000.
  EXPECT_EQ(timern, 5000);
}

TEST(LevelFacts, StartExitAndQuotaOfEveryLevelAndOfNone) {
  struct Case {
    int level;
    BoardCell start, exit;
    int quota;
  };
  // clang-format off
  const Case cases[] = {
      // level start     exit      quota
      {1,  {3, 2},   {38, 16}, 12},
      {2,  {18, 19}, {18, 20}, 10},
      {3,  {3, 2},   {38, 18}, 24},
      {4,  {1, 1},   {38, 20}, 36},
      {5,  {3, 3},   {18, 10}, 6},
      {6,  {1, 1},   {38, 18}, 4},
      {7,  {3, 18},  {38, 20}, 4},
      {8,  {20, 1},  {38, 5},  15},
      {9,  {19, 1},  {1, 3},   10},
      {10, {1, 2},   {18, 2},  8},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    EXPECT_EQ(Start_Cell(c.level).x, c.start.x);
    EXPECT_EQ(Start_Cell(c.level).y, c.start.y);
    EXPECT_EQ(Exit_Cell(c.level).x, c.exit.x);
    EXPECT_EQ(Exit_Cell(c.level).y, c.exit.y);
    EXPECT_EQ(Diamond_Quota(c.level), c.quota);
  }
  // Any level outside 1 to 10 gives start and exit (0, 0) and a quota above 32767.
  for (int level : {0, 11, -1, 32767}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    EXPECT_EQ(Start_Cell(level).x, 0);
    EXPECT_EQ(Start_Cell(level).y, 0);
    EXPECT_EQ(Exit_Cell(level).x, 0);
    EXPECT_EQ(Exit_Cell(level).y, 0);
    EXPECT_GT(Diamond_Quota(level), 32767) << "no count of diamonds reaches it";
  }
}

}  // namespace
