// replay_plan.cpp -- makes a replay of one level with the planner, checks it
// by playing it afresh, and writes it.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/files.h"
#include "tools/replay/planner.h"
#include "tools/replay/play.h"
#include "tools/usage.h"

namespace {

// Prints the help text to out and returns status, so a caller can write return Usage(stderr, 2).
int Usage(FILE* out, int status) {
  std::fputs(
      "usage: replay_plan --game brightvein|rubblerun --level N [options] -o FILE\n"
      "Makes a replay of one built-in level (Brightvein 1 to 13, Rubblerun 1 to 10)\n"
      "by searching the headless game, checks it by playing it afresh, and writes\n"
      "it to FILE. When the search gets stuck, the input so far goes to FILE.stuck\n"
      "(replay_record --from finishes it by hand).\n"
      "  --seed N          the main setup's seed (1)\n"
      "  --pass US         clock step per pass, in microseconds (the game's default)\n"
      "  --read US         clock step per clock reading\n"
      "  --pump US         clock step per event pump\n"
      "  --plan FILE       goals to follow (default: collect, exit)\n"
      "  --also-seed N     a further seed the replay should prove (repeatable)\n"
      "  --also-pass US    a further clock step per pass (repeatable)\n"
      "  --robust          keep only steps the further setups survive too\n"
      "  --slack N         diamonds the further setups may be ahead or behind (0)\n"
      "  --nodes N         nodes one search may expand (4000)\n"
      "  --lookahead S     seconds the player must survive standing still (1.2)\n"
      "  --escape N        moves a step may need before standing still is safe (1)\n"
      "  --backtracks N    diamonds the plan may take back when no way is left (40)\n"
      "  --settle S        seconds to stand still before every move and dig (0)\n"
      "  -v                tell each goal and search\n"
      "  -h, --help        this text\n"
      "The plan lists goals one per line (# starts a comment):\n"
      "  collect [N]                 diamonds until N (the quota) or the exit opens\n"
      "  collect N in X0 Y0 X1 Y1    ... heading only for that rectangle's diamonds\n"
      "  reach X Y   grab X Y        stand on a cell; take the diamond there\n"
      "  move DIR   dig DIR          one move or dig (left, right, up, down)\n"
      "  wait SECONDS                stand still\n"
      "  kill   kill move|dig DIR    until a creature is gone (by that move or dig,\n"
      "                              timed)\n"
      "  any-order                   from here on, the further setups may differ in\n"
      "                              diamonds by any number\n"
      "  exit                        into the open exit\n"
      "Each --also-seed or --also-pass names a further setup; the replay keeps an\n"
      "\"also\" line for each one the finished input proves too.\n"
      "Examples:\n"
      "  replay_plan --game brightvein --level 1 -o /tmp/brightvein_01.replay\n"
      "  replay_plan --game rubblerun --level 2 --also-seed 2 --robust \\\n"
      "              -o /tmp/rubblerun_02.replay\n"
      "Exit status: 0 when a replay that proves its level was written, 1 when the\n"
      "search got stuck, the replay did not prove the level, or a file could not\n"
      "be read or written, 2 for a wrong argument or plan.\n",
      out);
  return status;
}

constexpr const char* kTool = "replay_plan";
// Beyond these a search outgrows memory, or the safety check outgrows time.
constexpr int kMaxNodes = 1000000;
constexpr int kMaxEscape = 10;
// kMaxDiamonds bounds both --slack and --backtracks.
constexpr int kMaxDiamonds = 1000000;

// The seconds after the option argv[i], which it steps over.
bool Option_Seconds(int argc, char** argv, int& i, double& out) {
  // The option's own name is taken before Option_Value moves i on to its value, so Seconds_Number
  // can name the option in its message.
  const char* option = argv[i];
  const char* text = Option_Value(kTool, argc, argv, i);
  return text != nullptr && Seconds_Number(kTool, option, text, 1e6, out);
}

int Run(int argc, char** argv) {
  using namespace replay;
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  // During the loop setup gets its game and seed; its level and clock are set only after the loop,
  // once the game is known.
  Setup setup;
  bool have_game = false;
  const char* level_text = nullptr;
  std::string out_path;
  std::string plan_path;
  std::vector<uint32_t> also_seeds;
  std::vector<uint64_t> also_passes;
  bool robust = false;
  PlanOptions options;
  uint64_t pass_us = 0, read_us = 0, pump_us = 0;
  bool have_pass = false, have_read = false, have_pump = false;

  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    bool ok = true;
    uint32_t seed = 0;
    uint64_t step = 0;
    if (a == "--game") {
      const char* g = Option_Value(kTool, argc, argv, i);
      ok = g != nullptr;
      if (ok && std::strcmp(g, "brightvein") == 0) {
        setup.game = GameKind::kBrightvein;
      } else if (ok && std::strcmp(g, "rubblerun") == 0) {
        setup.game = GameKind::kRubblerun;
      } else if (ok) {
        Wrong_Argument(kTool,
                       "--game takes brightvein or rubblerun, not \"" + sys::Shown(g) + "\"");
        ok = false;
      }
      // have_game is set even for an unknown name, but ok is then false and the run stops just
      // below.
      have_game = true;
    } else if (a == "--level") {
      // The level is only kept as text here, because its range depends on the game, which may come
      // later on the command line.
      level_text = Option_Value(kTool, argc, argv, i);
      ok = level_text != nullptr;
    } else if (a == "--seed") {
      ok = Option_Number(kTool, argc, argv, i, 0, UINT32_MAX, setup.seed);
    } else if (a == "--pass") {
      // have_pass records that --pass was given, so the override below applies even for 0; ok
      // takes the same result.
      ok = have_pass = Option_Number(kTool, argc, argv, i, 0, UINT64_MAX, pass_us);
    } else if (a == "--read") {
      ok = have_read = Option_Number(kTool, argc, argv, i, 0, UINT64_MAX, read_us);
    } else if (a == "--pump") {
      ok = have_pump = Option_Number(kTool, argc, argv, i, 0, UINT64_MAX, pump_us);
    } else if (a == "--plan") {
      const char* path = Option_Value(kTool, argc, argv, i);
      ok = path != nullptr;
      if (ok) plan_path = path;
    } else if (a == "--also-seed") {
      ok = Option_Number(kTool, argc, argv, i, 0, UINT32_MAX, seed);
      if (ok) also_seeds.push_back(seed);
    } else if (a == "--also-pass") {
      ok = Option_Number(kTool, argc, argv, i, 0, UINT64_MAX, step);
      if (ok) also_passes.push_back(step);
    } else if (a == "--robust") {
      robust = true;
    } else if (a == "--nodes") {
      ok = Option_Number(kTool, argc, argv, i, 1, kMaxNodes, options.search_nodes);
    } else if (a == "--slack") {
      ok = Option_Number(kTool, argc, argv, i, 0, kMaxDiamonds, options.diamond_slack);
    } else if (a == "--backtracks") {
      ok = Option_Number(kTool, argc, argv, i, 0, kMaxDiamonds, options.backtracks);
    } else if (a == "--escape") {
      ok = Option_Number(kTool, argc, argv, i, 0, kMaxEscape, options.escape_moves);
    } else if (a == "--settle") {
      ok = Option_Seconds(argc, argv, i, options.settle_seconds);
    } else if (a == "--lookahead") {
      ok = Option_Seconds(argc, argv, i, options.lookahead_seconds);
    } else if (a == "-o") {
      const char* path = Option_Value(kTool, argc, argv, i);
      ok = path != nullptr;
      if (ok) out_path = path;
    } else if (a == "-v") {
      options.verbose = true;
    } else {
      Wrong_Argument(kTool, "unknown argument " + sys::Shown(a));
      ok = false;
    }
    if (!ok) return Usage(stderr, 2);
  }
  if (!have_game || out_path.empty()) {
    Wrong_Argument(kTool, "--game and -o FILE are wanted");
    return Usage(stderr, 2);
  }
  // Without --level, setup.level keeps Setup's own initial value.
  if (level_text != nullptr &&
      !Whole_Number(kTool, "--level", level_text, 1, Level_Count(setup.game), setup.level))
    return Usage(stderr, 2);
  // The game's default clock comes first, and then each step given on the command line takes its
  // place.
  setup.clock = Default_Clock(setup.game);
  if (have_pass) setup.clock.pass_us = pass_us;
  if (have_read) setup.clock.read_us = read_us;
  if (have_pump) setup.clock.pump_us = pump_us;

  // Refused before the search, which may take minutes.
  std::string error;
  if (!Output_Allowed(out_path, error)) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return 1;
  }
  // Without --plan the planner follows Default_Plan. A plan file replaces it entirely; an
  // unreadable file exits 1, and a plan that does not parse counts as a wrong argument and exits
  // 2.
  std::vector<Goal> plan = Default_Plan();
  if (!plan_path.empty()) {
    std::string text;
    if (!Read_Input(plan_path, text, error)) {
      std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
      return 1;
    }
    if (!Parse_Plan(text, plan, error)) {
      std::fprintf(stderr, "%s: %s: %s\n", kTool, sys::ShownPath(plan_path).c_str(), error.c_str());
      return 2;
    }
  }

  // Each further setup is the main setup, clock overrides included, with one thing changed: one
  // per --also-seed, then one per --also-pass. Example: --seed 1 --also-seed 2 --also-pass 2000
  // gives two setups: seed 2 with the main clock, and seed 1 with pass_us 2000.
  std::vector<Setup> further;
  for (uint32_t seed : also_seeds) {
    Setup s = setup;
    s.seed = seed;
    further.push_back(s);
  }
  for (uint64_t pass : also_passes) {
    Setup s = setup;
    s.clock.pass_us = pass;
    further.push_back(s);
  }
  // Only with --robust does the planner itself see the further setups. Otherwise they are tried
  // only on the finished input below.
  if (robust) options.robust = further;

  std::unique_ptr<Game> game = Make_Game(setup.game);
  // Make_Game gives nothing for a game this build lacks, which is reported as status 2.
  if (!game) {
    std::fprintf(stderr, "%s: this build has no %s\n", kTool, Game_Name(setup.game));
    return 2;
  }

  // Only the search is timed, for the summary line printed after it.
  const auto t0 = std::chrono::steady_clock::now();
  Planner planner(*game, setup, options);
  std::string why;
  const bool planned = planner.Follow(plan, why);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::fprintf(stderr,
               "%s level %d: %s after %.1f s, %" PRIu64 " search nodes, %" PRIu64 " passes\n",
               Game_Name(setup.game), setup.level, planned ? "planned" : "stuck", seconds,
               planner.Nodes(), Pass_Count(planner.Kept()));
  if (!planned) {
    std::fprintf(stderr, "  %s\n", why.c_str());
    // What was kept is still worth a look: it goes beside the replay.
    Replay partial;
    // The reason goes into the file's comment line, so the .stuck file says where the search
    // stopped. replay_record --from can read the file and go on from its input. The exit is 1
    // whether or not the file could be written.
    partial.comments = {"Unfinished: " + why};
    partial.setup = setup;
    partial.input = planner.Kept();
    if (Save_Replay(out_path + ".stuck", partial, error)) {
      std::fprintf(stderr, "  the input so far: %s.stuck\n", sys::ShownPath(out_path).c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    }
    return 1;
  }

  Replay r;
  r.setup = setup;
  r.input = planner.Kept();
  // Saving keeps the setup and the kept input. lives_lost keeps Replay's own initial value, which
  // the proof below checks against.
  r.comments.push_back(std::string(Game_Name(setup.game)) + " level " +
                       std::to_string(setup.level) + ", made by replay_plan" +
                       (plan_path.empty() ? "" : " from its plan") + ".");

  // The proof: the whole input afresh, with nothing of the search's states.
  std::string verdict;
  const PlayResult result = Play(*game, setup, r.input);
  // The replay is judged with the same Proves check and the same lives_lost as the file carries,
  // so replay_play should later reach the same verdict for the main setup.
  if (!Proves(result, r.lives_lost, verdict)) {
    std::fprintf(stderr, "  played afresh, the input does not prove the level: %s\n",
                 verdict.c_str());
    std::fprintf(stderr, "  (a global missing from the snapshots would do this)\n");
    return 1;
  }
  // A further setup that fails is reported but does not fail the run; only those that prove become
  // "also" lines.
  for (const Setup& s : further) {
    const PlayResult also = Play(*game, s, r.input);
    std::string also_verdict;
    const bool ok = Proves(also, r.lives_lost, also_verdict);
    std::fprintf(stderr, "  also %s: %s\n", Describe_Difference(setup, s).c_str(),
                 ok ? "proved" : also_verdict.c_str());
    if (ok) r.also.push_back(s);
  }
  // This comment is added only when further setups were asked for and none of them proved.
  if (r.also.empty() && !further.empty())
    r.comments.push_back("No further setup proves this level: it needs its exact seed and clock.");

  if (!Save_Replay(out_path, r, error)) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return 1;
  }
  // verdict here is the main setup's, from the proof above.
  std::fprintf(stderr, "  %s: %s\n", sys::ShownPath(out_path).c_str(), verdict.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Exit_Status(kTool, Run(argc, argv));
}
