// replay_soak.cpp -- every level of both games played headless for a number
// of passes with random keys from a seed, to shake out crashes, alerts and
// sanitizer reports. Brightvein runs as the whole program from its main: the
// title, the menu, games of built-in levels with random arrows and digs, and
// now and then R, the level keys, J, F, the freeze, the pause and Esc back to
// the menu and into a new game. Rubblerun plays each level with random typed
// characters. It reports passes per second, and every alert and every end of
// the program but the lives running out.
//
//   replay_soak --passes 2000000 --seed 7
//
// Exit status 0 when nothing unexpected happened, 1 otherwise.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/replay/game.h"

namespace {

using namespace replay;

int Usage() {
  std::fprintf(stderr,
               "usage: replay_soak [--passes N] [--seed N] [--game brightvein|rubblerun|both]\n"
               "                   [--no-draw]\n"
               "  N passes in all (1000000), split between the games by their levels\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t passes = 1000000;
  uint32_t seed = 1;
  std::vector<GameKind> games = {GameKind::kBrightvein, GameKind::kRubblerun};
  bool draw = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--passes" && i + 1 < argc) {
      passes = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--game" && i + 1 < argc) {
      const std::string g = argv[++i];
      if (g == "brightvein") {
        games = {GameKind::kBrightvein};
      } else if (g == "rubblerun") {
        games = {GameKind::kRubblerun};
      } else if (g != "both") {
        return Usage();
      }
    } else if (a == "--no-draw") {
      draw = false;
    } else {
      return Usage();
    }
  }

  // Each game's share in proportion to its levels: 13 and 10.
  uint64_t levels = 0;
  for (GameKind g : games) levels += g == GameKind::kBrightvein ? 13 : 10;
  bool clean = true;
  for (GameKind g : games) {
    std::string why;
    std::unique_ptr<Game> game = Make_Game(g, &why);
    if (!game) {
      std::printf("%s: cannot be loaded: %s\n", Game_Name(g), why.c_str());
      clean = false;
      continue;
    }
    const uint64_t share = passes * (g == GameKind::kBrightvein ? 13 : 10) / levels;
    const BeginOptions begin{Program_Folder() + "/" + Game_Name(g) + "_pictures", draw};
    const SoakReport report = game->Soak(share, seed, begin);
    std::printf("%s: %" PRIu64 " passes in %.1f s: %.0f passes/s\n", Game_Name(g), report.passes,
                report.seconds,
                report.seconds > 0 ? static_cast<double>(report.passes) / report.seconds : 0.0);
    std::printf("  passes by level:");
    for (size_t l = 1; l < report.level_passes.size(); ++l)
      std::printf(" %zu:%" PRIu64, l, report.level_passes[l]);
    std::printf("\n  lives ran out %d times (a new program each time)\n", report.lives_ran_out);
    for (const std::string& fault : report.faults) std::printf("  FAULT: %s\n", fault.c_str());
    if (report.faults.empty()) std::printf("  no alert, no other end of the program\n");
    clean = clean && report.faults.empty();
  }
  return clean ? 0 : 1;
}
