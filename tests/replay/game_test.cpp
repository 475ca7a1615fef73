// game_test.cpp -- the replay tools' hold on the games: every global is in
// the snapshots, a snapshot brings a game back exactly, the same replay gives
// the same boards pass by pass, and the planner's input proves what it found.
#include "tools/replay/game.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/replay/planner.h"
#include "tools/replay/play.h"

namespace replay {
namespace {

// The names of the writable objects a static library defines, as nm tells
// them; false when nm cannot be run.
bool Writable_Objects(const std::string& library, std::set<std::string>& names) {
  const std::string command = "nm -C --defined-only -f sysv '" + library + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char line[4096];
  bool any = false;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|')) {
      const size_t first = field.find_first_not_of(" \t\n");
      const size_t last = field.find_last_not_of(" \t\n");
      fields.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
    }
    if (fields.size() < 7) continue;
    any = true;
    const std::string& name = fields[0];
    const std::string& type = fields[3];
    const std::string& section = fields[6];
    const bool writable = (section.rfind(".data", 0) == 0 || section.rfind(".bss", 0) == 0) &&
                          section.rfind(".data.rel.ro", 0) != 0;
    if (type != "OBJECT" || !writable) continue;
    // The compiler's and the sanitizers' own objects.
    if (name.empty() || name[0] == '.' || name.rfind("__", 0) == 0 ||
        name.rfind("guard variable", 0) == 0)
      continue;
    names.insert(name);
  }
  return pclose(pipe) == 0 && any;
}

// Each game's libraries against its snapshots.
class GlobalsTest : public ::testing::TestWithParam<GameKind> {};

TEST_P(GlobalsTest, EveryGlobalOfTheGameIsInTheSnapshots) {
  // Caches of rendered pictures and of where they go are no game state.
  const std::set<std::string> not_state = {"Pic_Cache", "Paint_Space_Cache", "Spr_Cache",
                                           "Pic2_Cache", "Pic_Origin_Cache"};
  std::string why;
  std::unique_ptr<Game> game = Make_Game(GetParam(), &why);
  ASSERT_TRUE(game) << why;
  std::set<std::string> known;
  for (const Global& g : game->Globals()) known.insert(g.name);
  std::stringstream libraries(GetParam() == GameKind::kBrightvein ? DIG_BRIGHTVEIN_LIBRARIES
                                                                  : DIG_RUBBLERUN_LIBRARIES);
  std::string library;
  while (std::getline(libraries, library, '|')) {
    std::set<std::string> names;
    if (!Writable_Objects(library, names)) GTEST_SKIP() << "nm cannot read " << library;
    for (const std::string& name : names) {
      if (known.count(name) == 0 && not_state.count(name) == 0)
        ADD_FAILURE() << library << " defines " << name
                      << ", which no snapshot keeps (add it to the game's globals in its "
                         "driver in tools/replay, or to the caches that are no state)";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, GlobalsTest,
                         ::testing::Values(GameKind::kBrightvein, GameKind::kRubblerun),
                         [](const ::testing::TestParamInfo<GameKind>& param) {
                           return std::string(Game_Name(param.param));
                         });

// The game's module, loaded; a test that needs it fails without it.
std::unique_ptr<Game> Load(GameKind kind) {
  std::string why;
  std::unique_ptr<Game> game = Make_Game(kind, &why);
  EXPECT_TRUE(game) << why;
  return game;
}

// The layers' hash after each pass.
std::vector<uint64_t> Hashes(Game& game, uint64_t passes, Input input = kNoInput) {
  std::vector<uint64_t> hashes;
  for (uint64_t i = 0; i < passes; ++i) {
    game.Pass(input);
    hashes.push_back(game.Layers_Hash());
  }
  return hashes;
}

TEST(SnapshotTest, RestoreGoesOnExactlyAsTheFirstTime) {
  std::unique_ptr<Game> game = Load(GameKind::kBrightvein);
  ASSERT_TRUE(game);
  replay::Setup setup;
  setup.level = 9;
  setup.clock = Default_Clock(GameKind::kBrightvein);
  game->Begin(setup, {"", false});
  Hashes(*game, 1500);
  Snapshot middle;
  game->Save(middle);
  const Status status = game->Read();
  const std::vector<uint64_t> first = Hashes(*game, 1500, kKeyBitLeft);
  // Something else happens in between.
  Hashes(*game, 700, kKeyBitDown);
  game->Restore(middle);
  EXPECT_EQ(game->Read().player_x, status.player_x);
  EXPECT_EQ(game->Passes(), 1500u);
  EXPECT_EQ(Hashes(*game, 1500, kKeyBitLeft), first);
}

// A search keeps setups with other clock steps side by side in one game: a
// restored snapshot goes on with the step it was made under.
TEST(SnapshotTest, RestoreGoesOnWithTheSnapshotsOwnClockStep) {
  std::unique_ptr<Game> game = Load(GameKind::kBrightvein);
  ASSERT_TRUE(game);
  replay::Setup slow;
  slow.level = 5;
  slow.clock = Default_Clock(GameKind::kBrightvein);
  slow.clock.pass_us = slow.clock.pass_us * 49 / 50;
  game->Begin(slow, {"", false});
  Hashes(*game, 600);
  Snapshot middle;
  game->Save(middle);
  const std::vector<uint64_t> first = Hashes(*game, 800, kKeyBitRight);
  replay::Setup usual = slow;
  usual.clock = Default_Clock(GameKind::kBrightvein);
  game->Begin(usual, {"", false});
  Hashes(*game, 600);
  game->Restore(middle);
  EXPECT_EQ(Hashes(*game, 800, kKeyBitRight), first);
}

TEST(SnapshotTest, TheSameSetupGivesTheSameBoardsWithOrWithoutPixels) {
  std::unique_ptr<Game> game = Load(GameKind::kBrightvein);
  ASSERT_TRUE(game);
  replay::Setup setup;
  setup.level = 3;
  setup.clock = Default_Clock(GameKind::kBrightvein);
  game->Begin(setup, {"", true});
  const std::vector<uint64_t> drawn = Hashes(*game, 2000, kKeyBitRight);
  game->Begin(setup, {"", false});
  EXPECT_EQ(Hashes(*game, 2000, kKeyBitRight), drawn);
  setup.seed = 2;
  game->Begin(setup, {"", false});
  EXPECT_NE(Hashes(*game, 2000, kKeyBitRight), drawn);
}

TEST(PlannerTest, KeptInputReachesTheGoalWhenPlayedAfresh) {
  std::unique_ptr<Game> game = Load(GameKind::kBrightvein);
  ASSERT_TRUE(game);
  replay::Setup setup;
  setup.level = 1;
  setup.clock = Default_Clock(GameKind::kBrightvein);
  std::vector<Goal> plan;
  std::string error;
  ASSERT_TRUE(Parse_Plan("reach 15 11  # beside the vault\nwait 0.5\n", plan, error)) << error;
  Planner planner(*game, setup, {});
  std::string why;
  EXPECT_FALSE(planner.Follow(plan, why));  // the plan never leaves the level
  EXPECT_EQ(why, "the plan ended before the level was done");
  Play(*game, setup, planner.Kept());
  EXPECT_EQ(game->Read().player_x, 15);
  EXPECT_EQ(game->Read().player_y, 11);
  EXPECT_EQ(game->Read().lives, 1000);
}

// Under a shorter clock step a held key repeats a pass later, so a long walk
// drifts a cell behind; standing still before each step keeps both in step.
TEST(PlannerTest, SettledStepsCarryASetupWithAnotherClockStep) {
  std::unique_ptr<Game> game = Load(GameKind::kBrightvein);
  ASSERT_TRUE(game);
  replay::Setup setup;
  setup.level = 5;
  setup.clock = Default_Clock(GameKind::kBrightvein);
  replay::Setup shorter = setup;
  shorter.clock.pass_us = setup.clock.pass_us * 49 / 50;
  std::vector<Goal> plan;
  std::string error;
  ASSERT_TRUE(Parse_Plan("reach 4 4\nreach 16 4\n", plan, error)) << error;
  PlanOptions options;
  options.settle_seconds = 0.18;
  options.robust = {shorter};
  Planner planner(*game, setup, options);
  std::string why;
  EXPECT_FALSE(planner.Follow(plan, why));
  EXPECT_EQ(why, "the plan ended before the level was done");
  for (const replay::Setup& s : {setup, shorter}) {
    Play(*game, s, planner.Kept());
    EXPECT_EQ(game->Read().player_x, 16) << s.clock.pass_us;
    EXPECT_EQ(game->Read().player_y, 4) << s.clock.pass_us;
    EXPECT_EQ(game->Read().diamonds, 3) << s.clock.pass_us;
  }
}

TEST(PlannerTest, PlansAreReadLineByLine) {
  std::vector<Goal> plan;
  std::string error;
  ASSERT_TRUE(
      Parse_Plan("collect 5\nreach 3 4\nmove left\ndig down\nwait 2.5\nexit\n", plan, error))
      << error;
  std::string described;
  for (const Goal& g : plan) described += Describe_Goal(g) + ";";
  EXPECT_EQ(described, "collect 5;reach 3 4;move left;dig down;wait 2.500000;exit;");
  EXPECT_FALSE(Parse_Plan("collect\nfly 3\n", plan, error));
  EXPECT_EQ(error, "plan line 2: cannot read \"fly 3\"");
}

// The committed replays named for this test, each played twice: the layers
// must agree after every pass.
class DeterminismTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DeterminismTest, SameInputSameBoardsPassByPass) {
  Replay r;
  std::string error;
  ASSERT_TRUE(Load_Replay(std::string(DIG_REPLAYS_DIR) + "/" + GetParam(), r, error)) << error;
  std::unique_ptr<Game> game = Load(r.setup.game);
  ASSERT_TRUE(game);
  auto Play_Hashes = [&] {
    std::vector<uint64_t> hashes;
    PlayOptions options;
    options.begin.draw = false;
    options.hash_every_pass = true;
    options.watch = [&](const PassReport& report) { hashes.push_back(report.hash); };
    const PlayResult result = Play(*game, r.setup, r.input, options);
    EXPECT_TRUE(result.done);
    return hashes;
  };
  const std::vector<uint64_t> first = Play_Hashes();
  const std::vector<uint64_t> second = Play_Hashes();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i], second[i]) << "the boards part in pass " << i + 1;
}

std::vector<std::string> Determinism_Replays() {
  std::vector<std::string> names;
  std::stringstream list(DIG_DETERMINISM_REPLAYS);
  std::string name;
  while (std::getline(list, name, '|')) names.push_back(name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Replays, DeterminismTest, ::testing::ValuesIn(Determinism_Replays()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name = param.param.substr(0, param.param.find('.'));
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace replay
