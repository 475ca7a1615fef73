// replay_soak.cpp -- every level of both games played headless for a number
// of passes with random keys from a seed, to shake out crashes, alerts and
// sanitizer reports. Brightvein runs as the whole program from its main: the
// title, the menu, games of built-in levels with random arrows and digs, and
// now and then R, the level keys, J, F, the freeze, the pause and Esc back to
// the menu and into a new game. Rubblerun plays each level with random typed
// characters. It reports passes per second, and every alert and every end
// of the program that is not the lives running out.
//
//   replay_soak --passes 2000000 --seed 7
//
// Exit status 0 when nothing unexpected happened, 1 otherwise.
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "brightvein/shell/shell.h"
#include "tools/replay/game.h"

namespace {

using namespace replay;

struct Stop {};

// What went wrong, and what happened that is expected.
struct Findings {
  std::vector<std::string> faults;
  int lives_ran_out = 0;
  void Alerts_Since(int& seen) {
    for (; seen < SysHeadlessAlertCount(); ++seen) {
      const SysAlertRecord& a = SysHeadlessAlert(seen);
      faults.push_back(std::string("alert \"") + a.title + "\" " + a.text);
    }
  }
};

std::string Program_Folder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  std::string exe(path);
  return exe.substr(0, exe.rfind('/'));
}

// ---------------------------------------------------------------------------
// Brightvein, the whole program
// ---------------------------------------------------------------------------

// Typed to leave the title and to choose the built-in levels in the menu.
constexpr char kIntoAGame[] = " \x1f\r";
// More calls of the hook than any pass makes without a new pass: the title
// or the menu is waiting for keys.
constexpr int kWaitingCalls = 100;

struct BrightveinSoak {
  uint64_t budget = 0;
  uint64_t passes = 0;
  uint64_t level_passes[kLevelCount + 1] = {};
  std::mt19937_64 random;
  double last_pass_clock = -1;
  int calls_without_pass = 0;
  int hold_left = 0;

  uint64_t Share() const { return budget / kLevelCount + 4; }

  int Roll(int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); }

  void Hold(std::initializer_list<int> keys, int passes_held) {
    SysHeadlessReleaseAllKeys();
    for (int k : keys) SysHeadlessSetKey(k, true);
    hold_left = passes_held;
  }

  // A pass has begun (its start stamp is new): pick its keys.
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
      if (level_passes[level_S] > level_passes[least] + Share() / 4) {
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
      Hold({kKeyLeftShift, kKeyP}, 1);
    } else if (roll < 995) {
      // The pause waits for a typed space.
      Hold({kKeyP}, 0);
      SysHeadlessType(" ");
    } else {
      Esc();
    }
  }

  // Back to the menu, and from there into a new game.
  void Esc() {
    Hold({kKeyEsc}, 0);
    SysHeadlessType(kIntoAGame + 1);
  }

  static void Hook(void* user) {
    auto* soak = static_cast<BrightveinSoak*>(user);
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

void Soak_Brightvein(uint64_t budget, uint32_t seed, const BeginOptions& begin, Findings& found) {
  std::unique_ptr<Game> game = Make_Game(GameKind::kBrightvein);
  BrightveinSoak soak;
  soak.budget = budget;
  soak.random.seed(seed);
  Setup setup;
  setup.game = GameKind::kBrightvein;
  setup.clock = Default_Clock(GameKind::kBrightvein);
  setup.clock.read_us = 20;
  // The pump is the pass's clock step here: short, so that the display pass
  // comes every few passes as on a fast machine.
  setup.clock.pump_us = 4000;
  const auto t0 = std::chrono::steady_clock::now();
  for (uint32_t run = 0; soak.passes <= budget; ++run) {
    setup.seed = seed + run;
    game->Begin_Program(setup, begin);
    // Held down, the mouse button makes every pass pump once: the clock's
    // step, and a call of the hook that counts the pass.
    SysHeadlessSetMouse(100, 100, true);
    SysHeadlessType(kIntoAGame);
    SysHeadlessSetHook(BrightveinSoak::Hook, &soak);
    soak.last_pass_clock = -1;
    int alerts = 0;
    try {
      Run_Program();
    } catch (const Stop&) {
      found.Alerts_Since(alerts);
      break;
    } catch (const SysProgramEnd& end) {
      found.Alerts_Since(alerts);
      if (lives_S < 1 && end.status == 0) {
        ++found.lives_ran_out;
      } else {
        found.faults.push_back("brightvein: the program ended with status " +
                               std::to_string(end.status) + " on level " + std::to_string(level_S) +
                               " with " + std::to_string(lives_S) + " lives");
      }
    }
    SysHeadlessSetHook(nullptr, nullptr);
  }
  SysHeadlessSetHook(nullptr, nullptr);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const uint64_t played = std::min(soak.passes, budget);
  std::printf("brightvein: %" PRIu64 " passes in %.1f s: %.0f passes/s\n", played, seconds,
              seconds > 0 ? static_cast<double>(played) / seconds : 0.0);
  std::printf("  passes by level:");
  for (int l = 1; l <= kLevelCount; ++l) std::printf(" %d:%" PRIu64, l, soak.level_passes[l]);
  std::printf("\n");
}

// ---------------------------------------------------------------------------
// Any game through its driver: each level in turn, random input per pass
// ---------------------------------------------------------------------------

void Soak_Levels(GameKind kind, int levels, uint64_t budget, uint32_t seed,
                 const BeginOptions& begin, Findings& found) {
  std::unique_ptr<Game> game = Make_Game(kind);
  if (!game) return;
  std::mt19937_64 random(seed);
  // Rubblerun's keys: the arrows and the four digs, and now and then a
  // character that does nothing.
  static constexpr Input kTyped[] = {28, 29, 30, 31, 28, 29, 30, 31, 'a', 's', 'w', 'y', 'q'};
  const uint64_t share = budget / static_cast<uint64_t>(levels) + 1;
  uint64_t played = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int level = 1; level <= levels; ++level) {
    Setup setup;
    setup.game = kind;
    setup.level = level;
    setup.seed = seed + static_cast<uint32_t>(level);
    setup.clock = Default_Clock(kind);
    game->Begin(setup, begin);
    int alerts = 0;
    Input held = kNoInput;
    int hold_left = 0;
    for (uint64_t i = 0; i < share && played < budget; ++i, ++played) {
      if (hold_left-- <= 0) {
        const int roll = static_cast<int>(random() % 100);
        held = roll < 30 ? kNoInput : kTyped[random() % (sizeof kTyped / sizeof kTyped[0])];
        hold_left = static_cast<int>(random() % 12);
      }
      const PassEnd end = game->Pass(held);
      found.Alerts_Since(alerts);
      if (end == PassEnd::kLevelDone || end == PassEnd::kLeftLevel) {
        if (game->Next_Level() == PassEnd::kProgramEnd)
          found.faults.push_back(std::string(Game_Name(kind)) + ": the next level ended it");
      } else if (end == PassEnd::kProgramEnd) {
        if (game->Read().lives < 1 && game->Exit_Status() == 0) {
          ++found.lives_ran_out;
        } else {
          found.faults.push_back(std::string(Game_Name(kind)) + ": the program ended with status " +
                                 std::to_string(game->Exit_Status()) + " on level " +
                                 std::to_string(level));
        }
        ++setup.seed;
        game->Begin(setup, begin);
        alerts = 0;
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%s: %" PRIu64 " passes in %.1f s: %.0f passes/s\n", Game_Name(kind), played, seconds,
              seconds > 0 ? static_cast<double>(played) / seconds : 0.0);
}

int Usage() {
  std::fprintf(stderr,
               "usage: replay_soak [--passes N] [--seed N] [--game brightvein|rubblerun|both]\n"
               "                   [--no-draw]\n"
               "  N passes in all (1000000), split between the games and their levels\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t passes = 1000000;
  uint32_t seed = 1;
  bool brightvein = true;
  bool rubblerun = true;
  bool draw = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--passes" && i + 1 < argc) {
      passes = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--game" && i + 1 < argc) {
      const std::string g = argv[++i];
      brightvein = g == "brightvein" || g == "both";
      rubblerun = g == "rubblerun" || g == "both";
      if (!brightvein && !rubblerun) return Usage();
    } else if (a == "--no-draw") {
      draw = false;
    } else {
      return Usage();
    }
  }
  const bool have_rubblerun = Make_Game(GameKind::kRubblerun) != nullptr;
  if (!have_rubblerun && rubblerun) {
    std::printf("rubblerun: not in this build; its share goes to brightvein\n");
    rubblerun = false;
  }
  const uint64_t games = (brightvein ? 1 : 0) + (rubblerun ? 1 : 0);
  if (games == 0) return Usage();
  // Each game's share in proportion to its levels.
  const uint64_t levels = (brightvein ? 13 : 0) + (rubblerun ? 10 : 0);
  Findings found;
  const std::string folder = Program_Folder();
  if (brightvein) {
    BeginOptions begin{folder + "/brightvein_pictures", draw};
    Soak_Brightvein(passes * 13 / levels, seed, begin, found);
  }
  if (rubblerun) {
    BeginOptions begin{folder + "/rubblerun_pictures", draw};
    Soak_Levels(GameKind::kRubblerun, 10, passes * 10 / levels, seed, begin, found);
  }
  std::printf("lives ran out %d times (a new program each time)\n", found.lives_ran_out);
  for (const std::string& fault : found.faults) std::printf("FAULT: %s\n", fault.c_str());
  if (found.faults.empty()) std::printf("no alert, no other end of the program\n");
  return found.faults.empty() ? 0 : 1;
}
