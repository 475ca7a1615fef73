// frame_loop.cpp -- one pass of the game loop: every rule once over the
// board, the rule clocks, the player's input, drawing at the display rate,
// the commit of the next board, camera, respawn and the ways out of a level.
#include "brightvein/shell/shell.h"

double timedd_D;
double zeit_D;
double zeit2_D;
int16_t first_painted_S;
SysText a_str;
SysText b_str;
int16_t abort_S;
int16_t unr_S;
int16_t urz_S;

namespace {

// Which rule a cell's current tile selects; the first matching row wins.
struct ScanRule {
  int16_t first;
  int16_t last;
  RuleProc rule;
  bool counts_amoeba;  // the conversion into boulders needs the number of amoeba cells
};
// clang-format off
constexpr ScanRule kScanRules[] = {
    // first             last                    rule       counts amoeba
    {TILE_BOULDER,       TILE_BOULDER,           Boulders,  false},
    {TILE_MAGIC_DORMANT, TILE_MAGIC_DORMANT,     MagicWall, false},
    {TILE_EXPLOSION,     TILE_EXPLOSION_LAST,    Explosion, false},
    {TILE_DIAMOND,       TILE_DIAMOND_LAST,      Daimonds,  false},
    {TILE_BUTTERFLY,     TILE_BUTTERFLY_LAST,    Butflies,  false},
    {TILE_FIREFLY,       TILE_FIREFLY_LAST,      Firflies,  false},
    {TILE_AMOEBA,        TILE_AMOEBA_LAST,       Amoeba,    true},
    {TILE_MAGIC_ACTIVE,  TILE_MAGIC_ACTIVE_LAST, MagicWall, false},
    {TILE_BUBBLE,        TILE_BUBBLE,            Bubbles,   false},
    {TILE_FOLLOWER,      TILE_FOLLOWER_LAST,     Follower,  false},
};
// clang-format on
constexpr int kScanRuleCount = static_cast<int>(sizeof kScanRules / sizeof kScanRules[0]);

// The same table by tile code (row + 1, 0 for no rule), so a cell costs one
// lookup instead of a walk down the rows.
constexpr int kScanCodes = TILE_EXPLOSION_LAST + 1;
struct ScanIndex {
  uint8_t row[kScanCodes];
};
constexpr ScanIndex Build_Scan_Index() {
  ScanIndex index{};
  for (int code = 0; code < kScanCodes; ++code) {
    for (int r = 0; r < kScanRuleCount; ++r) {
      if (code >= kScanRules[r].first && code <= kScanRules[r].last) {
        index.row[code] = static_cast<uint8_t>(r + 1);
        break;
      }
    }
  }
  return index;
}
constexpr ScanIndex kScanIndex = Build_Scan_Index();

const ScanRule* Scan_Row(int tile) {
  if (tile < 0 || tile >= kScanCodes) return nullptr;
  const int row = kScanIndex.row[tile];
  return row == 0 ? nullptr : &kScanRules[row - 1];
}

// The conversions look at this pass's scan but at the previous pass's
// elapsed stall time: Update_Ticks has not run yet.
void Amoeba_Conversions() {
  if (amoebas_S > 199) Converttoboulders();
  if (timerxn_D > waitn_D && catd_S == 0 && growable_S == 0) {
    Converttodaimonds();
    catd_S = 1;
  }
}

void Status_Text() {
  i_S = static_cast<int16_t>(Diamond_Quota(level_S) - Daimonds_S);
  a_str = SysStr(i_S);
  if (i_S < 0) a_str = " 0";
}

// Positions and exxit_S only: a player who died on the open exit, or who
// stands there after a restart, still finishes the level. The last built-in
// level goes on with the first, as the level file does.
bool Level_Done() {
  if (exxit_S != 1 || typ_x_S != xziel_S || typ_y_S != yziel_S) return false;
  exxit_S = 0;
  ++level_S;
  if (level_S > kLevelCount) level_S = 1;
  Daimonds_S = 0;
  return true;
}

}  // namespace

// Asked in every pass, so it holds again in every pass while the counts are
// equal; a diamond beyond the quota ends it, and an exit already open stays.
bool Quota_Reached() {
  return Daimonds_S != 0 && Daimonds_S == Diamond_Quota(level_S);
}

RuleProc Scan_Rule(int tile) {
  const ScanRule* row = Scan_Row(tile);
  return row == nullptr ? nullptr : row->rule;
}

// The tile is read as each cell is reached, so what a blast earlier in the
// scan wrote into a_SA decides the later cells' rules. The rules only read
// the scan cell, so the loop counts in locals and hands each cell over.
void Rule_Scan() {
  amoebas_S = 0;
  growable_S = 0;
  for (int x = kInteriorLeft; x <= kInteriorRight; ++x) {
    for (int y = kInteriorTop; y <= kInteriorBottom; ++y) {
      const ScanRule* row = Scan_Row(a_SA(x, y));
      if (row == nullptr) continue;
      x_S = static_cast<int16_t>(x);
      y_S = static_cast<int16_t>(y);
      row->rule();
      if (row->counts_amoeba) ++amoebas_S;
    }
    Refresh();
  }
  // Where a counting loop leaves them: the conversions after the scan find
  // the scan cell here.
  x_S = kInteriorRight + 1;
  y_S = kInteriorBottom + 1;
}

void Idle_Blink() {
  if (Meise_S <= 99 || timerxl_D < 1 / waitl_D) return;
  timerl_D = MyGetTime();
  unr_S = static_cast<int16_t>(SysRnd(25));
  if (urz_S > 0 && unr_S != 5) b_SA(typ_x_S, typ_y_S) = TILE_PLAYER;
  if (urz_S == 0 && unr_S == 5) {
    urz_S = 1;
    timegg_D = MyGetTime();
  }
  if (MyGetTime() - timegg_D > waigg_D && urz_S > 0) {
    ++urz_S;
    timegg_D = MyGetTime();
  }
  if (urz_S > 5) {
    urz_S = 0;
    unr_S = 0;
  }
  if (urz_S > 0) b_SA(typ_x_S, typ_y_S) = static_cast<int16_t>(TILE_STEEL + urz_S);
}

void Commit_Board() {
  for (int y = kInteriorTop; y <= kInteriorBottom; ++y) {
    for (int x = kInteriorLeft; x <= kInteriorRight; ++x) {
      a_SA(x, y) = b_SA(x, y);
      c_SA(x, y) = 0;
    }
  }
}

// A stamp of 0 makes the elapsed time the machine's uptime, so the first
// level of a run restores and spawns in its first pass.
void Respawn_Check() {
  if (Meise_S == 0 && timerxr_D > 1 / waitr_D) {
    Meise_S = 1;
    Board_Again();
  }
  if (Meise_S >= 1 && Meise_S <= 99 && timerxr_D > 1 / waitr_D) New_Meise();
}

void KillSpinningCursor() {
  static_cast<void>(SysEventAvail());
}

FrameResult Run_Frame() {
  timedd_D = MyGetTime();
  zeit2_D = (MyGetTime() - zeit_D) / 0.000114000024;
  zeit_D = MyGetTime();
  if (SysQuitRequested == 255) Quit();

  Rule_Scan();
  Amoeba_Conversions();
  if (Quota_Reached()) Make_Exit();
  Status_Text();
  if (Level_Done()) return kFrameLevelDone;

  // From here on every step sees this pass's elapsed times.
  Update_Ticks();
  if (timerxm_D > waitm_D && mwall_S == 1) Deactivate_Magic_Walls();
  Idle_Blink();
  if (lives_S < 1) Quit();
  Keytest();
  if (timerxy_D >= waity_D) {
    timery_D = MyGetTime();
    KillSpinningCursor();
  }
  // At a display rate of 0 the interval is infinite and nothing is drawn.
  if (MyGetTime() - timerz_D >= 1 / waitz_D) Display_Pass();
  Refresh();
  Commit_Board();
  Follow_Camera();
  Respawn_Check();

  if (b_str == "abbruch") {
    b_str = "";
    SysDelay(10);
    return kFrameToMenu;
  }
  if (abort_S == 1) {
    abort_S = 0;
    return kFrameLevelKey;
  }
  // During play, events are handled only while the mouse button is held.
  if (SysButton()) SysHandleEvents();
  Adapt_Frame_Rate();
  Clip(32, 32, 640, 384);
  Refresh();
  return kFrameGoOn;
}
