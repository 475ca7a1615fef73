// play.h -- plays a replay's input on a game, pass by pass, and says whether
// it proves the level: done, with no more lives lost than the replay allows,
// and no alert.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/replay/game.h"
#include "tools/replay/replay.h"

namespace replay {

struct PassReport {
  uint64_t pass = 0;  // 1 for the first
  Input input = kNoInput;
  PassEnd end = PassEnd::kGoOn;
  Status status;
  bool hashed = false;  // hash holds the layers' hash (asked for)
  uint64_t hash = 0;
};
using PassWatcher = std::function<void(const PassReport&)>;

struct PlayResult {
  bool done = false;    // the level was finished
  uint64_t passes = 0;  // passes played (up to and with the one that finished it)
  uint64_t input_passes = 0;
  int lives_lost = 0;
  PassEnd end = PassEnd::kGoOn;  // how the last pass played ended
  int exit_status = 0;
  std::vector<std::string> alerts;  // the titles of every alert shown
};

struct PlayOptions {
  BeginOptions begin;
  bool hash_every_pass = false;  // fill PassReport::hash
  PassWatcher watch;             // called after every pass
};

PlayResult Play(Game& game, const Setup& setup, const std::vector<InputRun>& input,
                const PlayOptions& options = {});

// Done, within the lives the replay may lose, and without an alert. Else
// false, and why says what went wrong.
bool Proves(const PlayResult& result, int lives_lost_allowed, std::string& why);

// One line for a pass: its number, how it ended, level, lives, spawn state,
// diamonds, player cell, and the hash when the pass has one.
std::string Describe_Pass(GameKind game, const PassReport& report);

}  // namespace replay
