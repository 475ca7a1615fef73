// play.cpp -- a replay's input through a game, and the verdict on it.
#include "tools/replay/play.h"

#include <cinttypes>
#include <cstdio>

namespace replay {

// Plays a replay's input on a fresh game pass by pass, collecting into a PlayResult the passes
// played, lives lost, new alert titles and how the last pass ended. Proves turns that result into
// a verdict with a reason, and Describe_Pass turns one watched pass into a line. Play stops at the
// first pass that finishes the level or ends any other way than kGoOn, so passes can stay below
// input_passes.
PlayResult Play(Game& game, const Setup& setup, const std::vector<InputRun>& input,
                const PlayOptions& options) {
  PlayResult result;
  result.input_passes = Pass_Count(input);
  game.Begin(setup, options.begin);
  const int lives_at_start = game.Read().lives;
  // Alerts() is read whole after every pass; alerts_seen marks how many were already copied, so
  // each title lands in the result once.
  size_t alerts_seen = 0;
  for (const InputRun& run : input) {
    for (uint32_t i = 0; i < run.count; ++i) {
      const PassEnd end = game.Pass(run.input);
      ++result.passes;
      result.end = end;
      const Status status = game.Read();
      // Measured against the lives at Begin each pass, not summed, so lives gained later lower it
      // again.
      result.lives_lost = lives_at_start - status.lives;
      const std::vector<std::string> alerts = game.Alerts();
      for (; alerts_seen < alerts.size(); ++alerts_seen)
        result.alerts.push_back(alerts[alerts_seen]);
      if (options.watch) {
        PassReport report;
        report.pass = result.passes;
        report.input = run.input;
        report.end = end;
        report.status = status;
        if (options.hash_every_pass) {
          report.hashed = true;
          report.hash = game.Layers_Hash();
        }
        options.watch(report);
      }
      if (end == PassEnd::kLevelDone) {
        result.done = true;
        return result;
      }
      // Only a program end carries an exit status; leaving the level just stops play.
      if (end != PassEnd::kGoOn) {
        if (end == PassEnd::kProgramEnd) result.exit_status = game.Exit_Status();
        return result;
      }
    }
  }
  // Reached when the input runs out with every pass going on: done stays false and end kGoOn.
  return result;
}

// Checks in a fixed order and reports the first failure, so an alert fails even a done level.
bool Proves(const PlayResult& result, int lives_lost_allowed, std::string& why) {
  char text[200];
  if (!result.alerts.empty()) {
    why = "an alert: \"" + result.alerts.front() + "\"";
    return false;
  }
  if (result.end == PassEnd::kProgramEnd) {
    std::snprintf(text, sizeof text, "the program ended in pass %" PRIu64 " (status %d)",
                  result.passes, result.exit_status);
    why = text;
    return false;
  }
  if (result.end == PassEnd::kLeftLevel) {
    std::snprintf(text, sizeof text, "the game left the level in pass %" PRIu64, result.passes);
    why = text;
    return false;
  }
  if (!result.done) {
    std::snprintf(text, sizeof text, "the level is not done after all %" PRIu64 " passes",
                  result.passes);
    why = text;
    return false;
  }
  if (result.lives_lost > lives_lost_allowed) {
    std::snprintf(text, sizeof text, "%d lives lost, %d allowed", result.lives_lost,
                  lives_lost_allowed);
    why = text;
    return false;
  }
  std::snprintf(text, sizeof text, "done in pass %" PRIu64 " of %" PRIu64 ", %d lives lost",
                result.passes, result.input_passes, result.lives_lost);
  why = text;
  return true;
}

std::string Describe_Pass(GameKind game, const PassReport& r) {
  char text[256];
  std::snprintf(text, sizeof text,
                "%8" PRIu64
                " %-11s %-12s level %2d lives %4d meise %3d diamonds %3d/%-3d "
                "player %2d,%-2d%s",
                r.pass, Input_Name(game, r.input).c_str(), Pass_End_Name(r.end), r.status.level,
                r.status.lives, r.status.meise, r.status.diamonds, r.status.quota,
                r.status.player_x, r.status.player_y, r.status.exit_open ? " exit-open" : "");
  std::string line = text;
  if (r.hashed) {
    // Zero-padded to 16 hex digits, so hash columns line up.
    std::snprintf(text, sizeof text, " hash %016" PRIx64, r.hash);
    line += text;
  }
  return line;
}

}  // namespace replay
