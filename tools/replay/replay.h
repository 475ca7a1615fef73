// replay.h -- a replay: one built-in level of either game played headless
// from its start to the pass in which it is done, as a small text file: the
// game, the level, the seed, the clock model, the lives it may lose, further
// seeds or clock models it must also survive, and the input of every pass.
//
//   # Brightvein level 1
//   game brightvein
//   level 1
//   seed 1
//   clock start 3600000000 pass 5000 read 1 pump 33334
//   lives-lost 0
//   also seed 2
//   input
//   412 -
//   9 up
//   1 ctrl+left
//   end
//
// Each input line is a run: a number of passes and what they hold. For
// Brightvein that is the set of keys held down ("-" for none); for Rubblerun
// the character typed in the pass's one pump ("-" for none).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

enum class GameKind : uint8_t { kBrightvein, kRubblerun };

const char* Game_Name(GameKind game);
// A replay plays one of the game's built-in levels, 1 to this.
int Level_Count(GameKind game);

// How the headless clock moves, in microseconds: at the start, before every
// pass, at every clock reading and with every event pump.
struct ClockModel {
  uint64_t start_us = 3600000000;  // an hour of uptime: every stamp of 0 lies long past
  uint64_t pass_us = 0;
  uint64_t read_us = 0;
  uint64_t pump_us = 33334;  // the platform's two ticks
  friend bool operator==(const ClockModel&, const ClockModel&) = default;
};

// Everything a run depends on besides its input.
struct Setup {
  GameKind game = GameKind::kBrightvein;
  int level = 1;
  uint32_t seed = 1;
  ClockModel clock;
  friend bool operator==(const Setup&, const Setup&) = default;
};

// The clock model a game's replays use unless told otherwise.
ClockModel Default_Clock(GameKind game);

// One pass's input. Brightvein: a set of kKey bits. Rubblerun: the byte of
// the character typed (28 to 31 the arrows), 0 for none.
using Input = uint16_t;
constexpr Input kNoInput = 0;

// Brightvein's keys a replay can hold.
enum : Input {
  kKeyBitLeft = 1 << 0,
  kKeyBitRight = 1 << 1,
  kKeyBitUp = 1 << 2,
  kKeyBitDown = 1 << 3,
  kKeyBitControl = 1 << 4,
  kKeyBitShift = 1 << 5,
  kKeyBitPause = 1 << 6,  // P; a space is typed for it, so the pause ends at once
  kKeyBitRestart = 1 << 7,
  kKeyBitNextLevel = 1 << 8,
  kKeyBitPreviousLevel = 1 << 9,
  kKeyBitJoker = 1 << 10,
  kKeyBitEsc = 1 << 11,
  kKeyBitRate = 1 << 12,  // F
};

// A number of passes with the same input, at most kMaxRun.
struct InputRun {
  uint32_t count = 0;
  Input input = kNoInput;
  friend bool operator==(const InputRun&, const InputRun&) = default;
};
constexpr uint32_t kMaxRun = UINT32_MAX;

struct Replay {
  std::vector<std::string> comments;  // the lines before "game", without "# "
  Setup setup;
  int lives_lost = 0;       // the most lives the run may lose and still count
  std::vector<Setup> also;  // further setups the same input must finish too
  std::vector<InputRun> input;
};

// Passes in the input.
uint64_t Pass_Count(const std::vector<InputRun>& input);
// Appends one pass, joining it to the last run when the input is the same
// (up to kMaxRun: the passes past it begin a new run).
void Append_Pass(std::vector<InputRun>& input, Input pass_input, uint32_t count = 1);

// The text of a replay and back. Parsing names the line of the first fault;
// lines of the same input in a row are one run, and past kMaxRun a fault.
// Loading reads only a regular file (tools/files.h); saving leaves the file
// whole or as it was.
std::string Format_Replay(const Replay& replay);
bool Parse_Replay(std::string_view text, Replay& out, std::string& error);
bool Load_Replay(const std::string& path, Replay& out, std::string& error);
bool Save_Replay(const std::string& path, const Replay& replay, std::string& error);

// "-", "up", "ctrl+left" (Brightvein); "-", "right", "s" (Rubblerun).
std::string Input_Name(GameKind game, Input input);
bool Parse_Input(GameKind game, std::string_view name, Input& out);

// The lines "also ..." say only what differs from the main setup.
std::string Describe_Difference(const Setup& main, const Setup& other);

}  // namespace replay
