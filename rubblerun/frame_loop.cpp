// frame_loop.cpp -- one frame of the game: every rule once over the board, the
// exit and the level's end, the rule clocks, the idle blink, the player's key,
// the full redraw with its commit, the camera, the respawn and the amoeba's
// conversions. The frame has no pause of its own: while the player is active
// the key read's pump paces it, otherwise it runs as fast as it can.
#include "rubblerun/rubblerun.h"

namespace {

// Which rule a cell's current tile selects; the first matching row wins.
struct ScanRule {
  int16_t first;
  int16_t last;
  RuleProc rule;
};
// clang-format off
constexpr ScanRule kScanRules[] = {
    // first             last                    rule
    {TILE_BOULDER,       TILE_BOULDER,           Boulders},
    {TILE_MAGIC_DORMANT, TILE_MAGIC_DORMANT,     MagicWall},
    {TILE_DIAMOND,       TILE_DIAMOND_LAST,      Daimonds},
    {TILE_BUTTERFLY,     TILE_BUTTERFLY_LAST,    Butflies},
    {TILE_FIREFLY,       TILE_FIREFLY_LAST,      Firflies},
    {TILE_AMOEBA,        TILE_AMOEBA_LAST,       Amoeba},
    {TILE_MAGIC_ACTIVE,  TILE_MAGIC_ACTIVE_LAST, MagicWall},
    {TILE_EXPLOSION,     TILE_EXPLOSION_LAST,    Explosion},
};
// clang-format on

// The tiles the scan passes over without looking for a rule.
constexpr bool Is_Still(int tile) {
  return tile == TILE_SPACE || tile == TILE_DIRT || tile == TILE_STEEL || tile == TILE_WALL;
}

// The exit cell holds the open exit as the frame began and the player stands
// there. A level without an exit never ends.
bool Level_Done() {
  if (level_S < 1 || level_S > kLevelCount) return false;
  const BoardCell exit = Exit_Cell(level_S);
  return a_SA(exit.x, exit.y) == TILE_EXIT_OPEN && typ_x_S == exit.x && typ_y_S == exit.y;
}

}  // namespace

RuleProc Scan_Rule(int tile) {
  for (const ScanRule& row : kScanRules) {
    if (tile >= row.first && tile <= row.last) return row.rule;
  }
  return nullptr;
}

RuleProc Scan_Rule_At(int x, int y) {
  if (c_SA(x, y) == 1) return nullptr;
  const int16_t tile = a_SA(x, y);
  if (Is_Still(tile)) return nullptr;
  return Scan_Rule(tile);
}

// Claim and tile are read as the scan reaches each cell, so what an earlier
// rule wrote into c_SA, or straight into a_SA, decides whether a later cell
// acts. The loop counts in locals and hands each cell over.
void Rule_Scan() {
  for (int x = kScanLeft; x <= kBoardRight; ++x) {
    for (int y = kScanTop; y <= kBoardBottom; ++y) {
      const RuleProc rule = Scan_Rule_At(x, y);
      if (rule == nullptr) continue;
      x_S = static_cast<int16_t>(x);
      y_S = static_cast<int16_t>(y);
      rule();
    }
  }
  x_S = kBoardRight + 1;
  y_S = kBoardBottom + 1;
}

// A blink shows 506 once, 507, 508 and 509 twice each and 510 once, one step
// per half second, and ends on the next step; a draw of 5 on that step leaves
// 510 showing.
void Idle_Blink() {
  if (Meise_S <= 99 || !Is_Due(timerxl, waitl)) return;
  unr_S = static_cast<int16_t>(SysRnd(100));
  if (unr_S != 5 && urz > 0) b_SA(typ_x_S, typ_y_S) = TILE_PLAYER;
  if (unr_S == 5 && urz == 0) urz = 1.0f;
  if (urz > 0) {
    urz += 0.5f;
    if (urz > 5.0f) urz = 0;
  }
  if (urz > 0) b_SA(typ_x_S, typ_y_S) = static_cast<int16_t>(TILE_STEEL + urz);
}

// timerr is stamped only by a life loss, so the first frame of every level
// finds more than 4 s gone and restarts the level at once.
void Respawn_Check() {
  const double delay = 1.0 / static_cast<double>(waitr);
  if (Meise_S == 0 && timerxr > delay) {
    Meise_S = 1;
    Board_Again();
  }
  if (Meise_S >= 1 && Meise_S <= 99 && timerxr > delay) New_Meise();
}

// The count is this frame's scan: when both fire, the diamonds find no amoeba
// left and only mark the conversion done.
void Amoeba_Conversions() {
  if (amoebas_S > 199) Converttoboulders();
  if (amoebas_S > 0 && timerxn > waitn && catd_S == 0) Converttodaimonds();
  amoebas_S = 0;
}

FrameResult Run_Frame() {
  if (SysQuitRequested > 254) End_Program();
  Rule_Scan();
  if (Daimonds_S >= Diamond_Quota(level_S)) Make_Exit();
  if (Level_Done()) {
    Daimonds_S = 0;
    level_S = static_cast<int16_t>(level_S >= kLevelCount ? 1 : level_S + 1);
    return kFrameLevelDone;
  }

  // From here on every step sees this frame's elapsed times.
  Update_Ticks();
  Idle_Blink();
  if (lives_S < 1) End_Program();
  Keytest();
  Display_Pass();
  SysFlush();
  Follow_Camera();
  Respawn_Check();
  Amoeba_Conversions();
  return kFrameGoOn;
}
