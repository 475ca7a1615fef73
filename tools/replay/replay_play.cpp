// replay_play.cpp -- plays replays headless through the real frame loop and
// says whether each proves its level: done, with no more lives lost than it
// allows, and no alert, for its main setup and for every "also" setup.
//
//   replay_play tests/replays/brightvein_01.replay
//   replay_play --passes --hash tests/replays/brightvein_01.replay   (a line per pass)
//
// Exit status 0 when every replay proves its level, 1 when one does not, 2
// for a usage fault or a replay that cannot be read.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/replay/play.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: replay_play [options] REPLAY...\n"
               "  --passes        print a line for every pass\n"
               "  --every N       print every Nth pass only (with --passes)\n"
               "  --hash          hash the board layers after every pass\n"
               "  --main-only     skip the replay's \"also\" setups\n"
               "  --seed N        play the main setup with this seed instead\n"
               "  --pass US       ... with this clock step per pass\n"
               "  --pictures DIR  draw with the pictures of DIR\n"
               "  --no-draw       run the drawing code without changing pixels\n");
  return 2;
}

bool Number_Arg(int argc, char** argv, int& i, uint64_t& out) {
  if (i + 1 >= argc) return false;
  char* end = nullptr;
  out = std::strtoull(argv[++i], &end, 10);
  return end != argv[i] && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  using namespace replay;
  bool passes = false;
  bool hash = false;
  bool main_only = false;
  uint64_t every = 1;
  uint64_t seed = 0;
  uint64_t pass_us = 0;
  bool have_seed = false;
  bool have_pass = false;
  BeginOptions begin;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (std::strcmp(a, "--passes") == 0) {
      passes = true;
    } else if (std::strcmp(a, "--hash") == 0) {
      hash = true;
    } else if (std::strcmp(a, "--main-only") == 0) {
      main_only = true;
    } else if (std::strcmp(a, "--every") == 0) {
      if (!Number_Arg(argc, argv, i, every) || every == 0) return Usage();
    } else if (std::strcmp(a, "--seed") == 0) {
      if (!Number_Arg(argc, argv, i, seed)) return Usage();
      have_seed = true;
    } else if (std::strcmp(a, "--pass") == 0) {
      if (!Number_Arg(argc, argv, i, pass_us)) return Usage();
      have_pass = true;
    } else if (std::strcmp(a, "--no-draw") == 0) {
      begin.draw = false;
    } else if (std::strcmp(a, "--pictures") == 0) {
      if (i + 1 >= argc) return Usage();
      begin.pictures = argv[++i];
    } else if (a[0] == '-') {
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) return Usage();

  bool all_proved = true;
  for (const std::string& file : files) {
    Replay r;
    std::string error;
    if (!Load_Replay(file, r, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    std::unique_ptr<Game> game = Make_Game(r.setup.game);
    if (!game) {
      std::fprintf(stderr, "%s: this build has no %s\n", file.c_str(), Game_Name(r.setup.game));
      return 2;
    }
    Setup main = r.setup;
    if (have_seed) main.seed = static_cast<uint32_t>(seed);
    if (have_pass) main.clock.pass_us = pass_us;
    std::vector<Setup> setups = {main};
    if (!main_only && !have_seed && !have_pass)
      setups.insert(setups.end(), r.also.begin(), r.also.end());

    for (const Setup& setup : setups) {
      PlayOptions options;
      options.begin = begin;
      options.hash_every_pass = hash;
      if (passes) {
        options.watch = [&](const PassReport& report) {
          if (report.pass % every == 0 || report.end != PassEnd::kGoOn)
            std::printf("%s\n", Describe_Pass(setup.game, report).c_str());
        };
      }
      const auto t0 = std::chrono::steady_clock::now();
      const PlayResult result = Play(*game, setup, r.input, options);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      std::string why;
      const bool proved = Proves(result, r.lives_lost, why);
      all_proved = all_proved && proved;
      const std::string differs =
          setup == r.setup ? "" : " (" + Describe_Difference(r.setup, setup) + ")";
      std::printf("%s: %s level %d seed %u%s: %s: %s [%.0f passes/s]\n", file.c_str(),
                  Game_Name(setup.game), setup.level, setup.seed, differs.c_str(),
                  proved ? "proved" : "FAILED", why.c_str(),
                  seconds > 0 ? static_cast<double>(result.passes) / seconds : 0.0);
    }
  }
  return all_proved ? 0 : 1;
}
