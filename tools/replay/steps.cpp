// steps.cpp -- one pass, one move, one dig or one wait on the live game.
#include "tools/replay/steps.h"

namespace replay {

// The input is logged before the outcome is judged, so the log holds every pass that was played,
// including the one that ended the level. Died compares against the caller's lives, not against
// the lives before this pass.
Outcome Step_Pass(Game& game, Input input, int lives, std::vector<InputRun>& log) {
  const PassEnd end = game.Pass(input);
  Append_Pass(log, input);
  if (end == PassEnd::kLevelDone) return Outcome::kDone;
  // Any end other than the level being done, such as the program ending, counts as ended.
  if (end != PassEnd::kGoOn) return Outcome::kEnded;
  if (game.Read().lives < lives) return Outcome::kDied;
  return Outcome::kOk;
}

Outcome Step_Do(Game& game, const Action& action, int lives, std::vector<InputRun>& log) {
  switch (action.kind) {
    case Action::kMove: {
      const Status s0 = game.Read();
      // Each try is one keyed pass and, for typed keys, one keyless pass; a patience of 4
      // therefore costs at most 8 passes before the move is refused.
      for (int i = 0; i < game.Move_Patience(); ++i) {
        Outcome o = Step_Pass(game, game.Move_Input(action.dir), lives, log);
        if (o != Outcome::kOk) return o;
        const Status s = game.Read();
        if (s.player_x != s0.player_x || s.player_y != s0.player_y) return Outcome::kOk;
        // A typed key steps at once after a pass without one.
        if (!game.Moves_Are_Held()) {
          o = Step_Pass(game, kNoInput, lives, log);
          if (o != Outcome::kOk) return o;
        }
      }
      return Outcome::kRefused;
    }
    case Action::kDig:
      return Step_Pass(game, game.Dig_Input(action.dir), lives, log);
    case Action::kWait:
      for (int i = 0; i < action.passes; ++i) {
        const Outcome o = Step_Pass(game, kNoInput, lives, log);
        if (o != Outcome::kOk) return o;
      }
      return Outcome::kOk;
  }
  // This is reached only by a kind outside the enum, which is treated as ended.
  return Outcome::kEnded;
}

}  // namespace replay
