// brightvein_driver.cpp -- Brightvein for the replay tools, built into its
// own module: every global of its rules and shell, a level started as a game
// of built-in levels starts it, one pass through the real Run_Frame with the
// keys of the pass held, and the soak that runs the whole program.
#include <chrono>
#include <iterator>
#include <random>

#include "brightvein/shell/shell.h"
#include "tools/replay/driver.h"

namespace replay {

namespace {

constexpr size_t kLayerKept = kLayerColumnsKept * (Layer::kMaxY + 1) * sizeof(int16_t);
static_assert(kLayerKept <= sizeof(Layer));

#define DIG_GLOBAL(name)                       \
  Global {                                     \
#name, &(name), sizeof(name), sizeof(name) \
  }
#define DIG_LAYER(name)                       \
  Global {                                    \
#name, &(name), sizeof(Layer), kLayerKept \
  }

// Every global of the rules and the shell but the picture caches, which
// hold only rendered pictures. A global added to the game belongs here; the
// globals test finds any that is missing.
const std::vector<Global>& Brightvein_Globals() {
  static const std::vector<Global> globals = {
      // rules: board.cpp
      DIG_LAYER(a_SA),
      DIG_LAYER(b_SA),
      DIG_LAYER(c_SA),
      DIG_LAYER(d_SA),
      DIG_LAYER(e_SA),
      DIG_LAYER(m_SA),
      DIG_LAYER(n_SA),
      DIG_GLOBAL(x_S),
      DIG_GLOBAL(y_S),
      DIG_GLOBAL(typ_x_S),
      DIG_GLOBAL(typ_y_S),
      DIG_GLOBAL(xstart_S),
      DIG_GLOBAL(ystart_S),
      DIG_GLOBAL(xziel_S),
      DIG_GLOBAL(yziel_S),
      DIG_GLOBAL(Meise_S),
      DIG_GLOBAL(lives_S),
      DIG_GLOBAL(Daimonds_S),
      DIG_GLOBAL(exxit_S),
      DIG_GLOBAL(level_S),
      DIG_GLOBAL(rd_S),
      DIG_GLOBAL(mwall_S),
      DIG_GLOBAL(catd_S),
      DIG_GLOBAL(growable_S),
      DIG_GLOBAL(amoebas_S),
      DIG_GLOBAL(raz_S),
      DIG_GLOBAL(laz_S),
      DIG_GLOBAL(uaz_S),
      DIG_GLOBAL(daz_S),
      DIG_GLOBAL(lmd_S),
      DIG_GLOBAL(i_S),
      DIG_GLOBAL(ii_S),
      DIG_GLOBAL(q1_S),
      DIG_GLOBAL(q2_S),
      DIG_GLOBAL(waita_D),
      DIG_GLOBAL(timera_D),
      DIG_GLOBAL(timerxa_D),
      DIG_GLOBAL(waitb_D),
      DIG_GLOBAL(timerb_D),
      DIG_GLOBAL(timerxb_D),
      DIG_GLOBAL(waitc_D),
      DIG_GLOBAL(timerc_D),
      DIG_GLOBAL(timerxc_D),
      DIG_GLOBAL(waitd_D),
      DIG_GLOBAL(timerd_D),
      DIG_GLOBAL(timerxd_D),
      DIG_GLOBAL(waite_D),
      DIG_GLOBAL(timere_D),
      DIG_GLOBAL(timerxe_D),
      DIG_GLOBAL(waitf_D),
      DIG_GLOBAL(timerf_D),
      DIG_GLOBAL(timerxf_D),
      DIG_GLOBAL(waitg_D),
      DIG_GLOBAL(timerg_D),
      DIG_GLOBAL(timerxg_D),
      DIG_GLOBAL(waith_D),
      DIG_GLOBAL(timerh_D),
      DIG_GLOBAL(timerxh_D),
      DIG_GLOBAL(waiti_D),
      DIG_GLOBAL(timeri_D),
      DIG_GLOBAL(timerxi_D),
      DIG_GLOBAL(waitj_D),
      DIG_GLOBAL(timerj_D),
      DIG_GLOBAL(timerxj_D),
      DIG_GLOBAL(waitk_D),
      DIG_GLOBAL(timerk_D),
      DIG_GLOBAL(timerxk_D),
      DIG_GLOBAL(waitl_D),
      DIG_GLOBAL(timerl_D),
      DIG_GLOBAL(timerxl_D),
      DIG_GLOBAL(waitm_D),
      DIG_GLOBAL(timerm_D),
      DIG_GLOBAL(timerxm_D),
      DIG_GLOBAL(waitn_D),
      DIG_GLOBAL(timern_D),
      DIG_GLOBAL(timerxn_D),
      DIG_GLOBAL(waito_D),
      DIG_GLOBAL(timero_D),
      DIG_GLOBAL(timerxo_D),
      DIG_GLOBAL(waitp_D),
      DIG_GLOBAL(timerp_D),
      DIG_GLOBAL(timerxp_D),
      DIG_GLOBAL(waitq_D),
      DIG_GLOBAL(timerq_D),
      DIG_GLOBAL(timerxq_D),
      DIG_GLOBAL(waitr_D),
      DIG_GLOBAL(timerr_D),
      DIG_GLOBAL(timerxr_D),
      DIG_GLOBAL(waits_D),
      DIG_GLOBAL(timers_D),
      DIG_GLOBAL(timerxs_D),
      DIG_GLOBAL(waitu_D),
      DIG_GLOBAL(timeru_D),
      DIG_GLOBAL(timerxu_D),
      DIG_GLOBAL(waitv_D),
      DIG_GLOBAL(timerv_D),
      DIG_GLOBAL(timerxv_D),
      DIG_GLOBAL(waitw_D),
      DIG_GLOBAL(timerw_D),
      DIG_GLOBAL(timerxw_D),
      DIG_GLOBAL(waity_D),
      DIG_GLOBAL(timery_D),
      DIG_GLOBAL(timerxy_D),
      DIG_GLOBAL(waitz_D),
      DIG_GLOBAL(timerz_D),
      DIG_GLOBAL(timerxz_D),
      DIG_GLOBAL(waiaa_D),
      DIG_GLOBAL(timeaa_D),
      DIG_GLOBAL(timexaa_D),
      DIG_GLOBAL(waibb_D),
      DIG_GLOBAL(timebb_D),
      DIG_GLOBAL(timexbb_D),
      DIG_GLOBAL(waiee_D),
      DIG_GLOBAL(timeee_D),
      DIG_GLOBAL(timexee_D),
      DIG_GLOBAL(waiff_D),
      DIG_GLOBAL(timeff_D),
      DIG_GLOBAL(timexff_D),
      DIG_GLOBAL(waigg_D),
      DIG_GLOBAL(timegg_D),
      DIG_GLOBAL(timexgg_D),
      // shell: frame_loop.cpp
      DIG_GLOBAL(timedd_D),
      DIG_GLOBAL(zeit_D),
      DIG_GLOBAL(zeit2_D),
      DIG_GLOBAL(first_painted_S),
      DIG_GLOBAL(a_str),
      DIG_GLOBAL(b_str),
      DIG_GLOBAL(abort_S),
      DIG_GLOBAL(unr_S),
      DIG_GLOBAL(urz_S),
      // shell: levels, level file, editor, keyboard, menu
      DIG_GLOBAL(z_S),
      DIG_GLOBAL(d_str),
      DIG_GLOBAL(a_S),
      DIG_GLOBAL(pause_mode_S),
      DIG_GLOBAL(joker_S),
      DIG_GLOBAL(wahl_S),
      DIG_GLOBAL(menue_S),
      // shell: drawing.cpp, display.cpp
      DIG_GLOBAL(xmz_D),
      DIG_GLOBAL(ymz_D),
      DIG_GLOBAL(xm2_D),
      DIG_GLOBAL(ym2_D),
      DIG_GLOBAL(emz_D),
      DIG_GLOBAL(emz2_D),
      DIG_GLOBAL(emz3_D),
      DIG_GLOBAL(emz4_D),
      DIG_GLOBAL(emz5_D),
      DIG_GLOBAL(dirt_S),
      DIG_GLOBAL(dirt_SA),
      DIG_GLOBAL(d_S),
      DIG_GLOBAL(mitte_S),
      // shell: camera.cpp
      DIG_GLOBAL(h1_D),
      DIG_GLOBAL(h2_D),
      DIG_GLOBAL(cx_D),
      DIG_GLOBAL(cy_D),
      DIG_GLOBAL(dx_DA),
      DIG_GLOBAL(dy_DA),
      DIG_GLOBAL(xdif_DA),
      DIG_GLOBAL(ydif_DA),
      DIG_GLOBAL(xdif_D),
      DIG_GLOBAL(ydif_D),
      DIG_GLOBAL(aa1_D),
      DIG_GLOBAL(aa2_D),
      DIG_GLOBAL(f_S),
      DIG_GLOBAL(extrafive_S),
  };
  return globals;
}

#undef DIG_GLOBAL
#undef DIG_LAYER

// The keys of a replay's input bits.
struct HeldKey {
  Input bit;
  int key;
};
constexpr HeldKey kHeldKeys[] = {
    // bit                    key
    {kKeyBitLeft, kKeyLeft},
    {kKeyBitRight, kKeyRight},
    {kKeyBitUp, kKeyUp},
    {kKeyBitDown, kKeyDown},
    {kKeyBitControl, kKeyLeftControl},
    {kKeyBitShift, kKeyLeftShift},
    {kKeyBitPause, kKeyP},
    {kKeyBitRestart, kKeyR},
    {kKeyBitNextLevel, kKeyRightBracket},
    {kKeyBitPreviousLevel, kKeySlash},
    {kKeyBitJoker, kKeyJ},
    {kKeyBitEsc, kKeyEsc},
    {kKeyBitRate, kKeyF},
};

Input Arrow_Bit(Dir d) {
  switch (d) {
    case Dir::kLeft:
      return kKeyBitLeft;
    case Dir::kRight:
      return kKeyBitRight;
    case Dir::kUp:
      return kKeyBitUp;
    case Dir::kDown:
      return kKeyBitDown;
  }
  return kNoInput;
}

// Typed to leave the title and to choose the built-in levels in the menu.
constexpr char kIntoAGame[] = " \x1f\r";
// More calls of the hook than any pass makes without a new pass: the title
// or the menu is waiting for keys.
constexpr int kWaitingCalls = 100;
struct Stop {};

// The whole program under random keys. The hook sees every pass (the held
// mouse button makes each pass pump once) and picks its keys; now and then
// R, the level keys, J, F, the freeze, the pause, and Esc to the menu and
// from there into a new game.
struct Soaker {
  uint64_t budget = 0;
  uint64_t passes = 0;
  uint64_t level_passes[kLevelCount + 1] = {};
  std::mt19937_64 random;
  double last_pass_clock = -1;
  int calls_without_pass = 0;
  int hold_left = 0;
  uint64_t level_key_tries = 0;

  uint64_t Share() const { return budget / kLevelCount + 4; }
  int Roll(int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); }

  void Hold(std::initializer_list<int> keys, int passes_held) {
    SysHeadlessReleaseAllKeys();
    for (int k : keys) SysHeadlessSetKey(k, true);
    hold_left = passes_held;
  }

  // Back to the menu, and from there into a new game.
  void Esc() {
    Hold({kKeyEsc}, 0);
    SysHeadlessType(kIntoAGame + 1);
  }

  void On_Pass() {
    if (++passes > budget) throw Stop{};
    const bool known_level = level_S >= 0 && level_S <= kLevelCount;
    if (known_level) ++level_passes[level_S];
    // Every level gets its share: when this one is well ahead of the level
    // played least, on toward that one.
    if (known_level && level_S >= 1) {
      int least = 1;
      for (int l = 2; l <= kLevelCount; ++l) {
        if (level_passes[l] < level_passes[least]) least = l;
      }
      // A frozen game, or one whose player is not out yet, takes no level
      // key: after a few tries the random keys play on for a while (they
      // lift the freeze too), then the level keys try again.
      if (level_passes[level_S] > level_passes[least] + Share() / 4 && level_key_tries++ % 64 < 8) {
        Hold({least > level_S ? kKeyRightBracket : kKeySlash}, 1);
        return;
      }
    }
    if (hold_left-- > 0) return;
    static constexpr int kArrows[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown};
    const int arrow = kArrows[Roll(4)];
    const int roll = Roll(1000);
    const bool last_level = level_S >= kLevelCount;
    if (roll < 700) {
      Hold({arrow}, 1 + Roll(40));
    } else if (roll < 800) {
      Hold({kKeyLeftControl, arrow}, 1 + Roll(10));
    } else if (roll < 920) {
      Hold({}, 1 + Roll(60));
    } else if (roll < 950) {
      Hold({kKeyR}, 1);
    } else if (roll < 960 && !last_level) {
      Hold({kKeyRightBracket}, 1);
    } else if (roll < 970) {
      Hold({kKeySlash}, 1);
    } else if (roll < 975 && !last_level) {
      Hold({kKeyJ}, 1);
    } else if (roll < 985) {
      Hold({kKeyF}, 1);
    } else if (roll < 990) {
      // Held for one pass: each pass it is down toggles the freeze.
      Hold({kKeyLeftShift, kKeyP}, 0);
    } else if (roll < 995) {
      // The pause waits for a typed space.
      Hold({kKeyP}, 0);
      SysHeadlessType(" ");
    } else {
      Esc();
    }
  }

  // A new pass shows as a new start stamp of the frame loop.
  static void Hook(void* user) {
    auto* soak = static_cast<Soaker*>(user);
    if (zeit_D != soak->last_pass_clock) {
      soak->last_pass_clock = zeit_D;
      soak->calls_without_pass = 0;
      soak->On_Pass();
      return;
    }
    if (++soak->calls_without_pass > kWaitingCalls && !SysEventAvail()) {
      SysHeadlessReleaseAllKeys();
      SysHeadlessType(kIntoAGame);
      soak->calls_without_pass = 0;
    }
  }
};

class Brightvein final : public Driver {
 public:
  GameKind Kind() const override { return GameKind::kBrightvein; }

  void Begin(const Setup& setup, const BeginOptions& options) override {
    Begin_Program(setup, options);
    Start_Up();
    // As the menu's second item starts a game, but on the setup's level.
    wahl_S = 1;
    menue_S = 2;
    New_Game_State();
    level_S = static_cast<int16_t>(setup.level);
    Load_Data_Level();
    Start_Level();
  }

  PassEnd Pass(Input input) override {
    for (const HeldKey& k : kHeldKeys) SysHeadlessSetKey(k.key, (input & k.bit) != 0);
    // The pause waits for a typed space: it comes at once.
    if ((input & kKeyBitPause) != 0) SysHeadlessType(" ");
    SysHeadlessAdvance(setup_.clock.pass_us);
    ++passes_;
    try {
      switch (Run_Frame()) {
        case kFrameGoOn:
          return PassEnd::kGoOn;
        case kFrameLevelDone:
          return PassEnd::kLevelDone;
        case kFrameLevelKey:
        case kFrameToMenu:
          return PassEnd::kLeftLevel;
      }
    } catch (const SysProgramEnd& end) {
      exit_status_ = end.status;
      return PassEnd::kProgramEnd;
    }
    return PassEnd::kGoOn;
  }

  // As the game's level loop does after a finished level or a level key.
  PassEnd Next_Level() override {
    try {
      Load_Data_Level();
      Start_Level();
    } catch (const SysProgramEnd& end) {
      exit_status_ = end.status;
      return PassEnd::kProgramEnd;
    }
    return PassEnd::kGoOn;
  }

  int Exit_Status() const override { return exit_status_; }

  Status Read() const override {
    Status s;
    s.level = level_S;
    s.lives = lives_S;
    s.meise = Meise_S;
    s.diamonds = Daimonds_S;
    s.quota = Diamond_Quota(level_S);
    s.player_x = typ_x_S;
    s.player_y = typ_y_S;
    s.start_x = xstart_S;
    s.start_y = ystart_S;
    s.exit_x = xziel_S;
    s.exit_y = yziel_S;
    s.exit_open = exxit_S == 1;
    return s;
  }

  uint64_t Layers_Hash() const override {
    uint64_t h = 0;
    for (const Layer* layer : {&a_SA, &b_SA, &c_SA, &d_SA, &e_SA, &m_SA, &n_SA})
      h = Hash_Bytes(layer, sizeof(Layer), h);
    return h;
  }

  int Tile_At(int x, int y) const override { return a_SA(x, y); }

  Cell Cell_At(int x, int y) const override {
    if (x < 0 || x > 39 || y < 0 || y > 21) return Cell::kNothing;
    const int t = a_SA(x, y);
    if (Meise_S > 0 && Meise_S < 100 && x == xstart_S && y == ystart_S) return Cell::kSpawn;
    if (t == TILE_SPACE) return Cell::kSpace;
    if (t == TILE_DIRT) return Cell::kDirt;
    if (Is_Diamond(t)) return Cell::kDiamond;
    if (t == TILE_BOULDER) return Cell::kBoulder;
    if (t == TILE_STEEL) return Cell::kSteel;
    if (t == TILE_WALL || (t >= TILE_BLOCK1 && t <= TILE_BLOCK4)) return Cell::kWall;
    if (Is_Magic_Wall(t)) return Cell::kMagicWall;
    if (t == TILE_BLASTWALL) return Cell::kBlastWall;
    if (Is_Player(t)) return Cell::kPlayer;
    if (t == TILE_EXIT_OPEN) return Cell::kExitOpen;
    if (Is_Butterfly(t)) return Cell::kButterfly;
    if (Is_Firefly(t)) return Cell::kFirefly;
    if (Is_Amoeba(t)) return Cell::kAmoeba;
    if (Is_Follower(t)) return Cell::kFollower;
    if (t == TILE_BUBBLE) return Cell::kBubble;
    if (Is_Explosion(t)) return Cell::kExplosion;
    return Cell::kNothing;
  }

  Input Move_Input(Dir d) const override { return Arrow_Bit(d); }
  Input Dig_Input(Dir d) const override {
    return static_cast<Input>(Arrow_Bit(d) | kKeyBitControl);
  }
  int Move_Patience() const override {
    const double pass_s = static_cast<double>(setup_.clock.pass_us) * 1e-6;
    return pass_s <= 0 ? 1000 : static_cast<int>(1 / (waitk_D > 0 ? waitk_D : 6) / pass_s) + 3;
  }
  int Passes_Per_Step() const override { return Move_Patience() - 2; }
  bool Moves_Are_Held() const override { return true; }

  bool Can_Enter(Cell target, Dir d, Cell beyond) const override {
    const bool sideways = d == Dir::kLeft || d == Dir::kRight;
    switch (target) {
      case Cell::kSpace:
      case Cell::kDirt:
      case Cell::kDiamond:
      case Cell::kExitOpen:
      case Cell::kExplosion:
      case Cell::kBubble:
        return true;
      case Cell::kBoulder:
        return sideways && beyond == Cell::kSpace;
      default:
        return false;
    }
  }

  bool Can_Dig(Cell target, Dir d, Cell beyond) const override {
    const bool sideways = d == Dir::kLeft || d == Dir::kRight;
    return target == Cell::kDirt || target == Cell::kDiamond || target == Cell::kBubble ||
           (sideways && target == Cell::kBoulder && beyond == Cell::kSpace);
  }

  int Walk_Cost(Cell cell) const override {
    switch (cell) {
      case Cell::kSpace:
      case Cell::kDirt:
      case Cell::kDiamond:
      case Cell::kExitOpen:
      case Cell::kPlayer:
      case Cell::kSpawn:
        return 1;
      case Cell::kExplosion:
      case Cell::kBubble:
        return 2;
      case Cell::kButterfly:
      case Cell::kFirefly:
      case Cell::kFollower:
        return 3;
      case Cell::kBoulder:
        return 4;
      default:
        return -1;
    }
  }

  const std::vector<Global>& Globals() const override { return Brightvein_Globals(); }

  SoakReport Soak(uint64_t budget, uint32_t seed, const BeginOptions& options) override {
    SoakReport report;
    Soaker soak;
    soak.budget = budget;
    soak.random.seed(seed);
    Setup setup;
    setup.game = GameKind::kBrightvein;
    setup.clock = Default_Clock(GameKind::kBrightvein);
    setup.clock.read_us = 20;
    // The pump is the pass's clock step here: short, so that the display
    // pass comes every few passes as on a fast machine.
    setup.clock.pump_us = 4000;
    const auto t0 = std::chrono::steady_clock::now();
    for (uint32_t run = 0; soak.passes <= budget; ++run) {
      setup.seed = seed + run;
      Begin_Program(setup, options);
      // Held down, the mouse button makes every pass pump once: the clock's
      // step, and a call of the hook that counts the pass.
      SysHeadlessSetMouse(100, 100, true);
      SysHeadlessType(kIntoAGame);
      SysHeadlessSetHook(Soaker::Hook, &soak);
      soak.last_pass_clock = -1;
      bool stop = false;
      try {
        Run_Program();
      } catch (const Stop&) {
        stop = true;
      } catch (const SysProgramEnd& end) {
        if (lives_S < 1 && end.status == 0) {
          ++report.lives_ran_out;
        } else {
          report.faults.push_back("the program ended with status " + std::to_string(end.status) +
                                  " on level " + std::to_string(level_S) + " with " +
                                  std::to_string(lives_S) + " lives");
        }
      }
      SysHeadlessSetHook(nullptr, nullptr);
      for (const std::string& title : Alerts()) report.faults.push_back("alert \"" + title + "\"");
      if (stop) break;
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    report.passes = std::min(soak.passes, budget);
    report.level_passes.assign(std::begin(soak.level_passes), std::end(soak.level_passes));
    return report;
  }

 private:
  // The platform and every global as at program start, the caches empty.
  void Begin_Program(const Setup& setup, const BeginOptions& options) {
    Begin_Headless(setup, options);
    exit_status_ = 0;
    Empty_Picture_Caches();
  }

  int exit_status_ = 0;
};

}  // namespace

}  // namespace replay

replay::Game* Replay_Make_Game() {
  return new replay::Brightvein();
}
