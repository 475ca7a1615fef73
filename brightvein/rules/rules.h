// rules.h -- Brightvein's world: the cave board and its seven layers, the tile
// codes, the counters and positions the rules share with the shell, the rule
// clocks, and every cell rule the frame loop dispatches. All of it is global
// state for the whole run; rules take no arguments and work on the scan cell
// (x_S, y_S) or the player cell (typ_x_S, typ_y_S).
#pragma once

#include <cstdint>
#include <source_location>

#include "platform/layer.h"
#include "platform/platform.h"

// ---------------------------------------------------------------------------
// The board: parallel layers of 16-bit cells, indexed (x, y), declared x 0..90
// and y 0..50 (platform/layer.h). A level fills x 0..39, y 0..21; the rest
// stays 0.
// ---------------------------------------------------------------------------
extern Layer a_SA;  // current tile codes: what the rules test
extern Layer b_SA;  // next tile codes: what the rules write, drawn, then committed
extern Layer c_SA;  // claim flags: 1 once a cell's next tile was written this frame
extern Layer d_SA;  // the level as loaded: the restart's source
extern Layer e_SA;  // effect state (landing squash, pulse direction, sparkle phase)
extern Layer m_SA;  // falling marks, firefly heading, amoeba inset, wobble, pulse
extern Layer n_SA;  // butterfly heading; 150 on an explosion that must not spread

// The interior: the cells the rule scan visits and the commit copies.
constexpr int kInteriorLeft = 1;
constexpr int kInteriorRight = 38;
constexpr int kInteriorTop = 1;
constexpr int kInteriorBottom = 20;

// ---------------------------------------------------------------------------
// Tile codes. A tile code is also the number of the picture that shows it
// (except space, drawn with 8005, and the dormant magic wall, drawn as 513).
// Animated tiles take consecutive codes, one per phase: first and last.
// ---------------------------------------------------------------------------
constexpr int16_t TILE_DIAMOND = 100;
constexpr int16_t TILE_DIAMOND_LAST = 107;
constexpr int16_t TILE_BUBBLE = 150;
constexpr int16_t TILE_PLAYER_RIGHT = 200;
constexpr int16_t TILE_PLAYER_RIGHT_LAST = 207;
constexpr int16_t TILE_PLAYER_LEFT = 208;
constexpr int16_t TILE_PLAYER_LEFT_LAST = 215;
constexpr int16_t TILE_PLAYER_DOWN = 216;
constexpr int16_t TILE_PLAYER_DOWN_LAST = 217;
constexpr int16_t TILE_PLAYER_UP = 218;
constexpr int16_t TILE_PLAYER_UP_LAST = 219;
constexpr int16_t TILE_EXIT_OPEN = 260;
constexpr int16_t TILE_BUTTERFLY = 300;  // phases 300, 302, 304, 306
constexpr int16_t TILE_BUTTERFLY_LAST = 307;
constexpr int16_t TILE_BOULDER = 500;
constexpr int16_t TILE_STEEL = 505;
constexpr int16_t TILE_PLAYER = 506;
constexpr int16_t TILE_PLAYER_BLINK = 507;
constexpr int16_t TILE_PLAYER_BLINK_LAST = 510;
constexpr int16_t TILE_DIRT = 511;
constexpr int16_t TILE_SPACE = 512;
constexpr int16_t TILE_WALL = 513;
constexpr int16_t TILE_MAGIC_ACTIVE = 520;
constexpr int16_t TILE_MAGIC_ACTIVE_LAST = 523;
constexpr int16_t TILE_MAGIC_DORMANT = 535;
constexpr int16_t TILE_AMOEBA = 570;
constexpr int16_t TILE_AMOEBA_LAST = 577;
constexpr int16_t TILE_FIREFLY = 724;
constexpr int16_t TILE_FIREFLY_LAST = 731;
constexpr int16_t TILE_BLOCK1 = 4000;
constexpr int16_t TILE_BLOCK2 = 4001;
constexpr int16_t TILE_BLOCK3 = 4002;
constexpr int16_t TILE_BLOCK4 = 4003;
constexpr int16_t TILE_FOLLOWER = 5010;
constexpr int16_t TILE_FOLLOWER_LAST = 5017;
constexpr int16_t TILE_BLASTWALL = 7010;
constexpr int16_t TILE_EXPLOSION = 8100;
constexpr int16_t TILE_EXPLOSION_LAST = 8107;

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
constexpr bool Is_Follower(int t) {
  return t >= TILE_FOLLOWER && t <= TILE_FOLLOWER_LAST;
}
constexpr bool Is_Explosion(int t) {
  return t >= TILE_EXPLOSION && t <= TILE_EXPLOSION_LAST;
}
constexpr bool Is_Magic_Wall(int t) {
  return (t >= TILE_MAGIC_ACTIVE && t <= TILE_MAGIC_ACTIVE_LAST) || t == TILE_MAGIC_DORMANT;
}
// Standing or blinking.
constexpr bool Is_Player_Standing(int t) {
  return t >= TILE_PLAYER && t <= TILE_PLAYER_BLINK_LAST;
}
constexpr bool Is_Player_Walking(int t) {
  return t >= TILE_PLAYER_RIGHT && t <= TILE_PLAYER_UP_LAST;
}
constexpr bool Is_Player(int t) {
  return Is_Player_Standing(t) || Is_Player_Walking(t);
}

// ---------------------------------------------------------------------------
// Shared counters and positions (0 at program start).
// ---------------------------------------------------------------------------
extern int16_t x_S, y_S;            // the scan cell; written only by the shell
extern int16_t typ_x_S, typ_y_S;    // the player cell
extern int16_t xstart_S, ystart_S;  // the level's start cell
extern int16_t xziel_S, yziel_S;    // the level's exit cell
extern int16_t Meise_S;             // 0 no player, 1..30 spawning, 100 active
extern int16_t lives_S;
extern int16_t Daimonds_S;  // diamonds collected in this attempt
extern int16_t exxit_S;     // 1 once the exit is open; cleared only by finishing a level
extern int16_t level_S;     // 1..13 built-in, 0 the level file
extern int16_t rd_S;        // diamond cells counted by the last load
extern int16_t mwall_S;     // 1 while the magic walls are active
extern int16_t catd_S;      // 1 once the amoeba has turned into diamonds
extern int16_t growable_S;  // set during the scan when an amoeba cell can grow
extern int16_t amoebas_S;   // amoeba cells dispatched by this frame's scan
extern int16_t raz_S, laz_S, uaz_S, daz_S;  // walk frames right, left, up, down
extern int16_t lmd_S;                       // last move: 1 left, 2 right, 3 up, 4 down
extern int16_t i_S, ii_S;                   // scratch rolls and indices
extern int16_t q1_S, q2_S;                  // scratch column and row of board-wide loops

// ---------------------------------------------------------------------------
// Rule clocks. Each kind K has a rate (or duration) waitK_D, a stamp timerK_D
// and an elapsed time timerxK_D; the two-letter kinds are spelled waiKK_D,
// timeKK_D, timexKK_D. A rate gate is due when timerxK_D >= 1 / waitK_D.
// ---------------------------------------------------------------------------
extern double waita_D, timera_D, timerxa_D;  // amoeba animation
extern double waitb_D, timerb_D, timerxb_D;  // firefly animation
extern double waitc_D, timerc_D, timerxc_D;  // diamond animation
extern double waitd_D, timerd_D, timerxd_D;  // diamond fall and roll
extern double waite_D, timere_D, timerxe_D;  // boulder fall and roll
extern double waitf_D, timerf_D, timerxf_D;  // magic-wall animation
extern double waitg_D, timerg_D, timerxg_D;  // firefly movement
extern double waith_D, timerh_D, timerxh_D;  // explosion steps
extern double waiti_D, timeri_D, timerxi_D;  // amoeba growth wait (live gate)
extern double waitj_D, timerj_D, timerxj_D;  // spawn sequence
extern double waitk_D, timerk_D, timerxk_D;  // step repeat of a held direction
extern double waitl_D, timerl_D, timerxl_D;  // idle blink roll
extern double waitm_D, timerm_D, timerxm_D;  // magic walls' active time (duration)
extern double waitn_D, timern_D, timerxn_D;  // amoeba stall (duration)
extern double waito_D, timero_D, timerxo_D;  // butterfly animation
extern double waitp_D, timerp_D, timerxp_D;  // butterfly movement
extern double waitq_D, timerq_D, timerxq_D;  // sparkle phase
extern double waitr_D, timerr_D, timerxr_D;  // respawn delay; stamped by a life loss
extern double waits_D, timers_D, timerxs_D;  // sparkle start
extern double waitu_D, timeru_D, timerxu_D;  // bubble wobble
extern double waitv_D, timerv_D, timerxv_D;  // bubble burst and movement
extern double waitw_D, timerw_D, timerxw_D;  // walk frames (live gate)
extern double waity_D, timery_D, timerxy_D;  // responsiveness poll (duration)
extern double waitz_D, timerz_D, timerxz_D;  // display rate (live gate)
extern double waiaa_D, timeaa_D, timexaa_D;  // follower animation
extern double waibb_D, timebb_D, timexbb_D;  // follower movement
extern double waiee_D, timeee_D, timexee_D;  // display-rate settle time
extern double waiff_D, timeff_D, timexff_D;  // display-rate window
extern double waigg_D, timegg_D, timexgg_D;  // idle blink frame time (live gate)

// The clock in seconds from the system's microsecond counter. Every use reads
// it afresh; nothing keeps one reading for a frame.
double MyGetTime();
// Every elapsed time of a rate or duration gate, each from its own reading.
void Update_Ticks();

// ---------------------------------------------------------------------------
// Cell rules. The frame loop names the cell in x_S, y_S and calls the rule of
// its tile code.
// ---------------------------------------------------------------------------
void Boulders();
void Daimonds();
void MagicWall();
void Amoeba();
void Explosion();
void Butflies();
void Firflies();
void Follower();
void Bubbles();

// Board-wide steps.
void Activate_Magic_Walls();    // a falling object lands on a dormant wall
void Deactivate_Magic_Walls();  // the frame loop, 20 s after the activation
void Examine_Amoeba();          // for Amoeba's cell: can it still grow?
void Converttoboulders();       // the frame loop, more than 199 amoeba cells
void Converttodaimonds();       // the frame loop, 30 s without growth

// Blasts around the scan cell.
void Explode();
void Explode2();
void Explode3();
void Explode5();
void Explode6();

// The player's actions on the player cell, called by Keytest.
void Move_Left();
void Move_Right();
void Move_Up();
void Move_Down();
void Dig_Left();
void Dig_Right();
void Dig_Up();
void Dig_Down();

// Spawn sequence step and exit opening, called by the frame loop.
void New_Meise();
void Make_Exit();

// ---------------------------------------------------------------------------
// The rules' only calls into the shell.
// ---------------------------------------------------------------------------
// Draws the tile in board cell (x, y) at once, through the camera.
void Pic(int16_t tile, int16_t x, int16_t y);
// Ends the program with status 0.
[[noreturn]] void Quit();
