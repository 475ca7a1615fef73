// shell.h -- Brightvein's program flow around the rules: start-up, title and
// menu, game and level start, the frame loop, level loading, keyboard,
// drawing, camera and the level editor.
#pragma once

#include <cstdint>
#include <source_location>

#include "brightvein/rules/rules.h"
#include "platform/platform.h"

// ---------------------------------------------------------------------------
// Program flow
// ---------------------------------------------------------------------------
// The whole program: start-up, then title and menu until the program ends.
[[noreturn]] void Run_Program();
// Platform, and the game window 1 "Title Screen" at a fixed 672 x 416.
void Start_Up();
// A new game from the menu: rates, lives and level 1 (or the level file, by
// wahl_S), then plays until Esc asks for the menu.
void Start_Game();
// What a new game sets before its first level loads: rates, lives, level,
// walk frames, and the first display still to come.
void New_Game_State();
// Every rule rate and duration, as a game starts them.
void Set_Rule_Rates();
// After every level load: keeps the level for restarts, restamps the level
// clocks. The frame loop follows.
void Start_Level();
// Runs frames until Esc; loads and starts each level the frames ask for.
void Play_Levels();
// Ends the program at once with status 0; nothing is saved.
[[noreturn]] void Quit();

// ---------------------------------------------------------------------------
// The frame loop
// ---------------------------------------------------------------------------
enum FrameResult {
  kFrameGoOn,       // the next pass follows
  kFrameLevelDone,  // the player stood on the open exit: level_S is the next level
  kFrameLevelKey,   // a level key chose level_S
  kFrameToMenu,     // Esc
};
// One pass of the game loop.
FrameResult Run_Frame();

// Steps of a pass that others rely on by name.
void Rule_Scan();
void Idle_Blink();
void Commit_Board();
void Respawn_Check();
// The level's quota of diamonds has been collected, not more: open the exit.
bool Quota_Reached();
// Lets the window system see the program is alive.
void KillSpinningCursor();

// The rule the scan calls for a cell holding tile, or nullptr for none.
using RuleProc = void (*)();
RuleProc Scan_Rule(int tile);

extern double timedd_D;          // clock at the pass's start; then the measured loop rate
extern double zeit_D;            // clock at the previous pass's start
extern double zeit2_D;           // previous pass's length in units of 0.000114000024 s
extern int16_t first_painted_S;  // 1 once this level has been drawn; until then no flush
extern SysText a_str;            // status text (diamonds still needed); also the typed character
extern SysText b_str;            // "abbruch" when Esc asked for the menu
extern int16_t abort_S;          // 1 when a level key chose level_S
extern int16_t unr_S;            // the last idle-blink roll, 1..25, 0 after a blink
extern int16_t urz_S;            // idle-blink frame: 0 none, 1..5

// ---------------------------------------------------------------------------
// Levels
// ---------------------------------------------------------------------------
// The built-in table: 13 levels of 22 rows of 40 cells, each cell one record
// of two characters, a level code. Level n's cell (x, y) is record
// (n - 1) * 880 + 40 * y + x.
constexpr int kLevelCount = 13;
constexpr int kLevelWidth = 40;
constexpr int kLevelHeight = 22;
constexpr int kLevelCells = kLevelWidth * kLevelHeight;
constexpr int kLevelRecords = kLevelCount * kLevelCells;
// All 11,440 records, two characters each, back to back (level_table.cpp).
const char* Level_Table_Records();
// Makes the built-in table the platform's records; once, at start-up.
void Install_Level_Table();
extern int16_t z_S;  // what SysVal made of the record the table loader read last

// Loads built-in level level_S into the board.
void Load_Data_Level();
// Loads "Level.dat" into the board as level 0.
void Load_Level();
// Restarts the current level from its loaded copy.
void Board_Again();
// Diamonds to collect before the exit opens, for levels 0 to 13.
int Diamond_Quota(int level);

// What a loader does to a cell besides writing its tile.
enum CellEffect : uint8_t {
  kCellPlain,          // nothing
  kCellCountDiamond,   // rd_S + 1
  kCellFireflyLeft,    // m_SA := 4, the firefly's first heading
  kCellButterflyDown,  // n_SA := 3, the butterfly's first heading
  kCellBubbleWobble,   // m_SA := SysRnd(5)
  kCellAmoebaGrown,    // m_SA := 0: no grow-in inset
  kCellStart,          // xstart_S, ystart_S := the cell
  kCellExit,           // xziel_S, yziel_S := the cell
};
// b_SA values a loader column may hold besides tile codes.
constexpr int16_t kLoadNoMatch = -1;   // the loader has no row for this code
constexpr int16_t kLoadKeepTile = -2;  // the code matches, b_SA stays as it was
// One loader's treatment of one level code.
struct CellLoad {
  int16_t tile;       // into b_SA, or kLoadNoMatch / kLoadKeepTile
  int16_t random;     // n > 0: the tile is tile + SysRnd(n), a random phase
  CellEffect effect;  // what else the loader writes
};
// One level code and what each of the three loaders makes of it: the table
// loader (Load_Data_Level), the level-file loader (Load_Level) and the
// editor's load, which also writes `number` into c_SA.
struct LevelCodeRow {
  char code[3];     // the two characters as they stand in the table and the file
  int16_t number;   // what SysVal makes of them: the table loader matches this
  CellLoad table;   // Load_Data_Level
  CellLoad file;    // Load_Level
  CellLoad editor;  // the level editor's load
};
extern const LevelCodeRow kLevelCodes[];
extern const int kLevelCodeCount;
// The row the table loader uses for the number SysVal made of a record, or
// nullptr.
const LevelCodeRow* Level_Code_By_Number(int number);
// The row whose two characters are exactly the text's (the file and the
// editor match this way), or nullptr.
const LevelCodeRow* Level_Code_By_Text(const SysText& text);
// A game loader's writes for one cell at (x_S, y_S): the tile into b_SA and
// the effect. Nothing for kLoadNoMatch.
void Load_Cell(const CellLoad& load);

// ---------------------------------------------------------------------------
// The level file "Level.dat": one level as 22 lines of "Data " and 40
// two-digit level codes with commas between, each line ended by a carriage
// return. Readers drop the first five characters of a line and every comma
// and space, then take the codes by position.
// ---------------------------------------------------------------------------
constexpr const char* kLevelFileName = "Level.dat";
// Looks the name up in the program's folder and opens it as file 1: mode "O"
// for writing, "I" for reading.
void Opens(const SysText& mode, const char* name);
// Writes the editor's level (the codes in c_SA) as the level file.
void Save_Level_File();
// Reads the level file into the editor's layers: the tile into b_SA, the code
// into c_SA. A code the editor does not know leaves the cell as it was.
void Load_Editor_Level();
extern SysText d_str;  // the line the writer builds

// ---------------------------------------------------------------------------
// Keyboard during play
// ---------------------------------------------------------------------------
// Reads the keys once per pass and runs the player's action or request.
void Keytest();
// -1 while the key with virtual code k is down in the key map, else 0.
int IKD(int k);
// The move or dig that the held arrows, left Control and the player cell
// select: the first row of the action table whose keys and bound hold; else
// nullptr.
RuleProc Key_Action();
// Sleeps a second, then holds the whole game until a space is typed.
void Do_Pause();
extern int16_t pause_mode_S;  // 1 while input is frozen
extern int16_t joker_S;       // level skips used with J in this run

// ---------------------------------------------------------------------------
// Drawing. Window pixels of the 672 x 416 game window; the play area is
// (32, 32, 640, 384).
// ---------------------------------------------------------------------------
// Picture numbers that never stand in the board.
constexpr int16_t PIC_TITLE = 250;
constexpr int16_t PIC_MENU = 270;
constexpr int16_t PIC_BOULDER_EDGE = 5000;  // 5000..5008
constexpr int16_t PIC_FRAME = 6000;         // 6000..6011: four sets of top, bottom, side
constexpr int16_t PIC_DIRT_EDGE = 7000;     // 7000..7007: 7 down to 0 dirt neighbours
constexpr int16_t PIC_SPARKLE = 8000;       // 8000..8004
constexpr int16_t PIC_SPACE = 8005;
constexpr int16_t PIC_DIGITS = 9000;  // 9000..9039: four sets of 0..9

// One drawing routine's offscreen images by picture number. A slot is made
// and rendered on the routine's first request for its number and kept until
// the program ends; routines never share slots.
constexpr int kPictureSlots = 33001;  // picture numbers 0..33000
struct PictureCache {
  SysImage* sGWorld_A[kPictureSlots];
};
extern PictureCache Pic_Cache;          // Pic: 32 x 32
extern PictureCache Paint_Space_Cache;  // Paint_Space: 32 x 32
extern PictureCache Spr_Cache;          // Spr: each picture at its first size
extern PictureCache Pic2_Cache;         // the level editor's Pic2: 32 x 32
// The image of the picture in the cache, made w x h and rendered on first
// use. A number outside 0..33000 ends the program with the bounds alert.
SysImage* Cached_Picture(PictureCache& cache, int picture, int w, int h,
                         std::source_location where = std::source_location::current());
// Every slot of the four caches empty again, as at program start, and its
// image freed: for a fresh headless run. The game itself never empties them.
void Empty_Picture_Caches();

// Pic, declared in rules.h, draws one board cell through the camera.
// Space under a growing amoeba, over the whole cell of the Pic in progress.
void Paint_Space();
// Draws a picture w x h with its top-left at (x, y).
void Spr(int16_t picture, int16_t x, int16_t y, int16_t w, int16_t h);
// The one copy into the window: src of the image into dst, scaled, opaque.
void MyCopyBits(const SysImage* image, SysRect src, SysRect dst);
// Every later drawing changes only pixels inside the rectangle.
void Clip(int16_t left, int16_t top, int16_t right, int16_t bottom);
// Once the level has been drawn: clip to the play area and flush.
void Refresh();
// The frame pieces of the level's group; leaves the play-area clip.
void Background();

// The cell rectangle of the last Pic that passed its position test.
extern double xmz_D, ymz_D, xm2_D, ym2_D;
// Insets: emz_D the diamond's squash (set by the caller); the rest Pic takes
// from m_SA at the scan cell.
extern double emz_D, emz2_D, emz3_D, emz4_D, emz5_D;

// ---------------------------------------------------------------------------
// Display pass
// ---------------------------------------------------------------------------
// Draws the frame, the border, every interior cell of b_SA and the status.
void Display_Pass();
// The per-cell steps, on the scan cell (x_S, y_S). The first three only
// step the effect state for the Pic that follows; the last three draw.
void Examine_Bubble();
void Examine_Follower();
void Examine_Daimond();
void Examine_Dirt();
void Examine_Boulder();
void Make_Space();
// The diamonds still needed (a_str) as digits under the play area.
void Draw_Status();
extern int16_t dirt_S;      // Examine_Boulder's edge mask
extern int16_t dirt_SA[8];  // Examine_Dirt's neighbour flags
extern int16_t d_S;         // how many of them are set
extern int16_t mitte_S;     // left edge of the status digits

// ---------------------------------------------------------------------------
// Camera and display rate
// ---------------------------------------------------------------------------
void Follow_Camera();
void Adapt_Frame_Rate();
extern double h1_D, h2_D;              // the camera, board pixels; never reset
extern double cx_D, cy_D;              // this frame's target: the player cell's corner
extern double dx_DA[15], dy_DA[15];    // distances to the target, entry f: f frames ago
extern double xdif_DA[5], ydif_DA[5];  // steps, entry 0 this frame's
extern double xdif_D, ydif_D;          // this frame's step
extern double aa1_D, aa2_D;            // history lengths
extern int16_t f_S;                    // the camera's loop counter
extern int16_t extrafive_S;            // 1 once the display rate has been raised in this level

// ---------------------------------------------------------------------------
// Title, menu and level editor
// ---------------------------------------------------------------------------
void Show_Title_Screen();
// Returns when Esc asks for the title again.
void Run_Menu();
// Never returns: the editor runs until the program ends.
void Run_Level_Editor();
// The editor's window and its empty level: a steel border to come round
// space.
void Start_Level_Editor();
// One pass of the editor: events, the brush under the mouse, every third
// pass the keys, then the fills, the border and the cells that changed.
void Level_Editor_Pass();
// Draws a tile into the editor's window at cell (x, y), 32 x 32, unscrolled.
void Pic2(int16_t tile, int16_t x, int16_t y);
// A random tile and code for the redraw's cell (x_S, y_S).
void Random_Fill();
extern int16_t a_S;  // 1 while the mouse button was down at this pass
// In the editor b_str is the brush, f_S counts the passes (1, 2, 0, ...),
// b_SA holds the painted tiles, a_SA what the window shows, c_SA the codes.
extern int16_t wahl_S;   // menu cursor: 0 editor, 1 built-in levels, 2 level file
extern int16_t menue_S;  // 0 nothing chosen yet, 1 editor entered, 2 a game started
