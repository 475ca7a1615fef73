// replay_soak.cpp -- every level of both games played headless with random
// keys from a seed, to shake out crashes, alerts and sanitizer reports.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/replay/game.h"
#include "tools/usage.h"

namespace {

using namespace replay;

int Usage(FILE* out, int status) {
  std::fputs(
      "usage: replay_soak [--passes N] [--seed N] [--game brightvein|rubblerun|both]\n"
      "                   [--no-draw]\n"
      "Plays every level of both games headless for a number of passes with random\n"
      "keys from a seed, to shake out crashes, alerts and sanitizer reports.\n"
      "Brightvein runs as the whole program from its main: the title, the menu,\n"
      "games of built-in levels with random arrows and digs, and now and then R,\n"
      "the level keys, J, F, the freeze, the pause and Esc back to the menu and\n"
      "into a new game. Rubblerun plays each level with random typed characters.\n"
      "It reports passes per second, the passes each level had, and every alert\n"
      "and every end of the program but the lives running out.\n"
      "  --passes N  passes in all, split between the games by their levels\n"
      "              (1000000)\n"
      "  --seed N    the random keys' seed (1)\n"
      "  --game G    brightvein, rubblerun or both (both)\n"
      "  --no-draw   run the drawing code without changing pixels\n"
      "  -h, --help  this text\n"
      "Example (as CI runs it under the sanitizers):\n"
      "  replay_soak --passes 120000 --seed 1\n"
      "Exit status: 0 when nothing unexpected happened, 1 otherwise, 2 for a wrong\n"
      "argument.\n",
      out);
  return status;
}

constexpr const char* kTool = "replay_soak";
// Far beyond any run, and small enough to share out by levels.
constexpr uint64_t kMaxPasses = 1000000000000;

int Run(int argc, char** argv) {
  // Any -h or --help wins over every other argument, even a wrong one, because it is checked
  // before any option is read.
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  uint64_t passes = 1000000;
  uint32_t seed = 1;
  // Both games by default; a --game option replaces this list.
  std::vector<GameKind> games = {GameKind::kBrightvein, GameKind::kRubblerun};
  bool draw = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--passes") {
      // Option_Number steps i over the value and accepts 0 to kMaxPasses, so zero passes is
      // allowed; a missing or out-of-range value prints its own line and then the usage with
      // status 2.
      if (!Option_Number(kTool, argc, argv, i, 0, kMaxPasses, passes)) return Usage(stderr, 2);
    } else if (a == "--seed") {
      if (!Option_Number(kTool, argc, argv, i, 0, UINT32_MAX, seed)) return Usage(stderr, 2);
    } else if (a == "--game") {
      const char* g = Option_Value(kTool, argc, argv, i);
      if (g == nullptr) return Usage(stderr, 2);
      // Each --game replaces the list, so the last one given wins; "both" leaves the list as it
      // is.
      if (std::strcmp(g, "brightvein") == 0) {
        games = {GameKind::kBrightvein};
      } else if (std::strcmp(g, "rubblerun") == 0) {
        games = {GameKind::kRubblerun};
      } else if (std::strcmp(g, "both") != 0) {
        Wrong_Argument(kTool,
                       "--game takes brightvein, rubblerun or both, not \"" + sys::Shown(g) + "\"");
        return Usage(stderr, 2);
      }
    } else if (a == "--no-draw") {
      draw = false;
    } else {
      Wrong_Argument(kTool, "unknown argument " + sys::Shown(a));
      return Usage(stderr, 2);
    }
  }

  // Each game's share in proportion to its levels.
  uint64_t levels = 0;
  // Every chosen game counts here, including one that later fails to load, so a failed game's
  // share goes to no other game.
  for (GameKind g : games) levels += static_cast<uint64_t>(Level_Count(g));
  bool clean = true;
  for (GameKind g : games) {
    std::string why;
    std::unique_ptr<Game> game = Make_Game(g, &why);
    if (!game) {
      std::printf("%s: cannot be loaded: %s\n", Game_Name(g), why.c_str());
      clean = false;
      continue;
    }
    // Integer division rounds down, so the shares can add up to a little less than passes; for
    // example, 1000000 passes over games of 20 and 30 levels gives 1000000*20/50 = 400000 and
    // 1000000*30/50 = 600000.
    const uint64_t share = passes * static_cast<uint64_t>(Level_Count(g)) / levels;
    // The picture set is looked for beside the program, in the game's name followed by
    // "_pictures".
    const BeginOptions begin{Program_Folder() + "/" + Game_Name(g) + "_pictures", draw};
    // Every game gets the same seed, so a run is repeated exactly by giving the same --seed.
    const SoakReport report = game->Soak(share, seed, begin);
    // A run too short to measure prints 0 passes/s instead of dividing by zero.
    std::printf("%s: %" PRIu64 " passes in %.1f s: %.0f passes/s\n", Game_Name(g), report.passes,
                report.seconds,
                report.seconds > 0 ? static_cast<double>(report.passes) / report.seconds : 0.0);
    std::printf("  passes by level:");
    // Levels are numbered from 1, so index 0 is skipped.
    for (size_t l = 1; l < report.level_passes.size(); ++l)
      std::printf(" %zu:%" PRIu64, l, report.level_passes[l]);
    // Running out of lives is counted but is not a fault.
    std::printf("\n  lives ran out %d times (a new program each time)\n", report.lives_ran_out);
    for (const std::string& fault : report.faults) std::printf("  FAULT: %s\n", fault.c_str());
    if (report.faults.empty()) std::printf("  no alert, no other end of the program\n");
    // One fault or one game that cannot be loaded keeps the whole run from counting as clean.
    clean = clean && report.faults.empty();
  }
  return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit_Status turns a success into 1 when standard output could not all be written.
  return Exit_Status(kTool, Run(argc, argv));
}
