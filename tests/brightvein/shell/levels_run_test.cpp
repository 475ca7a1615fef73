// levels_run_test.cpp -- every built-in level played for a minute of game
// time with no keys, all rules and the display pass running: the game goes
// on without an alert or an end, and the board holds only tiles it knows.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

constexpr double kRunSeconds = 60;
constexpr double kPassSeconds = 0.004;
// Levels whose butterflies or fireflies are free to move from the start.
constexpr int kRoamingLevels[] = {1, 3, 9};
constexpr int kPassLimit = static_cast<int>(kRunSeconds / kPassSeconds) + 100;

bool Known_Tile(int t) {
  struct Range {
    int first;
    int last;
  };
  // clang-format off
  constexpr Range kKnown[] = {
      {0, 0},
      {TILE_DIAMOND,       TILE_DIAMOND_LAST},
      {TILE_BUBBLE,        TILE_BUBBLE},
      {TILE_PLAYER_RIGHT,  TILE_PLAYER_UP_LAST},
      {TILE_EXIT_OPEN,     TILE_EXIT_OPEN},
      {TILE_BUTTERFLY,     TILE_BUTTERFLY_LAST},
      {TILE_BOULDER,       TILE_BOULDER},
      {TILE_STEEL,         TILE_WALL},  // steel, the player standing and blinking, dirt, space, wall
      {TILE_MAGIC_ACTIVE,  TILE_MAGIC_ACTIVE_LAST},
      {TILE_MAGIC_DORMANT, TILE_MAGIC_DORMANT},
      {TILE_AMOEBA,        TILE_AMOEBA_LAST},
      {TILE_FIREFLY,       TILE_FIREFLY_LAST},
      {TILE_BLOCK1,        TILE_BLOCK4},
      {TILE_FOLLOWER,      TILE_FOLLOWER_LAST},
      {TILE_BLASTWALL,     TILE_BLASTWALL},
      {TILE_EXPLOSION,     TILE_EXPLOSION_LAST},
  };
  // clang-format on
  for (const Range& r : kKnown) {
    if (t >= r.first && t <= r.last) return true;
  }
  return false;
}

// The first cell of the layer, over the level and the column and row past
// it, that holds a tile the game does not know; "" when there is none.
std::string Unknown_Tile(const Layer& layer, const char* name) {
  for (int x = 0; x <= kLevelWidth; ++x) {
    for (int y = 0; y <= kLevelHeight; ++y) {
      if (!Known_Tile(layer(x, y))) {
        return std::string(name) + "(" + std::to_string(x) + ", " + std::to_string(y) +
               ") = " + std::to_string(layer(x, y));
      }
    }
  }
  return "";
}

class LevelsRun : public ::testing::TestWithParam<int> {};

std::vector<int> Creature_Cells() {
  std::vector<int> cells;
  for (int x = 0; x <= kLevelWidth; ++x) {
    for (int y = 0; y <= kLevelHeight; ++y) {
      if (Is_Butterfly(a_SA(x, y)) || Is_Firefly(a_SA(x, y))) cells.push_back(100 * x + y);
    }
  }
  return cells;
}

TEST_P(LevelsRun, AMinuteWithNoKeys) {
  const int level = GetParam();
  {
    SysHeadlessOptions options;
    options.start_us = static_cast<uint64_t>(kTestUptime * 1e6);
    options.seed = 2024;
    Reset_Brightvein(options);
    New_Game_State();
    level_S = static_cast<int16_t>(level);
    Load_Data_Level();
    Start_Level();

    const double start = MyGetTime();
    int passes = 0;
    std::vector<int> first;
    bool moved = false;
    bool ended = false;
    try {
      for (; passes < kPassLimit && MyGetTime() - start < kRunSeconds; ++passes) {
        Advance_Clock(kPassSeconds);
        const FrameResult result = Run_Frame();
        if (passes == 0) first = Creature_Cells();
        if (Creature_Cells() != first) moved = true;
        ASSERT_EQ(result, kFrameGoOn) << "after " << MyGetTime() - start << " s";
      }
    } catch (const SysProgramEnd&) {
      ended = true;
    }
    EXPECT_FALSE(ended) << "the program ended after " << MyGetTime() - start << " s";
    EXPECT_GE(MyGetTime() - start, kRunSeconds);
    EXPECT_EQ(SysHeadlessAlertCount(), 0);
    EXPECT_EQ(Unknown_Tile(a_SA, "a_SA"), "");
    EXPECT_EQ(Unknown_Tile(b_SA, "b_SA"), "");
    EXPECT_EQ(Unknown_Tile(d_SA, "d_SA"), "");
    EXPECT_GT(lives_S, 0);
    EXPECT_EQ(level_S, level);
    if (std::find(std::begin(kRoamingLevels), std::end(kRoamingLevels), level) !=
        std::end(kRoamingLevels)) {
      EXPECT_TRUE(moved) << "the butterflies and fireflies patrol";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, LevelsRun, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Level" + std::to_string(param.param);
                         });

}  // namespace
