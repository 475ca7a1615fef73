// steps.h -- the player's steps as the planner and the recorder take them:
// one pass, or one move, dig or wait played on the live game with the input
// it took appended to a log, and how it turned out.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/replay/game.h"
#include "tools/replay/replay.h"

namespace replay {

enum class Outcome : uint8_t {
  kOk,
  kRefused,  // the move did not happen
  kDied,     // a life was lost
  kDone,     // the level is done
  kEnded,    // the program ended or the game left the level
};

struct Action {
  enum Kind : uint8_t { kMove, kDig, kWait } kind = kWait;
  Dir dir = Dir::kLeft;
  int passes = 0;  // kWait
};

// One pass with this input. Died: the lives fell below `lives`.
Outcome Step_Pass(Game& game, Input input, int lives, std::vector<InputRun>& log);
// A move holds (or types) its key until the player has moved, at most the
// game's patience; a dig takes one pass; a wait its passes without input.
Outcome Step_Do(Game& game, const Action& action, int lives, std::vector<InputRun>& log);

}  // namespace replay
