// rubblerun_driver.cpp -- Rubblerun for the replay tools, built into its own
// module: every global of the game, a level started as the level loop starts
// it after the title, one pass through the real Run_Frame with the pass's
// character typed into its pump, and the soak over every level.
#include <chrono>
#include <iterator>
#include <random>

#include "rubblerun/rubblerun.h"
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

// Every global of the game. A global added to the game belongs here; the
// globals test finds any that is missing.
const std::vector<Global>& Rubblerun_Globals() {
  static const std::vector<Global> globals = {
      // board.cpp
      DIG_LAYER(a_SA),
      DIG_LAYER(b_SA),
      DIG_LAYER(c_SA),
      DIG_LAYER(d_SA),
      DIG_LAYER(m_SA),
      DIG_LAYER(n_SA),
      DIG_GLOBAL(level_S),
      DIG_GLOBAL(lives_S),
      DIG_GLOBAL(Meise_S),
      DIG_GLOBAL(Daimonds_S),
      DIG_GLOBAL(typ_x_S),
      DIG_GLOBAL(typ_y_S),
      DIG_GLOBAL(xstart_S),
      DIG_GLOBAL(ystart_S),
      DIG_GLOBAL(x_S),
      DIG_GLOBAL(y_S),
      DIG_GLOBAL(z_S),
      DIG_GLOBAL(amoebas_S),
      DIG_GLOBAL(catd_S),
      DIG_GLOBAL(lmd_S),
      DIG_GLOBAL(raz_S),
      DIG_GLOBAL(laz_S),
      DIG_GLOBAL(a_str),
      DIG_GLOBAL(keythresh_S),
      DIG_GLOBAL(unr_S),
      DIG_GLOBAL(urz),
      DIG_GLOBAL(i_S),
      DIG_GLOBAL(ii_S),
      DIG_GLOBAL(q1_S),
      DIG_GLOBAL(q2_S),
      // the rule clocks
      DIG_GLOBAL(waita),
      DIG_GLOBAL(timera),
      DIG_GLOBAL(timerxa),
      DIG_GLOBAL(waitb),
      DIG_GLOBAL(timerb),
      DIG_GLOBAL(timerxb),
      DIG_GLOBAL(waitc),
      DIG_GLOBAL(timerc),
      DIG_GLOBAL(timerxc),
      DIG_GLOBAL(waitd),
      DIG_GLOBAL(timerd),
      DIG_GLOBAL(timerxd),
      DIG_GLOBAL(waite),
      DIG_GLOBAL(timere),
      DIG_GLOBAL(timerxe),
      DIG_GLOBAL(waitf),
      DIG_GLOBAL(timerf),
      DIG_GLOBAL(timerxf),
      DIG_GLOBAL(waitg),
      DIG_GLOBAL(timerg),
      DIG_GLOBAL(timerxg),
      DIG_GLOBAL(waith),
      DIG_GLOBAL(timerh),
      DIG_GLOBAL(timerxh),
      DIG_GLOBAL(waiti),
      DIG_GLOBAL(timeri),
      DIG_GLOBAL(timerxi),
      DIG_GLOBAL(waitj),
      DIG_GLOBAL(timerj),
      DIG_GLOBAL(timerxj),
      DIG_GLOBAL(waitk),
      DIG_GLOBAL(timerk),
      DIG_GLOBAL(timerxk),
      DIG_GLOBAL(waitl),
      DIG_GLOBAL(timerl),
      DIG_GLOBAL(timerxl),
      DIG_GLOBAL(waitm),
      DIG_GLOBAL(timerm),
      DIG_GLOBAL(timerxm),
      DIG_GLOBAL(waitn),
      DIG_GLOBAL(timern),
      DIG_GLOBAL(timerxn),
      DIG_GLOBAL(waito),
      DIG_GLOBAL(timero),
      DIG_GLOBAL(timerxo),
      DIG_GLOBAL(waitp),
      DIG_GLOBAL(timerp),
      DIG_GLOBAL(timerxp),
      DIG_GLOBAL(waitr),
      DIG_GLOBAL(timerr),
      DIG_GLOBAL(timerxr),
      // drawing.cpp, camera.cpp
      DIG_GLOBAL(h1),
      DIG_GLOBAL(h2),
      DIG_GLOBAL(h3),
      DIG_GLOBAL(h4),
      DIG_GLOBAL(dx),
      DIG_GLOBAL(dy),
      DIG_GLOBAL(xdif),
      DIG_GLOBAL(ydif),
  };
  return globals;
}

#undef DIG_GLOBAL
#undef DIG_LAYER

constexpr Input kCharLeft = 28;
constexpr Input kCharRight = 29;
constexpr Input kCharUp = 30;
constexpr Input kCharDown = 31;

// The character typed in the pump of the pass being played, if any: the
// hook puts it into that pump, so a pass that does not pump drops it.
Input gTyping = kNoInput;
void Type_Into_Pump(void*) {
  if (gTyping == kNoInput) return;
  const char text[2] = {static_cast<char>(gTyping), '\0'};
  SysHeadlessTypeInSamePump(text);
  gTyping = kNoInput;
}

class Rubblerun final : public Driver {
 public:
  GameKind Kind() const override { return GameKind::kRubblerun; }

  void Begin(const Setup& setup, const BeginOptions& options) override {
    Begin_Headless(setup, options);
    exit_status_ = 0;
    gTyping = kNoInput;
    SysHeadlessSetHook(Type_Into_Pump, nullptr);
    // As the program starts, a key leaves the title, then the setup's level.
    Start_Up();
    Start_Game();
    SysHeadlessType(" ");
    Show_Title_Screen();
    level_S = static_cast<int16_t>(setup.level);
    Load_Data_Level();
    Start_Level();
  }

  PassEnd Pass(Input input) override {
    gTyping = input;
    SysHeadlessAdvance(setup_.clock.pass_us);
    ++passes_;
    PassEnd end = PassEnd::kGoOn;
    try {
      if (Run_Frame() == kFrameLevelDone) end = PassEnd::kLevelDone;
    } catch (const SysProgramEnd& e) {
      exit_status_ = e.status;
      end = PassEnd::kProgramEnd;
    }
    gTyping = kNoInput;
    return end;
  }

  // As the level loop does after a finished level (level_S is the next one).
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
    const BoardCell start = Start_Cell(level_S);
    const BoardCell exit = Exit_Cell(level_S);
    s.start_x = start.x;
    s.start_y = start.y;
    s.exit_x = exit.x;
    s.exit_y = exit.y;
    s.exit_open = Daimonds_S >= s.quota || a_SA(exit.x, exit.y) == TILE_EXIT_OPEN;
    return s;
  }

  uint64_t Layers_Hash() const override {
    uint64_t h = 0;
    for (const Layer* layer : {&a_SA, &b_SA, &c_SA, &d_SA, &m_SA, &n_SA})
      h = Hash_Bytes(layer, sizeof(Layer), h);
    return h;
  }

  int Tile_At(int x, int y) const override { return a_SA(x, y); }

  Cell Cell_At(int x, int y) const override {
    if (x < 0 || x > 39 || y < 0 || y > 21) return Cell::kNothing;
    if (Meise_S > 0 && Meise_S < 100 && x == Start_Cell(level_S).x && y == Start_Cell(level_S).y)
      return Cell::kSpawn;
    const int t = a_SA(x, y);
    if (t == TILE_SPACE) return Cell::kSpace;
    if (t == TILE_DIRT) return Cell::kDirt;
    if (Is_Diamond(t)) return Cell::kDiamond;
    if (t == TILE_BOULDER) return Cell::kBoulder;
    if (t == TILE_STEEL) return Cell::kSteel;
    if (t == TILE_WALL) return Cell::kWall;
    if (Is_Magic_Active(t) || t == TILE_MAGIC_DORMANT) return Cell::kMagicWall;
    if (Is_Player(t)) return Cell::kPlayer;
    if (t == TILE_EXIT_OPEN) return Cell::kExitOpen;
    if (Is_Butterfly(t)) return Cell::kButterfly;
    if (Is_Firefly(t)) return Cell::kFirefly;
    if (Is_Amoeba(t)) return Cell::kAmoeba;
    if (Is_Explosion(t)) return Cell::kExplosion;
    return Cell::kNothing;
  }

  Input Move_Input(Dir d) const override {
    switch (d) {
      case Dir::kLeft:
        return kCharLeft;
      case Dir::kRight:
        return kCharRight;
      case Dir::kUp:
        return kCharUp;
      case Dir::kDown:
        return kCharDown;
    }
    return kNoInput;
  }
  Input Dig_Input(Dir d) const override {
    switch (d) {
      case Dir::kLeft:
        return 'a';
      case Dir::kRight:
        return 's';
      case Dir::kUp:
        return 'w';
      case Dir::kDown:
        return 'y';
    }
    return kNoInput;
  }
  // A typed move steps at once after a pass without a key; a few tries
  // cover a claimed cell.
  int Move_Patience() const override { return 4; }
  int Passes_Per_Step() const override { return 2; }
  bool Moves_Are_Held() const override { return false; }

  bool Can_Enter(Cell target, Dir d, Cell beyond) const override {
    const bool sideways = d == Dir::kLeft || d == Dir::kRight;
    switch (target) {
      case Cell::kSpace:
      case Cell::kDirt:
      case Cell::kDiamond:
      case Cell::kExitOpen:
      case Cell::kExplosion:
        return true;
      case Cell::kBoulder:
        return sideways && beyond == Cell::kSpace;
      default:
        return false;
    }
  }

  // Sideways digs take dirt and diamonds and push boulders; up and down
  // clear everything from dirt on: walls, magic walls, fireflies, amoeba.
  bool Can_Dig(Cell target, Dir d, Cell beyond) const override {
    const bool sideways = d == Dir::kLeft || d == Dir::kRight;
    if (target == Cell::kDirt || target == Cell::kDiamond) return true;
    if (sideways) return target == Cell::kBoulder && beyond == Cell::kSpace;
    return target == Cell::kWall || target == Cell::kMagicWall || target == Cell::kFirefly ||
           target == Cell::kAmoeba || target == Cell::kExplosion;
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
        return 2;
      case Cell::kWall:
      case Cell::kMagicWall:
      case Cell::kAmoeba:
      case Cell::kButterfly:
      case Cell::kFirefly:
        return 3;
      case Cell::kBoulder:
        return 4;
      default:
        return -1;
    }
  }

  const std::vector<Global>& Globals() const override { return Rubblerun_Globals(); }

  // Each level in turn for its share, random characters held for a while
  // (a held key types once per pass, as the key repeat does).
  SoakReport Soak(uint64_t budget, uint32_t seed, const BeginOptions& options) override {
    SoakReport report;
    report.level_passes.assign(kLevelCount + 1, 0);
    std::mt19937_64 random(seed);
    static constexpr Input kTyped[] = {kCharLeft,  kCharRight, kCharUp,   kCharDown, kCharLeft,
                                       kCharRight, kCharUp,    kCharDown, 'a',       's',
                                       'w',        'y',        'q'};
    const uint64_t share = budget / kLevelCount + 1;
    const auto t0 = std::chrono::steady_clock::now();
    for (int level = 1; level <= kLevelCount; ++level) {
      Setup setup;
      setup.game = GameKind::kRubblerun;
      setup.level = level;
      setup.seed = seed + static_cast<uint32_t>(level);
      setup.clock = Default_Clock(GameKind::kRubblerun);
      Begin(setup, options);
      Input held = kNoInput;
      int hold_left = 0;
      for (uint64_t i = 0; i < share && report.passes < budget; ++i, ++report.passes) {
        if (hold_left-- <= 0) {
          held = random() % 100 < 30 ? kNoInput : kTyped[random() % std::size(kTyped)];
          hold_left = static_cast<int>(random() % 12);
        }
        const PassEnd end = Pass(held);
        if (level_S >= 1 && level_S <= kLevelCount) ++report.level_passes[level_S];
        if (end == PassEnd::kLevelDone) {
          if (Next_Level() == PassEnd::kProgramEnd)
            report.faults.push_back("loading the next level ended the program");
          // The next level loaded as the game does it; then back to this one
          // for the rest of its share.
          ++setup.seed;
          Begin(setup, options);
        } else if (end == PassEnd::kProgramEnd) {
          for (const std::string& title : Alerts())
            report.faults.push_back("alert \"" + title + "\"");
          if (lives_S < 1 && exit_status_ == 0) {
            ++report.lives_ran_out;
          } else {
            report.faults.push_back("the program ended with status " +
                                    std::to_string(exit_status_) + " on level " +
                                    std::to_string(level));
          }
          ++setup.seed;
          Begin(setup, options);
        }
      }
      for (const std::string& title : Alerts()) report.faults.push_back("alert \"" + title + "\"");
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return report;
  }

 private:
  int exit_status_ = 0;
};

}  // namespace

}  // namespace replay

replay::Game* Replay_Make_Game() {
  return new replay::Rubblerun();
}
