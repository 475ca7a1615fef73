// replay_record.cpp -- records a replay by hand: the level runs headless and
// is shown as text; each command typed (or piped in) plays a step, and undo
// takes steps back. Where the planner gets stuck, this finishes the job.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "tools/files.h"
#include "tools/replay/play.h"
#include "tools/replay/steps.h"
#include "tools/usage.h"

namespace {

using namespace replay;

int Usage(FILE* out, int status) {
  std::fputs(
      "usage: replay_record --game brightvein|rubblerun --level N [--seed N] [--pass US]\n"
      "                     -o FILE\n"
      "       replay_record --from REPLAY -o FILE\n"
      "Records a replay by hand. The level runs headless and is shown as text, the\n"
      "player as @; each command typed (or piped in) plays a step. When the level\n"
      "is done, or on save or quit or the end of the input, what was played is\n"
      "written to FILE. --from goes on from a replay's input, such as the .stuck\n"
      "file replay_plan leaves.\n"
      "  --game G    the game\n"
      "  --level N   the built-in level (Brightvein 1 to 13, Rubblerun 1 to 10)\n"
      "  --seed N    the seed (1)\n"
      "  --pass US   the clock step per pass, in microseconds (the game's default)\n"
      "  -h, --help  this text\n"
      "Commands:\n"
      "  left|right|up|down [N]   move N cells (1)\n"
      "  dig DIR                  dig without moving\n"
      "  wait SECONDS             stand still\n"
      "  pass INPUT [N]           N passes of a raw input: \"-\" for none; Brightvein\n"
      "                           keys joined by +, such as ctrl+left (shift ctrl left\n"
      "                           right up down p r next previous j esc f);\n"
      "                           Rubblerun a typed character, such as s or left\n"
      "  undo [N]                 take back the last N commands\n"
      "  show                     the board again\n"
      "  save                     write the replay so far\n"
      "  quit                     stop (the replay so far is written)\n"
      "Example:\n"
      "  replay_record --game brightvein --level 5 -o /tmp/brightvein_05.replay\n"
      "Exit status: 0 when the replay was written, 1 when it could not be or the\n"
      "replay to go on from cannot be read, 2 for a wrong argument or a file that\n"
      "is not a replay.\n",
      out);
  return status;
}

constexpr const char* kTool = "replay_record";
// The most a command may repeat, and the longest wait.
constexpr int kMaxCount = 1000000;
constexpr double kMaxWaitSeconds = 3600;

void Show(const Game& game) {
  const Status s = game.Read();
  std::printf("   ");
  // Two header rows number the columns: the first shows the tens digit only at every tenth column,
  // and the second shows the units digit at each column. So column 23 has '2' above column 20 and
  // '3' under column 23 itself.
  for (int x = 0; x < 40; ++x) std::putchar(x % 10 == 0 ? static_cast<char>('0' + x / 10) : ' ');
  std::printf("\n   ");
  for (int x = 0; x < 40; ++x) std::putchar(static_cast<char>('0' + x % 10));
  std::putchar('\n');
  for (int y = 0; y < 22; ++y) {
    std::printf("%2d ", y);
    for (int x = 0; x < 40; ++x) {
      // '@' is drawn only while the player is active, so it is not shown during the spawn or after
      // a death.
      const bool player = s.Active() && x == s.player_x && y == s.player_y;
      std::putchar(player ? '@' : Cell_Char(game.Cell_At(x, y)));
    }
    std::putchar('\n');
  }
  std::printf("pass %" PRIu64 "  lives %d  diamonds %d/%d%s  player %d,%d  exit %d,%d\n",
              game.Passes(), s.lives, s.diamonds, s.quota, s.exit_open ? " (exit open)" : "",
              s.player_x, s.player_y, s.exit_x, s.exit_y);
}

// A command typed or piped in. A line longer than any command is cut short,
// so that endless input without a newline cannot use up the memory.
bool Read_Command(std::string& line) {
  line.clear();
  int c = 0;
  while ((c = std::getchar()) != EOF && c != '\n') {
    // Characters past 4096 are read and dropped, so the rest of an overlong line never becomes a
    // further command.
    if (line.size() < 4096) line += static_cast<char>(c);
  }
  // Returns false only at the end of input with nothing read, so a last command without a newline
  // still runs.
  return c != EOF || !line.empty();
}

// The count after a command, 1 when it has none.
bool Count(std::istringstream& words, int& n) {
  std::string word;
  n = 1;
  // No word after the command means 1; a word must be a whole number from 1 to kMaxCount. On false
  // the caller skips the command, and words after the count are ignored.
  return !(words >> word) || Whole_Number(kTool, "a count", word.c_str(), 1, kMaxCount, n);
}

bool Parse_Dir(const std::string& word, Dir& out) {
  // Matches against Dir_Name for each entry of kDirs; out is left unchanged when nothing matches.
  for (Dir d : kDirs) {
    if (word == Dir_Name(d)) {
      out = d;
      return true;
    }
  }
  return false;
}

int Run(int argc, char** argv) {
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  // With --from, Parse_Replay replaces r whole, so that file's lives_lost and "also" setups are
  // kept and written again by Save.
  Replay r;
  bool have_game = false;
  const char* level_text = nullptr;
  std::string from;
  std::string out_path;
  uint32_t seed = 1;
  uint64_t pass_us = 0;
  bool have_pass = false;
  bool have_setup = false;  // --level, --seed or --pass, which --from does not take
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // --seed and --pass are handled before the generic checks because they also set have_setup.
    if (a == "--seed") {
      if (!Option_Number(kTool, argc, argv, i, 0, UINT32_MAX, seed)) return Usage(stderr, 2);
      have_setup = true;
      continue;
    }
    if (a == "--pass") {
      if (!Option_Number(kTool, argc, argv, i, 0, UINT64_MAX, pass_us)) return Usage(stderr, 2);
      have_pass = true;
      have_setup = true;
      continue;
    }
    // The four options that remain all take a value, read just below.
    if (a != "--game" && a != "--level" && a != "--from" && a != "-o") {
      Wrong_Argument(kTool, "unknown argument " + sys::Shown(a));
      return Usage(stderr, 2);
    }
    const char* value = Option_Value(kTool, argc, argv, i);
    if (value == nullptr) return Usage(stderr, 2);
    if (a == "--game") {
      if (std::strcmp(value, "brightvein") != 0 && std::strcmp(value, "rubblerun") != 0) {
        Wrong_Argument(kTool,
                       "--game takes brightvein or rubblerun, not \"" + sys::Shown(value) + "\"");
        return Usage(stderr, 2);
      }
      r.setup.game =
          std::strcmp(value, "brightvein") == 0 ? GameKind::kBrightvein : GameKind::kRubblerun;
      have_game = true;
    } else if (a == "--level") {
      level_text = value;
      have_setup = true;
    } else if (a == "--from") {
      from = value;
    } else {
      out_path = value;
    }
  }
  // from.empty() == !have_game is true when both --game and --from are given or when neither is,
  // so exactly one of them is wanted. --level, --seed and --pass are accepted only together with
  // --game.
  if (out_path.empty() || from.empty() == !have_game || (have_setup && !have_game)) {
    Wrong_Argument(kTool,
                   "-o FILE and either --game or --from are wanted (--level, --seed and "
                   "--pass go with --game)");
    return Usage(stderr, 2);
  }
  if (have_game) {
    // The level is 1 unless --level names another within the game's range.
    int level = 1;
    if (level_text != nullptr &&
        !Whole_Number(kTool, "--level", level_text, 1, Level_Count(r.setup.game), level))
      return Usage(stderr, 2);
    r.setup.level = level;
    r.setup.seed = seed;
    r.setup.clock = Default_Clock(r.setup.game);
    if (have_pass) r.setup.clock.pass_us = pass_us;
  }
  std::string error;
  // Refused before any play, so that no command typed is lost to it.
  if (!Output_Allowed(out_path, error)) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return 1;
  }
  if (!from.empty()) {
    std::string text;
    if (!Read_Input(from, text, error)) {
      std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
      return 1;
    }
    if (!Parse_Replay(text, r, error)) {
      std::fprintf(stderr, "%s: %s: %s\n", kTool, sys::ShownPath(from).c_str(), error.c_str());
      return 2;
    }
  }
  std::unique_ptr<Game> game = Make_Game(r.setup.game);
  if (!game) {
    std::fprintf(stderr, "%s: this build has no %s\n", kTool, Game_Name(r.setup.game));
    return 2;
  }

  // The input so far, and where each command began (for undo).
  std::vector<InputRun> input = r.input;
  // Each entry is the pass count from before a command that played, pushed after that command;
  // undo replays to the newest mark.
  std::vector<uint64_t> marks;
  // Cuts input to its first `passes` passes and plays them all again from Begin, because the game
  // cannot step back. Example: runs {5 left, 10 -} cut to 8 give {5 left, 3 -}. Each undo
  // therefore costs a replay from the start of the level.
  auto Replay_To = [&](uint64_t passes) {
    std::vector<InputRun> kept;
    uint64_t left = passes;
    for (const InputRun& run : input) {
      if (left == 0) break;
      const uint32_t take = static_cast<uint32_t>(std::min<uint64_t>(run.count, left));
      Append_Pass(kept, run.input, take);
      left -= take;
    }
    input = kept;
    game->Begin(r.setup);
    for (const InputRun& run : input) {
      for (uint32_t k = 0; k < run.count; ++k) game->Pass(run.input);
    }
  };
  // Writes r's setup and lives_lost with the input so far. A single new comment line replaces any
  // comments from --from. On failure the error is printed and false is returned.
  auto Save = [&] {
    Replay out = r;
    out.input = input;
    out.comments = {std::string(Game_Name(r.setup.game)) + " level " +
                    std::to_string(r.setup.level) + ", recorded by replay_record."};
    if (!Save_Replay(out_path, out, error)) {
      std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
      return false;
    }
    std::printf("written: %s (%" PRIu64 " passes)\n", sys::ShownPath(out_path).c_str(),
                Pass_Count(input));
    return true;
  };

  // Brings the game to the end of the --from input, or only begins the level when the input is
  // empty.
  Replay_To(Pass_Count(input));
  // Commands start where the player stands: no key acts during the spawn
  // sequence (or while the player is dead).
  for (int i = 0; i < 100000 && !game->Read().Active(); ++i) {
    if (game->Pass(kNoInput) != PassEnd::kGoOn) break;
    // The waiting passes go into input too, so the saved replay reaches the same state. No mark
    // covers them, so undo never takes them back.
    Append_Pass(input, kNoInput);
  }
  // lives is refreshed after every command and passed to Step_Do and Step_Pass.
  int lives = game->Read().lives;
  Show(*game);
  std::string line;
  bool done = false;
  // The loop also ends when the prompt cannot be written or the input runs out; either way the
  // replay is saved after it.
  while (!done && std::printf("> ") >= 0 && std::fflush(stdout) == 0 && Read_Command(line)) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command)) continue;
    // before is where this command's passes begin; it becomes the command's mark once the command
    // has played.
    const uint64_t before = Pass_Count(input);
    Outcome outcome = Outcome::kOk;
    Dir dir;
    if (Parse_Dir(command, dir)) {
      int n = 1;
      if (!Count(words, n)) continue;
      // A repeated move stops at the first step that is not kOk, so nothing more is played after a
      // refusal or a death.
      for (int i = 0; i < n && outcome == Outcome::kOk; ++i)
        outcome = Step_Do(*game, {Action::kMove, dir, 0}, lives, input);
    } else if (command == "dig") {
      std::string d;
      if (!(words >> d) || !Parse_Dir(d, dir)) {
        std::printf("dig left|right|up|down\n");
        continue;
      }
      outcome = Step_Do(*game, {Action::kDig, dir, 0}, lives, input);
    } else if (command == "wait") {
      std::string text;
      double seconds = 0;
      if (!(words >> text)) {
        std::printf("wait SECONDS\n");
        continue;
      }
      if (!Seconds_Number(kTool, "wait", text.c_str(), kMaxWaitSeconds, seconds)) continue;
      // wait turns seconds into passes by how far one pass steps the clock; in Rubblerun, an
      // active player adds pump_us per pass. Example: Brightvein's default of 5000 us per pass
      // makes "wait 1" into 1 / 0.005 + 0.5 = 200.5, so 200 passes. The 1e-6 floor keeps a zero
      // pass step from dividing by zero.
      double pass_s = static_cast<double>(r.setup.clock.pass_us) * 1e-6;
      if (r.setup.game == GameKind::kRubblerun && game->Read().Active())
        pass_s += static_cast<double>(r.setup.clock.pump_us) * 1e-6;
      const int passes = static_cast<int>(seconds / std::max(pass_s, 1e-6) + 0.5);
      outcome = Step_Do(*game, {Action::kWait, Dir::kLeft, passes}, lives, input);
    } else if (command == "pass") {
      std::string name;
      int n = 1;
      Input in = kNoInput;
      if (!(words >> name) || !Parse_Input(r.setup.game, name, in)) {
        std::printf("pass INPUT [N]\n");
        continue;
      }
      if (!Count(words, n)) continue;
      // Unlike moves, raw passes go on after a death and stop only at any other outcome.
      for (int i = 0; i < n && (outcome == Outcome::kOk || outcome == Outcome::kDied); ++i)
        outcome = Step_Pass(*game, in, lives, input);
    } else if (command == "undo") {
      int n = 1;
      if (!Count(words, n)) continue;
      // Each undo replays to the newest mark and drops it, so a single undo reverses a whole
      // command: after "left 5", all five moves go back. Once no marks are left, the rest of N
      // does nothing.
      for (int i = 0; i < n && !marks.empty(); ++i) {
        Replay_To(marks.back());
        marks.pop_back();
      }
      lives = game->Read().lives;
      Show(*game);
      continue;
    } else if (command == "show") {
      Show(*game);
      continue;
    } else if (command == "save") {
      Save();
      continue;
    } else if (command == "quit") {
      break;
    } else {
      std::printf(
          "left|right|up|down [N], dig DIR, wait S, pass INPUT [N], undo [N], show, save, "
          "quit\n");
      continue;
    }
    // Only commands that played reach this point, refused moves included, so each of them can be
    // undone.
    marks.push_back(before);
    lives = game->Read().lives;
    Show(*game);
    switch (outcome) {
      case Outcome::kRefused:
        std::printf("(the move did not happen)\n");
        break;
      case Outcome::kDied:
        std::printf("(a life lost: undo to take it back)\n");
        break;
      case Outcome::kDone:
        std::printf("the level is done\n");
        done = true;
        break;
      case Outcome::kEnded:
        std::printf("(the game left the level: undo)\n");
        break;
      case Outcome::kOk:
        break;
    }
  }
  // Reached on "quit", at the end of input, or once the level is done; the exit status is 0 only
  // when this last write worked.
  return Save() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  return Exit_Status(kTool, Run(argc, argv));
}
