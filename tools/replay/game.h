// game.h -- either game as the replay tools see it: started headless on one
// level, played one pass at a time through its real Run_Frame (display pass
// included), read back, hashed, and saved and restored whole so that a
// search can try a move and take it back.
//
// The two games define the same global names, so no program can link both.
// Each game is built with its driver (a Game) and its own copy of the
// platform into a module of its own, libreplay_<game>.so beside the tools;
// Make_Game loads it. The tools see a game only through this class: they
// never call the platform or a game procedure themselves. A game's state is
// global, so one Game of each kind is live at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tools/replay/replay.h"
#include "tools/usage.h"

namespace replay {

// How a pass ended.
enum class PassEnd : uint8_t {
  kGoOn,        // the next pass follows
  kLevelDone,   // the player finished the level in this pass
  kLeftLevel,   // a level key or Esc took the game away from the level
  kProgramEnd,  // the program ended (no lives, a fatal alert, the quit request)
};
const char* Pass_End_Name(PassEnd end);

// What a replay reports of a pass.
struct Status {
  int level = 0;
  int lives = 0;
  int meise = 0;     // 0 no player, 1..30 spawning, 100 active
  int diamonds = 0;  // collected in this attempt
  int quota = 0;
  int player_x = 0, player_y = 0;
  int start_x = 0, start_y = 0;
  int exit_x = 0, exit_y = 0;
  bool exit_open = false;
  bool Active() const { return meise > 99; }
};

// What a cell of the current board holds, as far as a planner cares.
enum class Cell : uint8_t {
  kNothing,  // outside the level
  kSpace,
  kDirt,
  kDiamond,
  kBoulder,
  kWall,       // stops the player, nothing breaks it but a blast
  kSteel,      // stops everything
  kMagicWall,  // dormant or active
  kBlastWall,
  kPlayer,
  kExitOpen,
  kButterfly,
  kFirefly,
  kAmoeba,
  kFollower,
  kBubble,
  kExplosion,
  kSpawn,  // the start cell while the spawn sequence shows it
};
char Cell_Char(Cell cell);

enum class Dir : uint8_t { kLeft, kRight, kUp, kDown };
constexpr Dir kDirs[] = {Dir::kLeft, Dir::kRight, Dir::kUp, Dir::kDown};
constexpr int Dir_X(Dir d) {
  return d == Dir::kLeft ? -1 : d == Dir::kRight ? 1 : 0;
}
constexpr int Dir_Y(Dir d) {
  return d == Dir::kUp ? -1 : d == Dir::kDown ? 1 : 0;
}
const char* Dir_Name(Dir d);

// One global of a game: where it lives, its size, and how many of its first
// bytes a snapshot keeps (the rest must stay 0; the board layers keep only
// the columns a level can reach).
struct Global {
  const char* name;
  void* at;
  size_t size;
  size_t kept;
};

// A game's state at one pass (its globals and its headless platform's),
// made and read only by the game that saved it.
struct Snapshot {
  std::shared_ptr<const void> state;
  uint64_t passes = 0;
};

// What a soak found.
struct SoakReport {
  uint64_t passes = 0;
  double seconds = 0;
  std::vector<uint64_t> level_passes;  // index 1.. the levels
  int lives_ran_out = 0;               // expected: a new program follows
  std::vector<std::string> faults;     // alerts, and every other end of the program
};

// How Begin starts the platform besides the setup.
struct BeginOptions {
  std::string pictures;  // the picture folder; "" none (every picture missing, drawn blank)
  bool draw = true;      // false: the drawing code runs but changes no pixel
};

class Game {
 public:
  virtual ~Game() = default;
  virtual GameKind Kind() const = 0;

  // The headless platform with the setup's seed and clock, every global as
  // at program start, a new game, and the setup's level loaded and started.
  virtual void Begin(const Setup& setup, const BeginOptions& options = {}) = 0;
  // One pass with this input: the clock moves by the setup's pass step,
  // then Run_Frame.
  virtual PassEnd Pass(Input input) = 0;
  // After a pass that finished the level (or chose another): that level
  // loaded and started, as the game's own level loop does it.
  virtual PassEnd Next_Level() = 0;
  // The program's exit status when the last pass ended it.
  virtual int Exit_Status() const = 0;

  virtual Status Read() const = 0;
  // The board layers, hashed: equal boards give equal hashes.
  virtual uint64_t Layers_Hash() const = 0;
  virtual Cell Cell_At(int x, int y) const = 0;
  // The raw tile code of the current board, for printing.
  virtual int Tile_At(int x, int y) const = 0;

  // The input that moves, digs (or does nothing) this way.
  virtual Input Move_Input(Dir d) const = 0;
  virtual Input Dig_Input(Dir d) const = 0;
  // Passes a held move needs at most before it acts (the step repeat), and
  // about how many passes a step takes when the player walks on.
  virtual int Move_Patience() const = 0;
  virtual int Passes_Per_Step() const = 0;
  // True when a move holds its key (Brightvein) rather than typing it once
  // per pass (Rubblerun).
  virtual bool Moves_Are_Held() const = 0;

  // What the planner may try: a move into target (beyond it the next cell
  // that way), a dig of target, and what walking through a cell costs in
  // moves (-1: never), for its distance estimates.
  virtual bool Can_Enter(Cell target, Dir d, Cell beyond) const = 0;
  virtual bool Can_Dig(Cell target, Dir d, Cell beyond) const = 0;
  virtual int Walk_Cost(Cell cell) const = 0;

  // Every global, for snapshots and fresh starts.
  virtual const std::vector<Global>& Globals() const = 0;
  virtual void Save(Snapshot& into) const = 0;
  virtual void Restore(const Snapshot& from) = 0;
  // Passes played since Begin.
  virtual uint64_t Passes() const = 0;

  // The titles of the alerts shown since Begin.
  virtual std::vector<std::string> Alerts() const = 0;

  // Every level for its share of the passes, with random keys from the seed.
  virtual SoakReport Soak(uint64_t passes, uint32_t seed, const BeginOptions& options) = 0;
};

// The folder of the running program, where the modules and the pictures are
// built too.
using ::Program_Folder;

// The game of that kind from its module beside the program, or nullptr
// (and why) when it cannot be loaded.
std::unique_ptr<Game> Make_Game(GameKind game, std::string* why = nullptr);

// A 64-bit hash of bytes, chained through seed: FNV-1a over 64-bit words,
// then a final mix.
inline uint64_t Hash_Bytes(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = seed ^ 0xcbf29ce484222325ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

}  // namespace replay
