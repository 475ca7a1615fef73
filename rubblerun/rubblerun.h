// rubblerun.h -- Rubblerun, whole: the cave board and its six layers, the tile
// codes, the counters the rules, the player and the frame loop share, the rule
// clocks, the built-in levels with their start and exit cells and quotas, the
// program flow and the frame loop, drawing and camera, and every cell rule.
// All of it is global state for the whole run; rules take no arguments and
// work on the scan cell (x_S, y_S) or the player cell (typ_x_S, typ_y_S).
#pragma once

#include <cstdint>

#include "platform/layer.h"
#include "platform/platform.h"
#include "rubblerun/level_table.h"

// ---------------------------------------------------------------------------
// The board: six parallel layers of 16-bit cells, indexed (x, y), declared
// x 0..90 and y 0..50 (platform/layer.h). A level fills x 0..39, y 0..21;
// column 40 and row 22, which the whole-board passes visit, stay 0.
// ---------------------------------------------------------------------------
extern Layer a_SA;  // current tile codes: the board as the frame began; the rules test it
extern Layer b_SA;  // next tile codes: what the rules write; drawn, then committed
extern Layer c_SA;  // claim flags: 1 once a rule or action wrote the cell this frame
extern Layer d_SA;  // the level as loaded: the restart's source
extern Layer m_SA;  // falling marks of boulders and diamonds; the firefly's heading
extern Layer n_SA;  // the butterfly's heading, 1..4

// The cells the whole-board passes visit (display, commit, restart, level
// copy) and the ones the rule scan visits.
constexpr int kBoardRight = 40;
constexpr int kBoardBottom = 22;
constexpr int kScanLeft = 1;
constexpr int kScanTop = 1;

// ---------------------------------------------------------------------------
// Tile codes. A tile code is also the number of the picture that shows it
// (space is a black box, the dormant magic wall shows picture 513). Animated
// tiles take consecutive codes, one per phase: first and last.
// ---------------------------------------------------------------------------
constexpr int16_t TILE_NONE = 0;  // outside the level: column 40, row 22
constexpr int16_t TILE_DIAMOND = 100;
constexpr int16_t TILE_DIAMOND_LAST = 107;
constexpr int16_t TILE_PLAYER_RIGHT = 200;  // walking right; the frame in raz_S
constexpr int16_t TILE_PLAYER_RIGHT_LAST = 207;
constexpr int16_t TILE_PLAYER_LEFT = 208;  // walking left; the frame in laz_S
constexpr int16_t TILE_PLAYER_LEFT_LAST = 215;
constexpr int16_t TILE_EXIT_OPEN = 260;
constexpr int16_t TILE_BUTTERFLY = 300;
constexpr int16_t TILE_BUTTERFLY_LAST = 307;
constexpr int16_t TILE_BOULDER = 500;
constexpr int16_t TILE_STEEL = 505;
constexpr int16_t TILE_PLAYER = 506;  // standing
constexpr int16_t TILE_PLAYER_BLINK = 507;
constexpr int16_t TILE_PLAYER_BLINK_LAST = 510;
constexpr int16_t TILE_DIRT = 511;
constexpr int16_t TILE_SPACE = 512;
constexpr int16_t TILE_WALL = 513;
constexpr int16_t TILE_MAGIC_ACTIVE = 520;
constexpr int16_t TILE_MAGIC_ACTIVE_LAST = 523;
constexpr int16_t TILE_FIREFLY = 524;
constexpr int16_t TILE_FIREFLY_LAST = 527;
constexpr int16_t TILE_EXPLOSION = 528;
constexpr int16_t TILE_EXPLOSION_LAST = 530;
constexpr int16_t TILE_AMOEBA = 531;
constexpr int16_t TILE_AMOEBA_LAST = 534;
constexpr int16_t TILE_MAGIC_DORMANT = 535;

// Picture numbers that never stand in the board.
constexpr int16_t PIC_TITLE = 250;

// The classes the rules test.
constexpr bool Is_Diamond(int t) {
  return t >= TILE_DIAMOND && t <= TILE_DIAMOND_LAST;
}
constexpr bool Is_Butterfly(int t) {
  return t >= TILE_BUTTERFLY && t <= TILE_BUTTERFLY_LAST;
}
constexpr bool Is_Firefly(int t) {
  return t >= TILE_FIREFLY && t <= TILE_FIREFLY_LAST;
}
constexpr bool Is_Amoeba(int t) {
  return t >= TILE_AMOEBA && t <= TILE_AMOEBA_LAST;
}
constexpr bool Is_Explosion(int t) {
  return t >= TILE_EXPLOSION && t <= TILE_EXPLOSION_LAST;
}
constexpr bool Is_Magic_Active(int t) {
  return t >= TILE_MAGIC_ACTIVE && t <= TILE_MAGIC_ACTIVE_LAST;
}
// Standing, blinking or walking: any of 506..510 and 200..215.
constexpr bool Is_Player(int t) {
  return (t >= TILE_PLAYER && t <= TILE_PLAYER_BLINK_LAST) ||
         (t >= TILE_PLAYER_RIGHT && t <= TILE_PLAYER_LEFT_LAST);
}

// ---------------------------------------------------------------------------
// Shared counters and positions (0 at program start).
// ---------------------------------------------------------------------------
extern int16_t level_S;             // the current level, 1..10
extern int16_t lives_S;             // lives left; the program ends below 1
extern int16_t Meise_S;             // 0 no player, 1..30 spawning, 100 active
extern int16_t Daimonds_S;          // diamonds collected in this attempt
extern int16_t typ_x_S, typ_y_S;    // the player cell
extern int16_t xstart_S, ystart_S;  // the level's start cell; 0 from a load until the spawn
extern int16_t x_S, y_S;            // the scan cell; loop variables of the whole-board passes
extern int16_t z_S;                 // the level code the loader read last
extern int16_t amoebas_S;           // amoeba cells met by this frame's scan
extern int16_t catd_S;              // 1 once the amoeba has turned into diamonds
extern int16_t lmd_S;               // last move: 1 left, 2 right, 3 up, 4 down, 0 none
extern int16_t raz_S, laz_S;        // walk frames right 200..207 and left 208..215
extern SysText a_str;               // the character Keytest read in this frame
extern int16_t keythresh_S;         // the key-repeat threshold found at start-up
extern int16_t unr_S;               // the idle blink's last draw, 1..100
extern float urz;                   // idle-blink phase: 0 none, else 1.0..5.0 in steps of 0.5
extern int16_t i_S, ii_S;           // scratch values of the rules
extern int16_t q1_S, q2_S;          // scratch column and row of board-wide loops

// ---------------------------------------------------------------------------
// Rule clocks. Each kind K has a rate waitK in steps per second (n holds a
// duration in seconds), a stamp timerK and the elapsed time timerxK. The
// rates are single precision as the game sets them; the clock and every stored
// time are double, so the fast rates keep their resolution however long the
// machine has been up.
// ---------------------------------------------------------------------------
extern float waita;
extern double timera, timerxa;  // amoeba animation
extern float waitb;
extern double timerb, timerxb;  // firefly animation
extern float waitc;
extern double timerc, timerxc;  // diamond animation
extern float waitd;
extern double timerd, timerxd;  // diamond fall and roll
extern float waite;
extern double timere, timerxe;  // boulder fall and roll
extern float waitf;
extern double timerf, timerxf;  // magic-wall animation
extern float waitg;
extern double timerg, timerxg;  // firefly movement
extern float waith;
extern double timerh, timerxh;  // explosion steps
extern float waiti;
extern double timeri, timerxi;  // amoeba growth
extern float waitj;
extern double timerj, timerxj;  // spawn sequence
extern float waitk;
extern double timerk, timerxk;  // step repeat of a held direction
extern float waitl;
extern double timerl, timerxl;  // idle blink
extern float waitm;
extern double timerm, timerxm;  // magic walls' awake time; stamped also by a wake
extern float waitn;
extern double timern, timerxn;  // amoeba stall (a duration); stamped by growth and level start
extern float waito;
extern double timero, timerxo;  // butterfly animation
extern float waitp;
extern double timerp, timerxp;  // butterfly movement
extern float waitr;
extern double timerr, timerxr;  // respawn delay; stamped by a life loss

// The game clock: seconds from the system's microsecond counter. Every use
// reads it afresh.
double MyGetTime();
// A rate's step is due when its elapsed time is at least one period (the
// quotient in double precision from the rate as stored).
inline bool Is_Due(double elapsed, float wait) {
  return elapsed >= 1.0 / static_cast<double>(wait);
}
// The tick pass, once per frame after the rule scan: every kind's elapsed
// time, and a fresh stamp for each kind whose period has been exceeded (the
// amoeba stall n and the respawn delay r only get their elapsed times).
void Update_Ticks();

// ---------------------------------------------------------------------------
// Levels
// ---------------------------------------------------------------------------
// Makes the built-in table the platform's records.
void Install_Level_Table();
// Loads level level_S from the records into b_SA, m_SA, c_SA (and n_SA under
// butterflies); clears Meise_S, xstart_S, ystart_S and amoebas_S. Leaves a_SA
// alone.
void Load_Data_Level();

// A board cell; (0, 0) stands for none.
struct BoardCell {
  int16_t x;
  int16_t y;
};
// The per-level constants. A level outside 1..10 has none: (0, 0) for the
// cells and a quota no count reaches.
BoardCell Start_Cell(int level);
BoardCell Exit_Cell(int level);
int Diamond_Quota(int level);
constexpr int kNoQuota = 32768;

// ---------------------------------------------------------------------------
// Program flow
// ---------------------------------------------------------------------------
// The whole program: start-up, the title, then the levels until the end.
[[noreturn]] void Run_Program();
// The platform, the game window 1 "Rubblerun" at a fixed 672 x 416, one pump.
void Start_Up();
// Rates, walk frames, lives, level 1, the amoeba stall clock, the level
// records, and the key-repeat threshold saved and set to 8 ticks.
void Start_Game();
// The title picture until a key is typed; then the window black and every
// drawing clipped to the play area.
void Show_Title_Screen();
// After every level load: keeps the level for restarts and restarts the
// amoeba stall clock.
void Start_Level();
// Loads level_S and runs its frames, level after level, until the program ends.
[[noreturn]] void Play_Levels();
// Puts the key-repeat threshold back and ends the program with status 0.
[[noreturn]] void End_Program();

// ---------------------------------------------------------------------------
// The frame loop
// ---------------------------------------------------------------------------
enum FrameResult {
  kFrameGoOn,       // the next frame follows
  kFrameLevelDone,  // the player stood on the open exit: level_S is the next level
};
// One frame: quit test, rule scan, exit, level done, tick pass, idle blink,
// lives test, keys, display with commit and flush, camera, respawn, amoeba
// conversions.
FrameResult Run_Frame();

// Steps of a frame that others rely on by name.
void Rule_Scan();
void Idle_Blink();
void Respawn_Check();
void Amoeba_Conversions();

// The rule a tile selects, or nullptr for none.
using RuleProc = void (*)();
RuleProc Scan_Rule(int tile);
// The rule the scan calls for cell (x, y) as it stands now: none for a
// claimed cell, space, dirt, steel and wall, else the rule of its a_SA tile.
RuleProc Scan_Rule_At(int x, int y);

// ---------------------------------------------------------------------------
// Drawing and camera. Window pixels of the 672 x 416 game window; the play
// area is (32, 32, 640, 384) and the 32-pixel frame round it stays black.
// ---------------------------------------------------------------------------
constexpr int kWindowWidth = 672;
constexpr int kWindowHeight = 416;
constexpr SysRect kPlayArea{32, 32, 640, 384};

// Draws tile at board cell (x, y) through the camera, at once.
void Pic(int16_t tile, int16_t x, int16_t y);
// Clears the play area, draws every cell of b_SA over x 0..40, y 0..22 and
// commits each after drawing it.
void Display_Pass();
// The commit of the cell (x_S, y_S): a_SA := b_SA, claim cleared.
void Commit_Board();
// Moves the camera a tenth of the recent distances toward the player.
void Follow_Camera();

// The camera, single precision: position in board pixels (never reset), the
// last three distances to the player (entry 0 the newest), their averages,
// and the screen position of column 0 and row 0 that Pic works out.
extern float h1, h2;
extern float dx[4], dy[4];
extern float xdif, ydif;
extern float h3, h4;

// ---------------------------------------------------------------------------
// Cell rules. The frame loop names the cell in x_S, y_S and calls the rule of
// its tile code.
// ---------------------------------------------------------------------------
void Boulders();
void Daimonds();
void MagicWall();
void Amoeba();
void Butflies();
void Firflies();
void Explosion();

// Board-wide steps.
void Activate_Magic_Walls();  // a falling boulder lands on a dormant wall
void Converttoboulders();     // the frame loop: more than 199 amoeba cells
void Converttodaimonds();     // the frame loop: 180 s without growth

// Blasts around the scan cell.
void Explode();
void Explode2();
void Explode3();
void Explode5();
void Explode6();

// The player: one typed key per frame while active, and the action it asks.
void Keytest();
void Move_Left();
void Move_Right();
void Move_Up();
void Move_Down();
void Dig_Left();
void Dig_Right();
void Dig_Up();
void Dig_Down();

// The level restored from its loaded copy, the spawn sequence and the exit.
void Board_Again();
void New_Meise();
void Make_Exit();
