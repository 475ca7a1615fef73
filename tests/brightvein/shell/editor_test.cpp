// editor_test.cpp -- the level editor on the headless platform: its window,
// brushes, painting, fills, the random fill, the border, saving and loading,
// the pause and the mouse outside the level.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "tests/brightvein/fixture.h"
#include "tests/brightvein/shell/solid_pictures.h"

namespace {

struct Stuck {};

// Stops a test whose passes wait longer than any test here needs: every
// pump moves the clock on, key reads do not.
void Pump_Limit(void* user) {
  if (SysMicroseconds() > *static_cast<uint64_t*>(user)) throw Stuck{};
}

constexpr uint32_t kGrey5 = 0x3A3A3A;   // the outer frame of a space cell
constexpr uint32_t kGrey10 = 0x272727;  // the inner one

class EditorTest : public BrightveinTest {
 protected:
  void SetUp() override {
    folder_ = Fresh_Test_Folder();
    SysHeadlessOptions options;
    options.folder = folder_;
    options.pictures = Solid_Pictures();
    Reset_Brightvein(options);
    limit_ = SysMicroseconds() + 600000000ull;
    SysHeadlessSetHook(Pump_Limit, &limit_);
    Start_Level_Editor();
    Pass();  // the first pass draws the whole level
  }
  void TearDown() override { SysHeadlessSetHook(nullptr, nullptr); }

  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i) Level_Editor_Pass();
  }
  // Keys held through one key pass (every third), then let go.
  void Hold_Over_A_Key_Pass(std::initializer_list<int> keys) {
    for (int key : keys) SysHeadlessSetKey(key, true);
    Pass(3);
    SysHeadlessReleaseAllKeys();
  }
  // Passes until the next is a key pass, then that one with the keys held.
  void Key_Pass(std::initializer_list<int> keys) {
    while (f_S != 2) Pass();
    for (int key : keys) SysHeadlessSetKey(key, true);
    Pass();
    SysHeadlessReleaseAllKeys();
  }
  // The mouse over cell (x, y) with the button down for one pass.
  void Click(int x, int y) {
    SysHeadlessSetMouse(32 * x + 16, 32 * y + 16, true);
    Pass();
    SysHeadlessSetMouse(32 * x + 16, 32 * y + 16, false);
  }
  std::string Read_Level_File() {
    std::ifstream in(folder_ + "/Level.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string folder_;
  uint64_t limit_ = 0;
};

// What the window shows at cell (x, y): the picture, or -2 for a space cell
// (black with its two grey frames).
int Shown(int x, int y) {
  const int left = 32 * x, top = 32 * y;
  if (SysHeadlessPixel(left, top) == kBlack && SysHeadlessPixel(left + 5, top + 16) == kGrey5 &&
      SysHeadlessPixel(left + 10, top + 16) == kGrey10 &&
      SysHeadlessPixel(left + 16, top + 16) == kBlack) {
    return -2;
  }
  const int picture = Picture_At(left, top);
  return Picture_At(left + 31, top + 31) == picture ? picture : -1;
}

TEST_F(EditorTest, OpensItsOwnWindowOnASteelFrameRoundSpace) {
  EXPECT_STREQ(SysHeadlessWindowTitle(), "Level Editor");
  EXPECT_EQ(SysHeadlessWindowWidth(), 1280);
  EXPECT_EQ(SysHeadlessWindowHeight(), 704);
  EXPECT_EQ(menue_S, 1);
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      const bool frame = x == 0 || y == 0 || x == kLevelWidth - 1 || y == kLevelHeight - 1;
      ASSERT_EQ(b_SA(x, y), frame ? TILE_STEEL : TILE_SPACE) << x << ", " << y;
      ASSERT_EQ(c_SA(x, y), frame ? 2 : 0);
      ASSERT_EQ(a_SA(x, y), b_SA(x, y));
      ASSERT_EQ(Shown(x, y), frame ? TILE_STEEL : -2) << x << ", " << y;
    }
  }
  EXPECT_EQ(SysHeadlessPixel(32 + 5, 32 + 5), kGrey5) << "the outer frame's corner";
  EXPECT_EQ(SysHeadlessPixel(32 + 26, 32 + 26), kGrey5);
  EXPECT_EQ(SysHeadlessPixel(32 + 27, 32 + 27), kBlack);
}

TEST_F(EditorTest, EveryBrushPaintsItsTileAndCode) {
  struct Case {
    int key;
    int16_t tile;
    int16_t code;
  };
  const Case cases[] = {
      {kKey0, TILE_SPACE, 0},        {kKey1, TILE_DIRT, 1},        {kKey2, TILE_STEEL, 2},
      {kKey3, TILE_BOULDER, 3},      {kKey4, TILE_DIAMOND, 4},     {kKey5, TILE_WALL, 5},
      {kKey6, TILE_FIREFLY, 6},      {kKey7, TILE_BUTTERFLY, 7},   {kKey8, TILE_AMOEBA, 8},
      {kKey9, TILE_MAGIC_ACTIVE, 9}, {kKeyE, TILE_EXIT_OPEN, 99},  {kKeyM, TILE_PLAYER, 98},
      {kKeyA, TILE_BLOCK1, 11},      {kKeyS, TILE_BLOCK2, 12},     {kKeyD, TILE_BLOCK3, 13},
      {kKeyF, TILE_BLOCK4, 14},      {kKeyMinus, TILE_BUBBLE, 15}, {kKeyEquals, TILE_FOLLOWER, 16},
      {kKeyQ, TILE_BLASTWALL, 17},
  };
  int x = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    Click(x, 1);  // the brush of the case before, or none
    Hold_Over_A_Key_Pass({c.key});
    Click(x, 1);
    Click(x, 2);  // the brush stays
    for (int y : {1, 2}) {
      EXPECT_EQ(b_SA(x, y), c.tile);
      EXPECT_EQ(c_SA(x, y), c.code);
      EXPECT_EQ(Shown(x, y), c.tile == TILE_SPACE ? -2 : c.tile);
    }
    ++x;
  }
}

TEST_F(EditorTest, BrushKeysAreReadEveryThirdPassAndInTheTablesOrder) {
  SysHeadlessSetKey(kKey3, true);
  SysHeadlessSetKey(kKey1, true);  // before 3 in the table
  Pass();
  EXPECT_TRUE(b_str.empty()) << "the second pass reads no keys";
  Pass();
  EXPECT_EQ(b_str, "1") << "the third does";
  SysHeadlessReleaseAllKeys();
  SysHeadlessSetKey(kKey2, true);
  Pass(2);
  EXPECT_EQ(b_str, "1");
  Pass();
  EXPECT_EQ(b_str, "2");
  SysHeadlessReleaseAllKeys();

  // Left Shift with P: no brush key is read. L and P alone do nothing.
  Hold_Over_A_Key_Pass({kKeyLeftShift, kKeyP, kKey2});
  EXPECT_EQ(b_str, "2");
  Hold_Over_A_Key_Pass({kKeyL});
  Hold_Over_A_Key_Pass({kKeyP});
  EXPECT_EQ(b_str, "2");
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/Level.dat"));
}

TEST_F(EditorTest, PaintingIsOneCellAPassAndTheBorderStaysSteel) {
  Hold_Over_A_Key_Pass({kKey3});
  // A drag: the mouse crosses three cells while the button is down, one pass
  // each.
  for (int x : {4, 5, 6}) {
    SysHeadlessSetMouse(32 * x + 3, 32 * 7 + 3, true);
    Pass();
  }
  SysHeadlessSetMouse(0, 32 * 7, true);  // the left border
  Pass();
  SysHeadlessSetMouse(0, 32 * 7, false);
  EXPECT_EQ(Rows(b_SA, 3, 7, 5, 1), (Picture{" ooo "}));
  EXPECT_EQ(b_SA(0, 7), TILE_STEEL);
  EXPECT_EQ(c_SA(0, 7), 2);
  EXPECT_EQ(Shown(0, 7), TILE_STEEL);
}

TEST_F(EditorTest, FillsCoverTheLevelWithinItsSteelFrame) {
  struct Case {
    std::initializer_list<int> keys;  // with left Shift
    int16_t tile;
    int16_t code;
    const char* brush;  // what a key pass with these keys chose
  };
  const Case cases[] = {
      {{kKey1}, TILE_DIRT, 1, "1"},         {{kKey0}, TILE_SPACE, 0, "0"},
      {{kKey4}, TILE_DIAMOND, 4, "4"},      {{kKey3}, TILE_BOULDER, 3, "3"},
      {{kKey5}, TILE_WALL, 5, "5"},         {{kKeyMinus}, TILE_BUBBLE, 15, "\xa7"},
      {{kKey1, kKey0}, TILE_SPACE, 0, "0"},  // the later fill wins; 0 is the first brush
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    SysHeadlessSetKey(kKeyLeftShift, true);
    Hold_Over_A_Key_Pass(c.keys);
    EXPECT_EQ(b_str, c.brush);
    for (int y = 0; y < kLevelHeight; ++y) {
      for (int x = 0; x < kLevelWidth; ++x) {
        const bool frame = x == 0 || y == 0 || x == kLevelWidth - 1 || y == kLevelHeight - 1;
        ASSERT_EQ(b_SA(x, y), frame ? TILE_STEEL : c.tile) << x << ", " << y;
        ASSERT_EQ(c_SA(x, y), frame ? 2 : c.code);
      }
    }
    EXPECT_EQ(Shown(20, 10), c.tile == TILE_SPACE ? -2 : c.tile);
  }
}

// What a roll of 1..30 makes of a cell.
struct Roll {
  bool keep;
  int16_t tile, code;
};
Roll Rolled(int roll) {
  if (roll <= 5) return {false, TILE_BLASTWALL, 17};
  if (roll == 6) return {false, TILE_DIAMOND, 4};
  if (roll <= 8) return {false, TILE_BOULDER, 3};
  if (roll == 9) return {false, TILE_WALL, 5};
  if (roll == 10) return {false, TILE_STEEL, 2};
  if (roll <= 14)
    return {false, static_cast<int16_t>(TILE_BLOCK1 + roll - 11), static_cast<int16_t>(roll)};
  if (roll == 15) return {true, 0, 0};
  return {false, TILE_DIRT, 1};
}

TEST_F(EditorTest, TheRandomFillRollsEveryCellOfEveryRedrawInReadingOrder) {
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) b_SA(x, y) = a_SA(x, y) = TILE_WALL;
  }
  SysHeadlessSetKey(kKeyLeftShift, true);
  SysHeadlessSetKey(kKeyRightBracket, true);
  Pass();  // pass 2: no key step, one redraw
  SysHeadlessReleaseAllKeys();

  // The same rolls again: one draw of 1..30 per cell, rows top to bottom,
  // the frame's cells too.
  SysHeadlessOptions again;
  again.seed = 1;
  const Layer painted_b = b_SA, painted_c = c_SA;
  SysHeadlessBegin(again);
  SysInit();
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      const int roll = SysRnd(30);
      const Roll r = Rolled(roll);
      const int16_t tile = r.keep ? TILE_WALL : r.tile;
      const int16_t code = r.keep ? int16_t{0} : r.code;  // kept as they were
      const bool frame = x == 0 || y == 0 || x == kLevelWidth - 1 || y == kLevelHeight - 1;
      ASSERT_EQ(painted_b(x, y), frame ? TILE_STEEL : tile) << x << ", " << y << ": " << roll;
      ASSERT_EQ(painted_c(x, y), frame ? 2 : code) << x << ", " << y << ": " << roll;
    }
  }
}

TEST_F(EditorTest, SaveAndLoadRestoreTheLevelAndLeaveNoBrush) {
  Hold_Over_A_Key_Pass({kKey9});
  Click(3, 3);
  Hold_Over_A_Key_Pass({kKey4});
  Click(4, 3);
  Hold_Over_A_Key_Pass({kKeyM});
  Click(5, 3);
  const Layer saved_b = b_SA, saved_c = c_SA;

  Hold_Over_A_Key_Pass({kKeyLeftShift, kKeyS});
  EXPECT_TRUE(b_str.empty()) << "no brush after a save";
  const std::string file = Read_Level_File();
  EXPECT_EQ(file.size(), 2750u);
  EXPECT_EQ(file.substr(3 * 125, 30), "Data 02,00,00,09,04,98,00,00,0");

  // Change the level, then load it back.
  Hold_Over_A_Key_Pass({kKey1});
  Click(3, 3);
  Click(10, 10);
  Hold_Over_A_Key_Pass({kKeyLeftShift, kKeyQ});  // Q with Shift: the blast-wall brush
  Click(11, 11);
  EXPECT_EQ(b_SA(11, 11), TILE_BLASTWALL);
  Key_Pass({kKeyLeftShift, kKeyL});
  EXPECT_TRUE(b_str.empty()) << "no brush after a load";
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      ASSERT_EQ(b_SA(x, y), saved_b(x, y)) << x << ", " << y;
      ASSERT_EQ(c_SA(x, y), saved_c(x, y)) << x << ", " << y;
    }
  }
  EXPECT_EQ(Shown(11, 11), TILE_BLASTWALL) << "the load ended its pass before the redraw";
  Pass();
  EXPECT_EQ(Shown(11, 11), -2);
  EXPECT_EQ(Shown(3, 3), TILE_MAGIC_ACTIVE);

  Click(12, 12);  // no brush: nothing is painted
  EXPECT_EQ(b_SA(12, 12), TILE_SPACE);
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
}

TEST_F(EditorTest, ALoadLeavesNoBrushWhateverItsLastLineLeft) {
  // The last line's last code is the single character "5": the brush text of
  // the wall, had the load left it.
  std::string file;
  for (int y = 0; y < kLevelHeight; ++y) file += "Data 02\r";
  file.back() = '5';
  std::ofstream(folder_ + "/Level.dat", std::ios::binary) << file;
  Hold_Over_A_Key_Pass({kKeyLeftShift, kKeyL});
  EXPECT_TRUE(b_str.empty());
  Click(7, 7);
  EXPECT_EQ(b_SA(7, 7), TILE_SPACE);
}

TEST_F(EditorTest, OnlyTheCellsThatChangedAreDrawnAgain) {
  // Paint over the window; an unchanged level draws nothing.
  SysColor(6);
  SysBox(0, 0, 1280, 704, 1);
  const uint32_t red = SysHeadlessPixel(0, 0);
  Pass(3);
  EXPECT_EQ(SysHeadlessPixel(40, 40), red);
  Hold_Over_A_Key_Pass({kKey5});
  Click(2, 2);
  EXPECT_EQ(Shown(2, 2), TILE_WALL);
  EXPECT_EQ(SysHeadlessPixel(32 * 3 + 5, 32 * 2 + 5), red);
}

TEST_F(EditorTest, TheMouseOutsideTheLevelPaintsNothingAndEndsNothing) {
  Hold_Over_A_Key_Pass({kKey3});
  const Layer before_b = b_SA, before_c = c_SA;
  const int positions[][2] = {
      {-1, 100},          {-31, 100},      {-32, 100},       {-5000, -5000},
      {100, -32},         {1280, 100},     {100, 704},       {32 * 90, 100},
      {32 * 91, 32 * 51}, {2000000000, 5}, {5, -2000000000},
  };
  for (const auto& p : positions) {
    SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
    SysHeadlessSetMouse(p[0], p[1], true);
    EXPECT_NO_THROW(Pass());
  }
  SysHeadlessSetMouse(0, 0, false);
  // -1 to -31 pixels is column 0, a frame cell: steel again at once.
  for (int x = 0; x <= Layer::kMaxX; ++x) {
    for (int y = 0; y <= Layer::kMaxY; ++y) {
      ASSERT_EQ(b_SA(x, y), before_b(x, y)) << x << ", " << y;
      ASSERT_EQ(c_SA(x, y), before_c(x, y)) << x << ", " << y;
    }
  }
  Click(8, 8);
  EXPECT_EQ(b_SA(8, 8), TILE_BOULDER) << "the editor goes on";
}

// Once the pause has slept its second: an "x", which does not end it, then
// the space. A pause that never ends stops the test.
struct PauseScript {
  uint64_t start;
  bool typed = false;
};
void Type_After_A_Second(void* user) {
  auto* script = static_cast<PauseScript*>(user);
  const uint64_t now = SysMicroseconds();
  if (now > script->start + 60000000ull) throw Stuck{};
  if (!script->typed && now >= script->start + 1000000) {
    SysHeadlessType("x ");
    script->typed = true;
  }
}

TEST_F(EditorTest, EscPausesUntilASpaceIsTyped) {
  Hold_Over_A_Key_Pass({kKey3});
  SysHeadlessSetKey(kKeyEsc, true);
  const double before = MyGetTime();
  PauseScript script{SysMicroseconds()};
  SysHeadlessSetHook(Type_After_A_Second, &script);
  Pass(3);
  SysHeadlessSetHook(Pump_Limit, &limit_);
  SysHeadlessReleaseAllKeys();
  EXPECT_GE(MyGetTime() - before, 1.0) << "a second's sleep first";
  EXPECT_EQ(b_str, "3") << "the brush stays";

  // A brush key held with Esc wins.
  SysHeadlessSetKey(kKeyEsc, true);
  SysHeadlessSetKey(kKey5, true);
  const double again = MyGetTime();
  Pass(3);
  SysHeadlessReleaseAllKeys();
  EXPECT_LT(MyGetTime() - again, 1.0);
  EXPECT_EQ(b_str, "5");
}

TEST_F(EditorTest, TheQuitRequestEndsTheProgramAtTheNextPass) {
  SysHeadlessRequestQuit();
  try {
    Pass();
    ADD_FAILURE() << "the editor went on";
  } catch (const SysProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

}  // namespace
