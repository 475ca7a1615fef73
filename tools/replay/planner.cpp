// planner.cpp -- the search behind replay_plan. Every step is played on the
// real game; a step is kept only when the player is still alive after it and
// would survive standing still for a while (or stepping aside once). A
// search is best-first over saved game states, ordered by the time spent
// plus the estimated walk to the nearest target.
#include "tools/replay/planner.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <queue>
#include <set>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "tools/replay/play.h"
#include "tools/replay/steps.h"

namespace replay {

// ---------------------------------------------------------------------------
// Plans as text
// ---------------------------------------------------------------------------

namespace {

bool Parse_Dir(const std::string& word, Dir& out) {
  for (Dir d : kDirs) {
    if (word == Dir_Name(d)) {
      out = d;
      return true;
    }
  }
  return false;
}

}  // namespace

bool Parse_Plan(std::string_view text, std::vector<Goal>& out, std::string& error) {
  std::vector<Goal> plan;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    Goal g;
    bool ok = true;
    std::string dir;
    if (word == "collect") {
      g.kind = Goal::kCollect;
      if (!(words >> g.count)) {
        g.count = 0;
      } else if (words >> word) {
        ok = word == "in" && (words >> g.x >> g.y >> g.x1 >> g.y1) && g.x <= g.x1 && g.y <= g.y1;
        g.area = true;
      }
    } else if (word == "exit") {
      g.kind = Goal::kExit;
    } else if (word == "any-order") {
      g.kind = Goal::kLoosen;
    } else if (word == "kill") {
      g.kind = Goal::kKill;
      std::string how;
      if (words >> how) {
        g.strike = how == "move" ? Goal::kStrikeMove : Goal::kStrikeDig;
        ok = (how == "move" || how == "dig") && (words >> dir) && Parse_Dir(dir, g.dir);
      }
    } else if (word == "grab") {
      g.kind = Goal::kGrab;
      ok = static_cast<bool>(words >> g.x >> g.y);
    } else if (word == "reach") {
      g.kind = Goal::kReach;
      ok = static_cast<bool>(words >> g.x >> g.y);
    } else if (word == "move" || word == "dig") {
      g.kind = word == "move" ? Goal::kMove : Goal::kDig;
      ok = (words >> dir) && Parse_Dir(dir, g.dir);
    } else if (word == "wait") {
      g.kind = Goal::kWait;
      ok = static_cast<bool>(words >> g.seconds) && g.seconds >= 0;
    } else {
      ok = false;
    }
    if (!ok) {
      error = "plan line " + std::to_string(number) + ": cannot read \"" + sys::Shown(line) + "\"";
      return false;
    }
    plan.push_back(g);
  }
  out = std::move(plan);
  return true;
}

std::string Describe_Goal(const Goal& g) {
  switch (g.kind) {
    case Goal::kCollect:
      if (g.area)
        return "collect " + std::to_string(g.count) + " in " + std::to_string(g.x) + " " +
               std::to_string(g.y) + " " + std::to_string(g.x1) + " " + std::to_string(g.y1);
      return g.count > 0 ? "collect " + std::to_string(g.count) : "collect";
    case Goal::kExit:
      return "exit";
    case Goal::kKill:
      if (g.strike == Goal::kNoStrike) return "kill";
      return std::string(g.strike == Goal::kStrikeMove ? "kill move " : "kill dig ") +
             Dir_Name(g.dir);
    case Goal::kLoosen:
      return "any-order";
    case Goal::kGrab:
      return "grab " + std::to_string(g.x) + " " + std::to_string(g.y);
    case Goal::kReach:
      return "reach " + std::to_string(g.x) + " " + std::to_string(g.y);
    case Goal::kMove:
      return std::string("move ") + Dir_Name(g.dir);
    case Goal::kDig:
      return std::string("dig ") + Dir_Name(g.dir);
    case Goal::kWait:
      return "wait " + std::to_string(g.seconds);
  }
  return "?";
}

std::vector<Goal> Default_Plan() {
  Goal collect;
  collect.kind = Goal::kCollect;
  Goal exit;
  exit.kind = Goal::kExit;
  return {collect, exit};
}

// ---------------------------------------------------------------------------
// The search
// ---------------------------------------------------------------------------

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 22;
constexpr int kUnreachable = 1 << 20;
// The slack of an "any-order" line: the further setups' counts may differ by anything.
constexpr int kAnySlack = 1 << 20;

// The cells a search heads for, on the live board.
using TargetFn = std::function<std::vector<std::pair<int, int>>()>;
// True when the search has got what it wanted, on the live game.
using GoalFn = std::function<bool(Outcome)>;

}  // namespace

struct Planner::Impl {
  Game& game;
  Setup setup;
  PlanOptions options;
  std::vector<InputRun> input;
  uint64_t nodes = 0;
  int lives = 0;
  int lookahead_passes = 0;
  int wait_passes = 0;
  int settle_passes = 0;

  // Another setup that plays the same input in step with the main one.
  struct Variant {
    Setup setup;
    Snapshot state;
  };
  std::vector<Variant> variants;

  Impl(Game& g, const Setup& s, const PlanOptions& o) : game(g), setup(s), options(o) {
    lookahead_passes = Passes_For(o.lookahead_seconds);
    wait_passes = Passes_For(o.wait_seconds);
    settle_passes = o.settle_seconds > 0 ? Passes_For(o.settle_seconds) : 0;
  }

  // Passes of active play that take this long; Rubblerun's last a pump each.
  int Passes_For(double seconds) const {
    double pass_s = static_cast<double>(setup.clock.pass_us) * 1e-6;
    if (setup.game == GameKind::kRubblerun)
      pass_s += static_cast<double>(setup.clock.pump_us) * 1e-6;
    return std::max(1, static_cast<int>(std::lround(seconds / std::max(pass_s, 1e-6))));
  }

  void Log(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (!options.verbose) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
  }

  // ---- one pass and one action on the live game ----

  Outcome Pass(Input in, std::vector<InputRun>& log) { return Step_Pass(game, in, lives, log); }

  Outcome Do(const Action& a, std::vector<InputRun>& log) {
    if (a.kind != Action::kWait && settle_passes > 0) {
      const Outcome o = Step_Do(game, {Action::kWait, a.dir, settle_passes}, lives, log);
      if (o != Outcome::kOk) return o;
    }
    return Step_Do(game, a, lives, log);
  }

  // Standing still for the look-ahead, then back to where it was.
  bool Survives_Standing() {
    Snapshot here;
    game.Save(here);
    std::vector<InputRun> scratch;
    bool alive = true;
    for (int i = 0; i < lookahead_passes; ++i) {
      const Outcome o = Pass(kNoInput, scratch);
      if (o == Outcome::kDone) break;
      if (o != Outcome::kOk) {
        alive = false;
        break;
      }
    }
    game.Restore(here);
    return alive;
  }

  // Safe where standing still is survived, or after a few moves first (as
  // many as the options allow: leaving a hole under a boulder takes two).
  bool Safe() { return Safe_Within(std::max(1, options.escape_moves)); }

  bool Safe_Within(int moves) {
    if (Survives_Standing()) return true;
    if (moves <= 0) return false;
    Snapshot here;
    game.Save(here);
    bool safe = false;
    for (Dir d : kDirs) {
      if (!Move_Worth_Trying(d)) continue;
      std::vector<InputRun> scratch;
      if (Do({Action::kMove, d, 0}, scratch) == Outcome::kOk && Safe_Within(moves - 1)) safe = true;
      game.Restore(here);
      if (safe) break;
    }
    return safe;
  }

  // ---- what a search may try ----

  Cell Around(int dx, int dy) const {
    const Status s = game.Read();
    return game.Cell_At(s.player_x + dx, s.player_y + dy);
  }

  bool Move_Worth_Trying(Dir d) const {
    return game.Can_Enter(Around(Dir_X(d), Dir_Y(d)), d, Around(2 * Dir_X(d), 2 * Dir_Y(d)));
  }

  // A dig is worth a node when it takes a diamond without stepping, or
  // empties the cell under something that will then fall, or opens a cell
  // that a move could not enter.
  bool Dig_Worth_Trying(Dir d) const {
    const int dx = Dir_X(d);
    const int dy = Dir_Y(d);
    const Cell target = Around(dx, dy);
    if (!game.Can_Dig(target, d, Around(2 * dx, 2 * dy))) return false;
    if (target == Cell::kDiamond) return true;
    const Cell above = Around(dx, dy - 1);
    if (target == Cell::kDirt) return above == Cell::kBoulder || above == Cell::kDiamond;
    return !game.Can_Enter(target, d, Around(2 * dx, 2 * dy));
  }

  std::vector<Action> Actions() const {
    std::vector<Action> actions;
    for (Dir d : kDirs) {
      if (Move_Worth_Trying(d)) actions.push_back({Action::kMove, d, 0});
    }
    for (Dir d : kDirs) {
      if (Dig_Worth_Trying(d)) actions.push_back({Action::kDig, d, 0});
    }
    actions.push_back({Action::kWait, Dir::kLeft, wait_passes});
    return actions;
  }

  // ---- the estimate ----

  // Steps from the player to the nearest target, walking costs of the live
  // board; kUnreachable when none can be reached.
  int Distance(const std::vector<std::pair<int, int>>& targets) const {
    const Status s = game.Read();
    int cost[kWidth][kHeight];
    int dist[kWidth][kHeight];
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) {
        cost[x][y] = game.Walk_Cost(game.Cell_At(x, y));
        dist[x][y] = kUnreachable;
      }
    }
    using Item = std::pair<int, int>;  // distance, cell
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    for (auto [x, y] : targets) {
      if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
      dist[x][y] = 0;
      queue.push({0, x * kHeight + y});
    }
    while (!queue.empty()) {
      const auto [d, cell] = queue.top();
      queue.pop();
      const int x = cell / kHeight;
      const int y = cell % kHeight;
      if (d > dist[x][y]) continue;
      if (x == s.player_x && y == s.player_y) return d;
      // Walking into (x, y) from a neighbour costs (x, y)'s own cost.
      const int step = (x == s.player_x && y == s.player_y) ? 0 : cost[x][y];
      if (step < 0 && d > 0) continue;
      for (Dir dir : kDirs) {
        const int nx = x + Dir_X(dir);
        const int ny = y + Dir_Y(dir);
        if (nx < 0 || nx >= kWidth || ny < 0 || ny >= kHeight) continue;
        const int nd = d + std::max(step, 1);
        if (nd < dist[nx][ny]) {
          dist[nx][ny] = nd;
          queue.push({nd, nx * kHeight + ny});
        }
      }
    }
    return kUnreachable;
  }

  uint64_t Key() const {
    const Status s = game.Read();
    unsigned char cells[kWidth * kHeight + 8];
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y)
        cells[x * kHeight + y] = static_cast<unsigned char>(game.Cell_At(x, y));
    }
    cells[kWidth * kHeight + 0] = static_cast<unsigned char>(s.player_x);
    cells[kWidth * kHeight + 1] = static_cast<unsigned char>(s.player_y);
    cells[kWidth * kHeight + 2] = static_cast<unsigned char>(s.diamonds);
    cells[kWidth * kHeight + 3] = static_cast<unsigned char>(s.diamonds >> 8);
    cells[kWidth * kHeight + 4] = s.exit_open ? 1 : 0;
    cells[kWidth * kHeight + 5] = static_cast<unsigned char>(std::min(s.meise, 200));
    cells[kWidth * kHeight + 6] = 0;
    cells[kWidth * kHeight + 7] = 0;
    return Hash_Bytes(cells, sizeof cells, 0);
  }

  // ---- keeping what was found ----

  // A further setup's diamonds against the main game's: the same, or within
  // the slack the options allow (where blasts leave diamonds lying as the
  // rolls fall, each setup may take its own ones).
  bool Diamonds_Agree(const Status& got, const Status& want) const {
    return std::abs(got.diamonds - want.diamonds) <= options.diamond_slack;
  }

  // Every further setup has `count` diamonds or an open exit.
  bool Variants_Have(int count) {
    if (variants.empty()) return true;
    Snapshot live;
    game.Save(live);
    bool all = true;
    for (const Variant& v : variants) {
      game.Restore(v.state);
      const Status s = game.Read();
      if (s.diamonds < count && !s.exit_open) all = false;
    }
    game.Restore(live);
    return all;
  }

  // Plays the steps on every variant; true when each survives and ends in
  // the same place as the main game.
  bool Variants_Agree(const std::vector<InputRun>& steps, const Snapshot& main_after) {
    if (variants.empty()) return true;
    game.Restore(main_after);
    const Status want = game.Read();
    bool agree = true;
    std::vector<Snapshot> after(variants.size());
    for (size_t v = 0; v < variants.size() && agree; ++v) {
      game.Restore(variants[v].state);
      std::vector<InputRun> scratch;
      for (const InputRun& run : steps) {
        for (uint32_t i = 0; i < run.count && agree; ++i) {
          const Outcome o = Pass(run.input, scratch);
          if (o == Outcome::kDied || o == Outcome::kEnded) agree = false;
        }
      }
      const Status got = game.Read();
      if (got.player_x != want.player_x || got.player_y != want.player_y ||
          !Diamonds_Agree(got, want) || !Survives_Standing())
        agree = false;
      game.Save(after[v]);
    }
    if (agree) {
      for (size_t v = 0; v < variants.size(); ++v) variants[v].state = std::move(after[v]);
    }
    game.Restore(main_after);
    return agree;
  }

  void Keep(const std::vector<InputRun>& steps) {
    for (const InputRun& run : steps) Append_Pass(input, run.input, run.count);
  }

  // ---- a search ----

  struct Node {
    Snapshot state;
    std::vector<Snapshot> variant_states;  // each variant after the same input
    int parent = -1;
    std::vector<InputRun> steps;  // from the parent
    uint64_t passes = 0;          // from the search's start
  };

  // Plays the steps on every variant from the parent's states; true when
  // each is alive afterwards with the player where the main game has it and
  // the same diamonds. The main game is live again afterwards.
  bool Variants_Follow(const Node& parent, const std::vector<InputRun>& steps,
                       const Snapshot& main_after, std::vector<Snapshot>& after) {
    if (variants.empty()) return true;
    const Status want = game.Read();
    bool follow = true;
    after.assign(variants.size(), {});
    for (size_t v = 0; v < variants.size() && follow; ++v) {
      game.Restore(parent.variant_states[v]);
      std::vector<InputRun> scratch;
      for (const InputRun& run : steps) {
        for (uint32_t i = 0; i < run.count && follow; ++i) {
          const Outcome o = Pass(run.input, scratch);
          if (o == Outcome::kDied || o == Outcome::kEnded) follow = false;
        }
      }
      const Status got = game.Read();
      if (got.player_x != want.player_x || got.player_y != want.player_y ||
          !Diamonds_Agree(got, want))
        follow = false;
      game.Save(after[v]);
    }
    game.Restore(main_after);
    return follow;
  }

  // Searches from the live state for a state where goal holds. On success
  // the live game stands there and the steps are returned; on failure the
  // live game is back where it started.
  bool Search(const TargetFn& targets, const GoalFn& goal, std::vector<InputRun>& steps,
              std::unordered_set<uint64_t>& rejected) {
    std::vector<Node> tree;
    tree.reserve(256);
    tree.emplace_back();
    game.Save(tree[0].state);
    for (const Variant& v : variants) tree[0].variant_states.push_back(v.state);
    if (goal(Outcome::kOk)) return true;

    using Item = std::pair<double, int>;  // estimate, node
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    std::unordered_set<uint64_t> seen = rejected;
    seen.insert(Key());
    const double per_step = game.Passes_Per_Step();
    open.push({0, 0});
    int expanded = 0;
    while (!open.empty() && expanded < options.search_nodes) {
      const int at = open.top().second;
      open.pop();
      ++expanded;
      ++nodes;
      game.Restore(tree[static_cast<size_t>(at)].state);
      const std::vector<Action> actions = Actions();
      for (const Action& a : actions) {
        game.Restore(tree[static_cast<size_t>(at)].state);
        std::vector<InputRun> log;
        const Outcome o = Do(a, log);
        if (o == Outcome::kDied || o == Outcome::kEnded || o == Outcome::kRefused) continue;
        const bool reached = goal(o);
        const uint64_t key = Key();
        if (!seen.insert(key).second) continue;
        if (o != Outcome::kDone && !Safe()) continue;
        Node child;
        game.Save(child.state);
        if (!Variants_Follow(tree[static_cast<size_t>(at)], log, child.state, child.variant_states))
          continue;
        child.parent = at;
        child.steps = std::move(log);
        child.passes = tree[static_cast<size_t>(at)].passes + Pass_Count(child.steps);
        if (reached) {
          std::vector<InputRun> path = child.steps;
          for (int p = at; p > 0; p = tree[static_cast<size_t>(p)].parent) {
            const auto& s = tree[static_cast<size_t>(p)].steps;
            path.insert(path.begin(), s.begin(), s.end());
          }
          for (size_t v = 0; v < variants.size(); ++v) variants[v].state = child.variant_states[v];
          game.Restore(child.state);
          steps.clear();
          for (const InputRun& run : path) Append_Pass(steps, run.input, run.count);
          return true;
        }
        const int d = Distance(targets());
        const double estimate =
            static_cast<double>(child.passes) + 2.0 * per_step * (d >= kUnreachable ? 200.0 : d);
        tree.push_back(std::move(child));
        open.push({estimate, static_cast<int>(tree.size() - 1)});
      }
      // An expanded node's state is never needed again; the root's is, to
      // go back when nothing is found.
      if (at > 0) {
        tree[static_cast<size_t>(at)].state.state.reset();
        tree[static_cast<size_t>(at)].variant_states.clear();
      }
    }
    game.Restore(tree[0].state);
    return false;
  }

  // ---- goals ----

  std::vector<std::pair<int, int>> Cells_Of(Cell kind) const {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < kWidth; ++x) {
      for (int y = 0; y < kHeight; ++y) {
        if (game.Cell_At(x, y) == kind) cells.push_back({x, y});
      }
    }
    return cells;
  }

  // Searches, and after a failure waits a while where that is safe and
  // tries again: a world that moves may open a way.
  bool Search_With_Retries(const char* what, const TargetFn& targets, const GoalFn& goal,
                           std::string& why) {
    std::unordered_set<uint64_t> rejected;
    for (int attempt = 0; attempt <= options.retries; ++attempt) {
      std::vector<InputRun> steps;
      const uint64_t before = nodes;
      if (Search(targets, goal, steps, rejected)) {
        Keep(steps);
        Log("  %s: %" PRIu64 " passes, %" PRIu64 " nodes; now pass %" PRIu64 "\n", what,
            Pass_Count(steps), nodes - before, Pass_Count(input));
        return true;
      }
      Log("  %s: no way found (%" PRIu64 " nodes); waiting\n", what, nodes - before);
      // Wait in small steps while standing still stays safe.
      for (int i = 0; i < 8; ++i) {
        if (!Survives_Standing()) break;
        Snapshot before_wait;
        game.Save(before_wait);
        std::vector<InputRun> log;
        const Outcome o = Do({Action::kWait, Dir::kLeft, wait_passes}, log);
        Snapshot after_wait;
        game.Save(after_wait);
        if (o != Outcome::kOk || !Variants_Agree(log, after_wait)) {
          game.Restore(before_wait);
          break;
        }
        Keep(log);
      }
    }
    const Status s = game.Read();
    why = std::string("no way to ") + what + " from " + std::to_string(s.player_x) + "," +
          std::to_string(s.player_y) + " at pass " + std::to_string(Pass_Count(input)) + " with " +
          std::to_string(s.diamonds) + " diamonds";
    return false;
  }

  // ---- going back ----

  // A state the plan can go back to: the game's, every variant's, and how
  // much input had been kept.
  struct Checkpoint {
    Snapshot main;
    std::vector<Snapshot> variants;
    uint64_t passes = 0;
    std::set<std::pair<int, int>> banned;  // cells whose diamond led nowhere from here
    std::pair<int, int> taken{-1, -1};     // where the next diamond was taken
  };

  Checkpoint Here() {
    Checkpoint c;
    game.Save(c.main);
    for (const Variant& v : variants) c.variants.push_back(v.state);
    c.passes = Pass_Count(input);
    return c;
  }

  void Return_To(const Checkpoint& c) {
    game.Restore(c.main);
    for (size_t v = 0; v < variants.size(); ++v) variants[v].state = c.variants[v];
    std::vector<InputRun> kept;
    uint64_t left = c.passes;
    for (const InputRun& run : input) {
      if (left == 0) break;
      const uint32_t take = static_cast<uint32_t>(std::min<uint64_t>(run.count, left));
      Append_Pass(kept, run.input, take);
      left -= take;
    }
    input = std::move(kept);
  }

  // Diamonds one at a time, the nearest first (of the goal's rectangle, when
  // it has one). When no way is left, back to the diamond before and another
  // one from there.
  bool Collect(const Goal& goal, std::string& why) {
    const int count = goal.count;
    std::vector<Checkpoint> trail;
    trail.push_back(Here());
    int backtracks = 0;
    for (;;) {
      const Status s = game.Read();
      const int want = count > 0 ? count : s.quota;
      // With a slack, on until every setup has the count.
      if ((s.diamonds >= want || s.exit_open) &&
          (options.diamond_slack == 0 || Variants_Have(want)))
        return true;
      const int have = s.diamonds;
      const std::string what = "diamond " + std::to_string(have + 1) + "/" + std::to_string(want);
      const auto& banned = trail.back().banned;
      const bool found = Search_With_Retries(
          what.c_str(),
          [this, &goal] {
            std::vector<std::pair<int, int>> cells = Cells_Of(Cell::kDiamond);
            if (goal.area) {
              std::erase_if(cells, [&goal](std::pair<int, int> c) {
                return c.first < goal.x || c.first > goal.x1 || c.second < goal.y ||
                       c.second > goal.y1;
              });
            }
            return cells;
          },
          [this, have, &banned](Outcome) {
            const Status now = game.Read();
            return now.diamonds > have && banned.count({now.player_x, now.player_y}) == 0;
          },
          why);
      if (found) {
        const Status now = game.Read();
        trail.back().taken = {now.player_x, now.player_y};
        trail.push_back(Here());
        continue;
      }
      if (trail.size() < 2 || backtracks >= options.backtracks) return false;
      ++backtracks;
      trail.pop_back();
      Checkpoint& back = trail.back();
      back.banned.insert(back.taken);
      Log("  back to pass %" PRIu64 " (%d of %d), leaving %d,%d for later\n", back.passes,
          backtracks, options.backtracks, back.taken.first, back.taken.second);
      Return_To(back);
    }
  }

  // Until a butterfly or a firefly is gone (a boulder dropped on it, say):
  // a search over short waits and steps with no estimate.
  bool Kill(std::string& why) {
    const int creatures = Creature_Count();
    return Search_With_Retries(
        "kill", [] { return std::vector<std::pair<int, int>>{}; },
        [this, creatures](Outcome) { return Creature_Count() < creatures; }, why);
  }

  // Until a butterfly or a firefly is gone by one move or dig at the right
  // moment (freeing a boulder above its path, say). The waits before it are
  // tried step by step, and the kept one lies in the middle of the longest
  // run of waits that work, for every further setup too: a moment a little
  // earlier or later would still do.
  bool Strike(const Action& a, std::string& why) {
    const int step = Passes_For(options.strike_step);
    const int longest = Passes_For(options.strike_seconds);
    Snapshot start;
    game.Save(start);
    int first = -1, last = -1;  // the longest run so far
    int run_first = -1;         // the run going on
    for (int wait = 0; wait <= longest; wait += step) {
      std::vector<InputRun> log;
      std::vector<Snapshot> after;
      game.Restore(start);
      const bool works = Try_Strike(wait, a, log) && Variants_Strike(log, after);
      if (!works) {
        run_first = -1;
        continue;
      }
      if (run_first < 0) run_first = wait;
      if (first < 0 || wait - run_first > last - first) {
        first = run_first;
        last = wait;
      }
    }
    game.Restore(start);
    if (first < 0) {
      why = "no moment within " + std::to_string(options.strike_seconds) + " s kills";
      return false;
    }
    const int wait = first + (last - first) / (2 * step) * step;
    std::vector<InputRun> log;
    std::vector<Snapshot> after;
    if (!Try_Strike(wait, a, log) || !Variants_Strike(log, after)) {
      game.Restore(start);
      why = "the chosen moment does not kill when played again";
      return false;
    }
    for (size_t v = 0; v < variants.size(); ++v) variants[v].state = std::move(after[v]);
    Keep(log);
    Log("  kill: waits of %d to %d passes kill; kept %d, now pass %" PRIu64 "\n", first, last, wait,
        Pass_Count(input));
    return true;
  }

  // From the live game: the wait, the action, then standing still until a
  // creature is gone and a little longer (a further setup's clock may run a
  // few passes behind); true when one is gone and standing there is safe.
  bool Try_Strike(int wait, const Action& a, std::vector<InputRun>& log) {
    const int creatures = Creature_Count();
    const int settle = Passes_For(options.strike_settle);
    if (wait > 0 && Do({Action::kWait, Dir::kLeft, wait}, log) != Outcome::kOk) return false;
    if (Do(a, log) != Outcome::kOk) return false;
    for (int i = 0; i < settle && Creature_Count() >= creatures; ++i) {
      if (Pass(kNoInput, log) != Outcome::kOk) return false;
    }
    if (Creature_Count() >= creatures) return false;
    if (Do({Action::kWait, Dir::kLeft, Passes_For(options.strike_after)}, log) != Outcome::kOk)
      return false;
    return Survives_Standing();
  }

  // The same input on every further setup from its own state: alive, one
  // creature fewer, the player where the main game has it, and safe there.
  // The main game is live again afterwards.
  bool Variants_Strike(const std::vector<InputRun>& steps, std::vector<Snapshot>& after) {
    if (variants.empty()) return true;
    Snapshot main_after;
    game.Save(main_after);
    const Status want = game.Read();
    bool agree = true;
    after.assign(variants.size(), {});
    for (size_t v = 0; v < variants.size() && agree; ++v) {
      game.Restore(variants[v].state);
      const int creatures = Creature_Count();
      std::vector<InputRun> scratch;
      for (const InputRun& run : steps) {
        for (uint32_t i = 0; i < run.count && agree; ++i) {
          if (Pass(run.input, scratch) != Outcome::kOk) agree = false;
        }
      }
      const Status got = game.Read();
      if (!agree || Creature_Count() >= creatures || got.player_x != want.player_x ||
          got.player_y != want.player_y || !Diamonds_Agree(got, want) || !Survives_Standing())
        agree = false;
      game.Save(after[v]);
    }
    game.Restore(main_after);
    return agree;
  }

  int Creature_Count() const {
    return static_cast<int>(Cells_Of(Cell::kButterfly).size() + Cells_Of(Cell::kFirefly).size());
  }

  // The diamond at (x, y) taken.
  bool Grab(int x, int y, std::string& why) {
    const std::string what = "grab " + std::to_string(x) + "," + std::to_string(y);
    const int have = game.Read().diamonds;
    return Search_With_Retries(
        what.c_str(),
        [x, y] {
          return std::vector<std::pair<int, int>>{{x, y}};
        },
        [this, x, y, have](Outcome) {
          return game.Read().diamonds > have && game.Cell_At(x, y) != Cell::kDiamond;
        },
        why);
  }

  bool Finish(std::string& why) {
    // Standing on the open exit finishes the level within a pass or two.
    const GoalFn on_exit = [this](Outcome o) {
      if (o == Outcome::kDone) return true;
      const Status s = game.Read();
      return s.exit_open && s.player_x == s.exit_x && s.player_y == s.exit_y;
    };
    const TargetFn exit = [this] {
      const Status s = game.Read();
      return std::vector<std::pair<int, int>>{{s.exit_x, s.exit_y}};
    };
    if (!Search_With_Retries("exit", exit, on_exit, why)) return false;
    for (int i = 0; i < 10; ++i) {
      const Outcome o = Pass(kNoInput, input);
      if (o == Outcome::kDone) return true;
      if (o != Outcome::kOk) break;
    }
    why = "stood on the exit but the level did not end";
    return false;
  }

  bool Reach(int x, int y, std::string& why) {
    const std::string what = "reach " + std::to_string(x) + "," + std::to_string(y);
    return Search_With_Retries(
        what.c_str(),
        [x, y] {
          return std::vector<std::pair<int, int>>{{x, y}};
        },
        [this, x, y](Outcome) {
          const Status s = game.Read();
          return s.player_x == x && s.player_y == y;
        },
        why);
  }

  bool Direct(const Action& a, std::string& why) {
    std::vector<InputRun> log;
    Snapshot before;
    game.Save(before);
    const Outcome o = Do(a, log);
    if (o == Outcome::kDied || o == Outcome::kEnded) {
      game.Restore(before);
      why = "the player does not survive the step";
      return false;
    }
    Snapshot after;
    game.Save(after);
    if (!Variants_Agree(log, after)) {
      game.Restore(before);
      why = "another setup does not survive the step";
      return false;
    }
    Keep(log);
    return true;
  }

  bool Run_Plan(const std::vector<Goal>& plan, std::string& why) {
    input.clear();
    // Every variant starts from its own level start.
    variants.clear();
    for (const Setup& v : options.robust) {
      game.Begin(v, {"", false});
      variants.push_back({v, {}});
      game.Save(variants.back().state);
    }
    game.Begin(setup, {"", false});
    lives = game.Read().lives;

    // The spawn sequence: no key acts until the player stands there.
    std::vector<InputRun> spawn;
    for (int i = 0; i < 100000 && !game.Read().Active(); ++i) {
      if (Pass(kNoInput, spawn) != Outcome::kOk) {
        why = "the level ended before the player came";
        return false;
      }
    }
    Snapshot after_spawn;
    game.Save(after_spawn);
    if (!game.Read().Active() || !Variants_Agree(spawn, after_spawn)) {
      why = "the player never came";
      return false;
    }
    Keep(spawn);

    for (const Goal& g : plan) {
      Log("goal %s (pass %" PRIu64 ")\n", Describe_Goal(g).c_str(), Pass_Count(input));
      bool ok = true;
      switch (g.kind) {
        case Goal::kCollect:
          ok = Collect(g, why);
          break;
        case Goal::kExit:
          ok = Finish(why);
          if (ok) return true;
          break;
        case Goal::kReach:
          ok = Reach(g.x, g.y, why);
          break;
        case Goal::kKill:
          if (g.strike == Goal::kNoStrike) {
            ok = Kill(why);
          } else {
            ok = Strike({g.strike == Goal::kStrikeMove ? Action::kMove : Action::kDig, g.dir, 0},
                        why);
          }
          break;
        case Goal::kLoosen:
          options.diamond_slack = kAnySlack;
          break;
        case Goal::kGrab:
          ok = Grab(g.x, g.y, why);
          break;
        case Goal::kMove:
          ok = Direct({Action::kMove, g.dir, 0}, why);
          break;
        case Goal::kDig:
          ok = Direct({Action::kDig, g.dir, 0}, why);
          break;
        case Goal::kWait:
          ok = Direct({Action::kWait, Dir::kLeft, Passes_For(g.seconds)}, why);
          break;
      }
      if (!ok) {
        why = Describe_Goal(g) + ": " + why;
        return false;
      }
    }
    why = "the plan ended before the level was done";
    return false;
  }
};

Planner::Planner(Game& game, const Setup& setup, const PlanOptions& options)
    : impl_(new Impl(game, setup, options)) {}

Planner::~Planner() {
  delete impl_;
}

bool Planner::Follow(const std::vector<Goal>& plan, std::string& why) {
  return impl_->Run_Plan(plan, why);
}

const std::vector<InputRun>& Planner::Kept() const {
  return impl_->input;
}

uint64_t Planner::Nodes() const {
  return impl_->nodes;
}

}  // namespace replay
