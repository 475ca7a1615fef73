// editor.cpp -- the level editor: its own window shows the whole level
// unscrolled, the mouse paints it with the brush chosen by key, left Shift
// with a key fills it, saves it to the level file or loads it back. It runs
// until the program ends.
#include "brightvein/shell/shell.h"

int16_t a_S;

namespace {

constexpr int kEditorWidth = 32 * kLevelWidth;    // 1280
constexpr int kEditorHeight = 32 * kLevelHeight;  // 704

// A brush: the key that chooses it, its one-character text in b_str, and
// what it paints.
struct Brush {
  int key;
  char text;
  int16_t tile;
  int16_t code;
};
// Keys are read in this order; the first one held chooses.
// clang-format off
constexpr Brush kBrushes[] = {
    // key         text               tile                code
    {kKey0,      '0',                 TILE_SPACE,         0},
    {kKey1,      '1',                 TILE_DIRT,          1},
    {kKey2,      '2',                 TILE_STEEL,         2},
    {kKey3,      '3',                 TILE_BOULDER,       3},
    {kKey4,      '4',                 TILE_DIAMOND,       4},
    {kKey5,      '5',                 TILE_WALL,          5},
    {kKey6,      '6',                 TILE_FIREFLY,       6},
    {kKey7,      '7',                 TILE_BUTTERFLY,     7},
    {kKey8,      '8',                 TILE_AMOEBA,        8},
    {kKey9,      '9',                 TILE_MAGIC_ACTIVE,  9},
    {kKeyE,      'e',                 TILE_EXIT_OPEN,     99},
    {kKeyM,      'm',                 TILE_PLAYER,        98},
    {kKeyA,      'a',                 TILE_BLOCK1,        11},
    {kKeyS,      's',                 TILE_BLOCK2,        12},
    {kKeyD,      'd',                 TILE_BLOCK3,        13},
    {kKeyF,      'f',                 TILE_BLOCK4,        14},
    {kKeyMinus,  static_cast<char>(0xA7), TILE_BUBBLE,    15},
    {kKeyEquals, static_cast<char>(0xAB), TILE_FOLLOWER,  16},
    {kKeyQ,      'q',                 TILE_BLASTWALL,     17},
};
// clang-format on

// What left Shift with a key fills every cell with; tested in this order, so
// of several held the last one decides.
struct LevelFill {
  int key;
  bool random;  // Random_Fill rolls each cell
  int16_t tile;
  int16_t code;
};
// clang-format off
constexpr LevelFill kFills[] = {
    // key               random  tile          code
    {kKey1,             false,  TILE_DIRT,    1},
    {kKey0,             false,  TILE_SPACE,   0},
    {kKey4,             false,  TILE_DIAMOND, 4},
    {kKey3,             false,  TILE_BOULDER, 3},
    {kKey5,             false,  TILE_WALL,    5},
    {kKeyMinus,         false,  TILE_BUBBLE,  15},
    {kKeyRightBracket,  true,   0,            0},
};
// clang-format on

// Random_Fill's roll of 1..30: what the cell becomes.
struct RandomTile {
  int first;
  int last;
  bool keep;  // the cell keeps its tile and code
  int16_t tile;
  int16_t code;
};
// clang-format off
constexpr RandomTile kRandomTiles[] = {
    // roll     keep   tile             code
    {1,   5,    false, TILE_BLASTWALL,  17},
    {6,   6,    false, TILE_DIAMOND,    4},
    {7,   8,    false, TILE_BOULDER,    3},
    {9,   9,    false, TILE_WALL,       5},
    {10, 10,    false, TILE_STEEL,      2},
    {11, 11,    false, TILE_BLOCK1,     11},
    {12, 12,    false, TILE_BLOCK2,     12},
    {13, 13,    false, TILE_BLOCK3,     13},
    {14, 14,    false, TILE_BLOCK4,     14},
    {15, 15,    true,  0,               0},
    {16, 30,    false, TILE_DIRT,       1},
};
// clang-format on

const Brush* Brush_Of(const SysText& text) {
  if (text.size() != 1) return nullptr;
  for (const Brush& brush : kBrushes) {
    if (text[0] == static_cast<unsigned char>(brush.text)) return &brush;
  }
  return nullptr;
}

bool Shift_With(int key) {
  return IKD(kKeyLeftShift) != 0 && IKD(key) != 0;
}

// The mouse's cell, painted when the button is down and a brush is chosen.
// The button counts wherever the mouse is; a cell outside the level is
// never written.
void Paint() {
  const int x = SysMouse(1) / 32;
  const int y = SysMouse(2) / 32;
  a_S = SysButton() ? 1 : 0;
  if (x < 0 || x > kLevelWidth - 1 || y < 0 || y > kLevelHeight - 1) return;
  x_S = static_cast<int16_t>(x);
  y_S = static_cast<int16_t>(y);
  if (a_S != 1) return;
  if (const Brush* brush = Brush_Of(b_str)) {
    b_SA(x_S, y_S) = brush->tile;
    c_SA(x_S, y_S) = brush->code;
  }
}

// Every third pass. False when a save or a load ended the pass.
bool Key_Step() {
  if (Shift_With(kKeyS)) {
    Save_Level_File();
    b_str = "";
    return false;
  }
  if (Shift_With(kKeyL)) {
    Load_Editor_Level();
    b_str = "";
    return false;
  }
  if (Shift_With(kKeyP)) return true;
  for (const Brush& brush : kBrushes) {
    if (IKD(brush.key) != 0) {
      b_str = SysText(&brush.text, 1);
      return true;
    }
  }
  if (IKD(kKeyEsc) != 0) Do_Pause();
  return true;
}

// The fills, then the border back to steel, then only what changed is drawn.
void Redraw() {
  for (y_S = 0; y_S <= kLevelHeight - 1; ++y_S) {
    for (x_S = 0; x_S <= kLevelWidth - 1; ++x_S) {
      for (const LevelFill& fill : kFills) {
        if (!Shift_With(fill.key)) continue;
        if (fill.random) {
          Random_Fill();
        } else {
          b_SA(x_S, y_S) = fill.tile;
          c_SA(x_S, y_S) = fill.code;
        }
      }
      if (x_S == 0 || x_S == kLevelWidth - 1 || y_S == 0 || y_S == kLevelHeight - 1) {
        b_SA(x_S, y_S) = TILE_STEEL;
        c_SA(x_S, y_S) = 2;
      }
      if (b_SA(x_S, y_S) != a_SA(x_S, y_S)) Pic2(b_SA(x_S, y_S), x_S, y_S);
    }
  }
  for (int y = 0; y <= kLevelHeight - 1; ++y) {
    for (int x = 0; x <= kLevelWidth - 1; ++x) a_SA(x, y) = b_SA(x, y);
  }
}

}  // namespace

void Run_Level_Editor() {
  Start_Level_Editor();
  for (;;) Level_Editor_Pass();
}

// a_SA starts at 0, a tile no cell holds, so the first pass draws them all.
void Start_Level_Editor() {
  SysWindowClose(1);
  menue_S = 1;
  SysWindow(2, "Level Editor", SysRect{0, 0, kEditorWidth, kEditorHeight}, 0);
  SysWindowLimits(kEditorWidth, kEditorHeight, kEditorWidth, kEditorHeight);
  for (int y = 0; y <= kLevelHeight - 1; ++y) {
    for (int x = 0; x <= kLevelWidth - 1; ++x) {
      a_SA(x, y) = 0;
      b_SA(x, y) = TILE_SPACE;
      c_SA(x, y) = 0;
    }
  }
  Clip(0, 0, kEditorWidth, kEditorHeight);
}

// No game has set the responsiveness clock yet, so its gate is open and every
// pass pumps events; the pump also shows what was drawn.
void Level_Editor_Pass() {
  if (timerxy_D >= waity_D) {
    timery_D = MyGetTime();
    SysHandleEvents();
  }
  if (SysQuitRequested == 255) Quit();
  Paint();
  ++f_S;
  if (f_S == 3) f_S = 0;
  if (f_S == 0 && !Key_Step()) return;
  Redraw();
}

// Space has no picture of its own here: a black cell framed twice in grey.
void Pic2(int16_t tile, int16_t x, int16_t y) {
  const int left = 32 * x;
  const int top = 32 * y;
  if (tile == TILE_SPACE) {
    SysColor(7);
    SysBox(left, top, left + 32, top + 32, 1);
    SysRgbColor(15000, 15000, 15000);
    SysBox(left + 5, top + 5, left + 27, top + 27, 0);
    SysRgbColor(10000, 10000, 10000);
    SysBox(left + 10, top + 10, left + 22, top + 22, 0);
    return;
  }
  const SysImage* image = Cached_Picture(Pic2_Cache, tile, 32, 32);
  MyCopyBits(image, SysRect{0, 0, 32, 32}, SysRect{left, top, left + 32, top + 32});
}

void Random_Fill() {
  const int roll = SysRnd(30);
  for (const RandomTile& row : kRandomTiles) {
    if (roll < row.first || roll > row.last) continue;
    if (row.keep) return;
    b_SA(x_S, y_S) = row.tile;
    c_SA(x_S, y_S) = row.code;
    return;
  }
}
