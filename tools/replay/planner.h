// planner.h -- makes a replay by searching the deterministic headless game:
// from the level's start it goes after one goal at a time (by default every
// diamond the quota needs, then the exit), trying moves, digs and waits on
// saved states of the whole game and keeping only the ones the player
// survives. Because it plays the real game, it is simply run again when a
// rule changes the random draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/replay/game.h"
#include "tools/replay/replay.h"

namespace replay {

// One step of a plan.
struct Goal {
  enum Kind : uint8_t {
    kCollect,  // diamonds until `count` are collected (0: the quota) or the exit opens
    kExit,     // into the open exit, until the level is done
    kReach,    // stand on (x, y)
    kMove,     // one move towards dir, whatever it does
    kDig,      // one dig towards dir
    kWait,     // stand still for `seconds`
    kKill,     // until a butterfly or firefly is gone
    kGrab,     // take the diamond at (x, y)
  };
  Kind kind = kCollect;
  int x = 0, y = 0;
  int count = 0;
  Dir dir = Dir::kLeft;
  double seconds = 0;
};

// A plan as text, one goal per line ("#" starts a comment):
//   collect [N]   reach X Y   grab X Y   move DIR   dig DIR   wait SECONDS   kill   exit
bool Parse_Plan(std::string_view text, std::vector<Goal>& out, std::string& error);
std::string Describe_Goal(const Goal& goal);
// Collect, then exit.
std::vector<Goal> Default_Plan();

struct PlanOptions {
  int search_nodes = 4000;         // nodes one search may expand
  double lookahead_seconds = 1.2;  // how long the player must survive standing still
  double wait_seconds = 0.3;       // one wait action of the search
  int retries = 6;                 // waits of a few seconds after a failed search
  int escape_moves = 1;            // moves a kept step may need before standing still is safe
  int backtracks = 40;             // diamonds taken back when no way is left
  // Stand still this long before every move and dig, so that a held key's
  // repeat is due again in every setup and each moves in the same pass even
  // where another clock step puts its repeat a pass later (0: move at once).
  double settle_seconds = 0;
  bool verbose = false;
  // Setups that must survive every kept step as the main one does (same
  // input, another seed, say): the plan then does not rest on one roll.
  std::vector<Setup> robust;
};

class Planner {
 public:
  Planner(Game& game, const Setup& setup, const PlanOptions& options);
  ~Planner();
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;

  // Plays the plan from the level's start. True when the level is done;
  // otherwise why says where it stuck. Kept() holds the input kept so far either way.
  bool Follow(const std::vector<Goal>& plan, std::string& why);
  const std::vector<InputRun>& Kept() const;
  // Search nodes expanded in all.
  uint64_t Nodes() const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace replay
