// replay_play.cpp -- plays replays headless through the real frame loop and
// says whether each proves its level.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/files.h"
#include "tools/replay/play.h"
#include "tools/usage.h"

namespace {

// Prints the help text to out and returns status, so a caller can return it directly.
int Usage(FILE* out, int status) {
  std::fputs(
      "usage: replay_play [options] REPLAY...\n"
      "Plays each replay headless through the game's real frame loop and says\n"
      "whether it proves its level: done, with no more lives lost than the replay\n"
      "allows, and no alert, for its main setup and for every \"also\" setup.\n"
      "  --passes        print a line for every pass\n"
      "  --every N       print every Nth pass only (with --passes)\n"
      "  --hash          print the hash of the board layers: on every pass's line\n"
      "                  with --passes, else after the last pass\n"
      "  --main-only     skip the replay's \"also\" setups\n"
      "  --seed N        play the main setup with this seed instead\n"
      "  --pass US       ... with this clock step per pass, in microseconds\n"
      "  --pictures DIR  draw with the pictures of DIR (default: none, drawn blank)\n"
      "  --no-draw       run the drawing code without changing pixels\n"
      "  -h, --help      this text\n"
      "Examples:\n"
      "  replay_play tests/replays/brightvein_01.replay\n"
      "  replay_play --passes --every 500 --hash tests/replays/rubblerun_04.replay\n"
      "Exit status: 0 when every replay proves its level, 1 when one does not or\n"
      "cannot be read, 2 for a wrong argument or a file that is not a replay.\n",
      out);
  return status;
}

constexpr const char* kTool = "replay_play";

int Run(int argc, char** argv) {
  using namespace replay;
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  bool passes = false;
  bool hash = false;
  bool main_only = false;
  uint64_t every = 1;
  // seed and pass_us apply only when their have_ flags are set, so 0 is a valid override.
  uint32_t seed = 0;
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
      // --every must be at least 1, because it is used as a divisor in the watch callback.
      if (!Option_Number(kTool, argc, argv, i, 1, UINT64_MAX, every)) return Usage(stderr, 2);
    } else if (std::strcmp(a, "--seed") == 0) {
      if (!Option_Number(kTool, argc, argv, i, 0, UINT32_MAX, seed)) return Usage(stderr, 2);
      have_seed = true;
    } else if (std::strcmp(a, "--pass") == 0) {
      if (!Option_Number(kTool, argc, argv, i, 0, UINT64_MAX, pass_us)) return Usage(stderr, 2);
      have_pass = true;
    } else if (std::strcmp(a, "--no-draw") == 0) {
      begin.draw = false;
    } else if (std::strcmp(a, "--pictures") == 0) {
      const char* folder = Option_Value(kTool, argc, argv, i);
      if (folder == nullptr) return Usage(stderr, 2);
      begin.pictures = folder;
    } else if (a[0] == '-') {
      Wrong_Argument(kTool, "unknown option " + sys::Shown(a));
      return Usage(stderr, 2);
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) {
    Wrong_Argument(kTool, "no replay given");
    return Usage(stderr, 2);
  }

  // all_proved covers every setup of every file. A read error returns 1 at once and a parse error
  // returns 2, leaving the later files unplayed.
  bool all_proved = true;
  for (const std::string& file : files) {
    Replay r;
    std::string text, error;
    if (!Read_Input(file, text, error)) {
      std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
      return 1;
    }
    if (!Parse_Replay(text, r, error)) {
      std::fprintf(stderr, "%s: %s: %s\n", kTool, sys::ShownPath(file).c_str(), error.c_str());
      return 2;
    }
    std::unique_ptr<Game> game = Make_Game(r.setup.game);
    if (!game) {
      std::fprintf(stderr, "%s: %s: this build has no %s\n", kTool, sys::ShownPath(file).c_str(),
                   Game_Name(r.setup.game));
      return 2;
    }
    Setup main = r.setup;
    if (have_seed) main.seed = seed;
    if (have_pass) main.clock.pass_us = pass_us;
    std::vector<Setup> setups = {main};
    // The "also" setups are full setups built from the file's own main setup, so they are dropped
    // when --seed or --pass changes the main one, as well as with --main-only.
    if (!main_only && !have_seed && !have_pass)
      setups.insert(setups.end(), r.also.begin(), r.also.end());

    for (const Setup& setup : setups) {
      PlayOptions options;
      options.begin = begin;
      options.hash_every_pass = hash && passes;
      if (passes) {
        // The lambda holds setup by reference; Play uses it only during this iteration.
        options.watch = [&](const PassReport& report) {
          // Prints each pass whose number is a multiple of every, and always the pass that ends
          // the play. With --every 500 that means passes 500, 1000 and so on, plus the last one.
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
      // Only a setup that differs from the file's main one gets its differing fields shown in
      // brackets.
      const std::string differs =
          setup == r.setup ? "" : " (" + Describe_Difference(r.setup, setup) + ")";
      // Room for " hash ", 16 hex digits and the terminator.
      char last_hash[40] = "";
      // Without --passes, this is the single hash, taken after the last pass.
      if (hash)
        std::snprintf(last_hash, sizeof last_hash, " hash %016" PRIx64, game->Layers_Hash());
      std::printf("%s: %s level %d seed %u%s: %s: %s%s [%.0f passes/s]\n",
                  sys::ShownPath(file).c_str(), Game_Name(setup.game), setup.level, setup.seed,
                  differs.c_str(), proved ? "proved" : "FAILED", why.c_str(), last_hash,
                  seconds > 0 ? static_cast<double>(result.passes) / seconds : 0.0);
    }
  }
  return all_proved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return Exit_Status(kTool, Run(argc, argv));
}
