// level_file_test.cpp -- "Level.dat": the writer's bytes, what the readers
// make of every kind of file, the level for play and the alerts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

using Codes = std::vector<std::vector<std::string>>;  // [y][x], two characters each

// Every code the editor writes.
const std::vector<std::string> kEditorCodes = {"00", "01", "02", "03", "04", "05", "06",
                                               "07", "08", "09", "11", "12", "13", "14",
                                               "15", "16", "17", "98", "99"};

// A level that holds every code in every row: a steel frame round the codes
// in turn.
Codes Every_Code() {
  // Rows are indexed [y][x]; every row starts three codes further into the list, so at 1, 1 the
  // index is (1 + 3) % 19 = 4, code "04", and the border is steel "02".
  Codes rows(kLevelHeight, std::vector<std::string>(kLevelWidth));
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      const bool frame = x == 0 || y == 0 || x == kLevelWidth - 1 || y == kLevelHeight - 1;
      rows[y][x] = frame ? "02" : kEditorCodes[(x + 3 * y) % kEditorCodes.size()];
    }
  }
  return rows;
}

std::string Join(const std::vector<std::string>& codes, const std::string& separator) {
  std::string line;
  // The separator goes only between codes: one code gives no separator and an empty list an empty
  // line.
  for (size_t i = 0; i < codes.size(); ++i) line += (i == 0 ? "" : separator) + codes[i];
  return line;
}

// The file as the writer makes it, or with other separators and line ends.
std::string File_Of(const Codes& rows, const std::string& separator = ",",
                    const std::string& end = "\r", const std::string& prefix = "Data ") {
  std::string file;
  // Each row becomes prefix, joined codes and line end; the defaults give the writer's own format.
  for (const auto& row : rows) file += prefix + Join(row, separator) + end;
  return file;
}

// c_SA of the level as two-digit codes, the way the writer spells them.
Codes Layer_Codes() {
  Codes rows(kLevelHeight, std::vector<std::string>(kLevelWidth));
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      char code[8];
      // "%02d" pads one digit to two, 5 giving "05"; the eight-byte buffer also holds any int16_t
      // such as "-32768".
      std::snprintf(code, sizeof code, "%02d", c_SA(x, y));
      rows[y][x] = code;
    }
  }
  return rows;
}

// The tile the editor shows for a code.
int16_t Editor_Tile(const std::string& code) {
  const LevelCodeRow* row = Level_Code_By_Text(SysText(code.c_str()));
  // -1 when the table has no row for the text.
  return row == nullptr ? int16_t{-1} : row->editor.tile;
}

class LevelFileTest : public BrightveinTest {
 protected:
  void SetUp() override {
    // Each test gets a fresh folder and a platform reset to read and write Level.dat there.
    folder_ = Fresh_Test_Folder();
    SysHeadlessOptions options;
    options.folder = folder_;
    Reset_Brightvein(options);
  }

  void Write(const std::string& bytes) {
    // Binary mode writes carriage returns and every other byte unchanged.
    std::ofstream(folder_ + "/Level.dat", std::ios::binary) << bytes;
  }
  std::string Read() {
    std::ifstream in(folder_ + "/Level.dat", std::ios::binary);
    // The whole file, byte for byte.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The editor's layers before a load: wall everywhere, so every cell a load
  // leaves alone reads "05".
  void Fill_Editor_With_Wall() {
    for (int y = 0; y < kLevelHeight; ++y) {
      for (int x = 0; x < kLevelWidth; ++x) {
        // Both the shown tile and the code are set, so cells a load skips are seen in either
        // layer.
        b_SA(x, y) = TILE_WALL;
        c_SA(x, y) = 5;
      }
    }
  }

  std::string folder_;
};

// ---------------------------------------------------------------------------
// The writer
// ---------------------------------------------------------------------------

TEST_F(LevelFileTest, AFreshEditorSavesItsSteelFrameRoundSpaceByteForByte) {
  Start_Level_Editor();
  // Saving before this pass would not yet include the frame.
  Level_Editor_Pass();  // the first redraw puts the frame in place

  Save_Level_File();

  // One frame line is "Data ", 40 codes, 39 commas and a carriage return: 5 + 80 + 39 + 1 = 125
  // bytes, and 22 lines make 2750.
  const std::string steel = "Data " + Join(std::vector<std::string>(40, "02"), ",") + "\r";
  std::string inner = "Data 02";
  for (int x = 1; x <= 38; ++x) inner += ",00";
  inner += ",02\r";
  std::string expected = steel;
  for (int y = 1; y <= 20; ++y) expected += inner;
  expected += steel;
  EXPECT_EQ(Read(), expected);
  EXPECT_EQ(Read().size(), 2750u);
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

TEST_F(LevelFileTest, EveryCodeSavesAndLoadsBackIntoTheEditorAsItWas) {
  const Codes level = Every_Code();
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      // The code's digits are its number: "09" is 9 and "99" is 99.
      c_SA(x, y) = static_cast<int16_t>(std::stoi(level[y][x]));
      b_SA(x, y) = Editor_Tile(level[y][x]);
    }
  }
  Save_Level_File();
  EXPECT_EQ(Read(), File_Of(level));
  for (unsigned char byte : Read()) EXPECT_LT(byte, 128) << "plain 7-bit text";

  // Overwrites both layers so the load must supply every cell again.
  Fill_Editor_With_Wall();
  Load_Editor_Level();

  EXPECT_EQ(Layer_Codes(), level);
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      EXPECT_EQ(b_SA(x, y), Editor_Tile(level[y][x])) << x << ", " << y;
    }
  }
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

// ---------------------------------------------------------------------------
// The readers
// ---------------------------------------------------------------------------

TEST_F(LevelFileTest, FilesOfEveryShapeReadByPosition) {
  const Codes level = Every_Code();
  // What every untouched cell reads after Fill_Editor_With_Wall.
  const Codes kept(kLevelHeight, std::vector<std::string>(kLevelWidth, "05"));
  struct Case {
    const char* what;
    std::string file;
    std::function<void(Codes&)> expect;  // changes to the level; nullptr: as written
    int alerts;
  };
  // The whole level in the writer's format except row y, which becomes the given line.
  auto with_row = [&](int y, const std::string& line) {
    std::string file;
    for (int r = 0; r < kLevelHeight; ++r)
      file += (r == y ? line : "Data " + Join(level[r], ",")) + "\r";
    return file;
  };
  auto spaced_inside = [&] {
    Codes split = level;
    for (auto& row : split) {
      // Each code becomes its first character, a space and its second, e.g. "04" becomes "0 4".
      for (auto& code : row) code = std::string(1, code[0]) + " " + code[1];
    }
    return File_Of(split, " ,");  // 203 bytes a line
  };
  // The two raw pairs sit at positions 1 and 3; the expected result keeps those cells and reads
  // only "02", "03" and "04" at 0, 2 and 4.
  std::string binary_row = "Data 02," + std::string("\0\xff", 2) + ",03," + "\xa7\x01" + ",04";
  const Case cases[] = {
      {"as the writer writes it", File_Of(level), nullptr, 0},
      {"commas followed by spaces", File_Of(level, ", "), nullptr, 0},
      {"no separators", File_Of(level, ""), nullptr, 0},
      {"commas and spaces between and inside codes", spaced_inside(), nullptr, 0},
      {"any five characters first", File_Of(level, ",", "\r", "x\x01 ,9"), nullptr, 0},
      {"carriage return and line feed", File_Of(level, ",", "\r\n"), nullptr, 0},
      {"a line of ten codes",
       with_row(3, "Data " + Join(std::vector<std::string>(level[3].begin(), level[3].begin() + 10), ",")),
       [](Codes& c) {
         // Codes are read by position, so a short line fills x 0 to 9 and leaves the rest of row 3
         // as it was.
         for (int x = 10; x < kLevelWidth; ++x) c[3][x] = "05";
       },
       0},
      {"a line of 300 bytes is one line",
       with_row(5, ("Data " + Join(level[5], ",") + std::string(300, '7')).substr(0, 300)),
       nullptr, 0},
      {"ten lines", File_Of(Codes(level.begin(), level.begin() + 10)),
       [](Codes& c) {
         // The 12 missing lines leave their rows as they were and give 12 alerts, one per line not
         // read.
         for (int y = 10; y < kLevelHeight; ++y) c[y] = std::vector<std::string>(kLevelWidth, "05");
       },
       12},
      {"a last line without its carriage return",
       File_Of(level).substr(0, File_Of(level).size() - 1), nullptr, 0},
      {"binary bytes", with_row(2, binary_row),
       [](Codes& c) {
         c[2] = std::vector<std::string>(kLevelWidth, "05");
         c[2][0] = "02";
         c[2][2] = "03";
         c[2][4] = "04";
       },
       0},
      // "10" is space only in the built-in table; a lone "9" is no code.
      {"codes no reader knows", with_row(1, "Data 02,10,5x,-1,03,9"),
       [](Codes& c) {
         // Only the readable "02" at 0 and "03" at 4 land; "10", "5x", "-1" and the lone "9" leave
         // positions 1, 2, 3 and 5 untouched.
         c[1] = std::vector<std::string>(kLevelWidth, "05");
         c[1][0] = "02";
         c[1][4] = "03";
       },
       0},
      {"an empty file", "", [&](Codes& c) { c = kept; }, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Alerts are cleared so each case counts only its own.
    SysHeadlessClearAlerts();
    Write(c.file);
    Fill_Editor_With_Wall();

    Load_Editor_Level();

    Codes expected = level;
    if (c.expect) c.expect(expected);
    EXPECT_EQ(Layer_Codes(), expected);
    for (int y = 0; y < kLevelHeight; ++y) {
      for (int x = 0; x < kLevelWidth; ++x) {
        // ASSERT stops at the first wrong cell instead of reporting every one of the 880.
        ASSERT_EQ(b_SA(x, y), Editor_Tile(expected[y][x])) << x << ", " << y;
      }
    }
    EXPECT_EQ(SysHeadlessAlertCount(), c.alerts);
  }
}

TEST_F(LevelFileTest, AMissingFileAlertsAtTheOpenAndAtEveryLineAndChangesNothing) {
  Fill_Editor_With_Wall();
  Load_Editor_Level();
  EXPECT_EQ(Layer_Codes(), Codes(kLevelHeight, std::vector<std::string>(kLevelWidth, "05")));
  // One alert at the open and one for each of the 22 lines.
  ASSERT_EQ(SysHeadlessAlertCount(), 23);
  EXPECT_EQ(SysHeadlessAlert(0).title, "The program has returned a file error.\n-43\nFile ref: 1");
  EXPECT_EQ(SysHeadlessAlert(0).text, "At line 0.");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/Level.dat")) << "a load never writes";
}

TEST_F(LevelFileTest, ALevelFileThatIsNoFileStopsTheProgramWhenAsked) {
  // A directory named Level.dat makes the file calls fail with another error than a missing file.
  std::filesystem::create_directory(folder_ + "/Level.dat");
  Load_Editor_Level();
  ASSERT_GE(SysHeadlessAlertCount(), 2);
  EXPECT_EQ(SysHeadlessAlert(0).title, "Unexpected FSMakeFSSpec error -37");
  EXPECT_EQ(SysHeadlessAlert(0).text, "At line 1368.");
  EXPECT_EQ(SysHeadlessAlert(1).title, "The program has returned a file error.\n-37\nFile ref: 1");

  // Answering the next alert with 0 ends the program, which the save throws as SysProgramEnd.
  const int stop = 0;
  SysHeadlessAnswerAlerts(&stop, 1);
  EXPECT_THROW(Save_Level_File(), SysProgramEnd);
  EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/Level.dat"));
}

// ---------------------------------------------------------------------------
// The level for play
// ---------------------------------------------------------------------------

TEST_F(LevelFileTest, ForPlayTheFileIsLevelZeroWithItsQuotaPhasesStartAndHiddenExit) {
  // Dirt everywhere, so each placed code stands out.
  Codes level(kLevelHeight, std::vector<std::string>(kLevelWidth, "01"));
  level[2][3] = "98";  // a start that a later one replaces
  level[4][5] = "99";  // an exit that a later one replaces
  level[6][7] = "98";
  level[8][9] = "99";
  level[8][10] = "15";  // the hidden exit shows its right-hand neighbour
  const int16_t diamonds = 37;
  // 37 diamonds: 30 across row 10 at x 1 to 30, then 7 in row 11 at x 1 to 7.
  for (int i = 0; i < diamonds; ++i) level[10 + i / 30][1 + i % 30] = "04";
  const char* others[] = {"00", "02", "03", "05", "06", "07", "08", "09", "11",
                          "12", "13", "14", "15", "16", "17", "10", "xy"};
  // Row 15 gets the other codes at x 1 to 17; "10" and "xy" must leave the prefilled wall.
  for (int i = 0; i < static_cast<int>(std::size(others)); ++i) level[15][1 + i] = others[i];
  Write(File_Of(level));
  // Markers over the whole 41 by 23 array, outside the level too: wall tile, claim 7, m 9.
  for (int x = 0; x <= 40; ++x) {
    for (int y = 0; y <= 22; ++y) {
      b_SA(x, y) = TILE_WALL;
      c_SA(x, y) = 7;
      m_SA(x, y) = 9;
    }
  }
  // Values from an earlier run that the load must reset.
  Daimonds_S = 5;
  Meise_S = 100;
  level_S = 6;

  Load_Level();

  EXPECT_EQ(level_S, 0);
  EXPECT_EQ(Daimonds_S, 0);
  EXPECT_EQ(Meise_S, 0);
  // rd_S counts the diamond cells in the file, and becomes level 0's quota.
  EXPECT_EQ(rd_S, diamonds);
  EXPECT_EQ(Diamond_Quota(0), diamonds);
  // With two "98" cells the later one, at 7, 6, is the start.
  EXPECT_EQ(xstart_S, 7);
  EXPECT_EQ(ystart_S, 6);
  EXPECT_EQ(xziel_S, 9);
  EXPECT_EQ(yziel_S, 8);
  EXPECT_EQ(b_SA(7, 6), TILE_PLAYER);
  EXPECT_EQ(b_SA(3, 2), TILE_PLAYER) << "an earlier start is an ordinary player tile";
  EXPECT_EQ(b_SA(5, 4), TILE_EXIT_OPEN) << "an earlier exit shows open";
  EXPECT_EQ(b_SA(9, 8), TILE_BUBBLE) << "the exit hides as its neighbour";
  EXPECT_EQ(a_SA(9, 8), TILE_DIRT);
  EXPECT_EQ(m_SA(9, 8), 9) << "only the tile is copied";
  std::set<int16_t> phases;
  for (int i = 0; i < diamonds; ++i) {
    const int16_t tile = b_SA(1 + i % 30, 10 + i / 30);
    EXPECT_TRUE(Is_Diamond(tile)) << tile;
    phases.insert(tile);
  }
  // More than three distinct tiles among 37 diamonds shows the phase is chosen per cell.
  EXPECT_GT(phases.size(), 3u) << "diamonds take random phases";

  struct Cell {
    const char* code;
    int16_t tile;  // -1: a follower's phase
    int16_t m;     // -1: a bubble's wobble 1..5
    int16_t n;
  };
  // Only the firefly's m of 4, the butterfly's n of 3, the amoeba's m of 0 and the bubble's wobble
  // change the side fields; every other cell keeps the prefilled m of 9.
  const Cell cells[] = {
      {"00", TILE_SPACE, 9, 0},     {"02", TILE_STEEL, 9, 0},
      {"03", TILE_BOULDER, 9, 0},   {"05", TILE_WALL, 9, 0},
      {"06", TILE_FIREFLY, 4, 0},   {"07", TILE_BUTTERFLY, 9, 3},
      {"08", TILE_AMOEBA, 0, 0},    {"09", TILE_MAGIC_DORMANT, 9, 0},
      {"11", TILE_BLOCK1, 9, 0},    {"12", TILE_BLOCK2, 9, 0},
      {"13", TILE_BLOCK3, 9, 0},    {"14", TILE_BLOCK4, 9, 0},
      {"15", TILE_BUBBLE, -1, 0},   {"16", -1, 9, 0},
      {"17", TILE_BLASTWALL, 9, 0}, {"10", TILE_WALL, 9, 0},
      {"xy", TILE_WALL, 9, 0},
  };
  for (int i = 0; i < static_cast<int>(std::size(cells)); ++i) {
    const Cell& c = cells[i];
    SCOPED_TRACE(c.code);
    const int x = 1 + i;
    if (c.tile == -1) {
      EXPECT_TRUE(Is_Follower(b_SA(x, 15)));
    } else {
      EXPECT_EQ(b_SA(x, 15), c.tile);
    }
    if (c.m == -1) {
      EXPECT_GE(m_SA(x, 15), 1);
      EXPECT_LE(m_SA(x, 15), 5);
    } else {
      EXPECT_EQ(m_SA(x, 15), c.m);
    }
    if (c.n != 0) {
      EXPECT_EQ(n_SA(x, 15), c.n);
    }
  }
  EXPECT_EQ(c_SA(20, 20), 7) << "the claims are left as they were";
  EXPECT_EQ(b_SA(40, 5), TILE_WALL) << "nothing outside the level";
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

// All dirt: the quota is 0, and no count of collected diamonds reaches it.
TEST_F(LevelFileTest, AFileWithoutDiamondsNeverOpensItsExit) {
  Write(File_Of(Codes(kLevelHeight, std::vector<std::string>(kLevelWidth, "01"))));
  Load_Level();
  EXPECT_EQ(Diamond_Quota(0), 0);
  for (int collected : {0, 1, 5}) {
    Daimonds_S = static_cast<int16_t>(collected);
    EXPECT_FALSE(Quota_Reached()) << collected;
  }
}

// Asks for the menu at the first pump, so Start_Game returns after the level has loaded.
void Esc_At_Once(void*) {
  b_str = "abbruch";
}

TEST_F(LevelFileTest, TheMenusThirdItemPlaysTheFile) {
  Codes level = Every_Code();
  Write(File_Of(level));
  // wahl_S 2 picks the menu's third item, the level file.
  wahl_S = 2;
  SysHeadlessSetMouse(100, 100, true);  // so the frame pumps and the hook sees it
  SysHeadlessSetHook(Esc_At_Once, nullptr);

  Start_Game();

  SysHeadlessSetHook(nullptr, nullptr);
  EXPECT_EQ(level_S, 0);
  EXPECT_EQ(lives_S, 1000);
  // The level as kept for restarts: the play column of every code.
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      // The exit cell is skipped: it shows its neighbour's tile, checked after the loop.
      if (x == xziel_S && y == yziel_S) continue;
      const CellLoad& load = Level_Code_By_Text(SysText(level[y][x].c_str()))->file;
      // A code with a random spread stores a tile above its base, at most base plus spread; any
      // other stores the base tile.
      if (load.random > 0) {
        EXPECT_GT(d_SA(x, y), load.tile) << x << ", " << y;
        EXPECT_LE(d_SA(x, y), load.tile + load.random) << x << ", " << y;
      } else {
        EXPECT_EQ(d_SA(x, y), load.tile) << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(d_SA(xziel_S, yziel_S), d_SA(xziel_S + 1, yziel_S));
  // The start and exit read from the file lie on the "98" and "99" cells.
  EXPECT_EQ(level[ystart_S][xstart_S], "98");
  EXPECT_EQ(level[yziel_S][xziel_S], "99");
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

}  // namespace
