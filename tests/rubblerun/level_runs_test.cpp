// level_runs_test.cpp -- every built-in level played for a minute of game
// time from a fixed seed, once with no keys and once with random keys: the
// rules run against each other on the real caves with no alert, no crash and
// no tile the game does not know.
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

#include "tests/rubblerun/fixture.h"

namespace {

// Every code a cell may hold: what the levels load and what the rules, the
// player and the blasts write.
bool Is_Known_Tile(int16_t t) {
  return Is_Diamond(t) || Is_Player(t) || t == TILE_EXIT_OPEN || Is_Butterfly(t) ||
         t == TILE_BOULDER || t == TILE_STEEL || t == TILE_DIRT || t == TILE_SPACE ||
         t == TILE_WALL || Is_Magic_Active(t) || Is_Firefly(t) || Is_Explosion(t) || Is_Amoeba(t) ||
         t == TILE_MAGIC_DORMANT;
}

// A cell outside the level (column 40, row 22) holds 0; a cell inside it a
// known tile. Returns the first offending cell as text, or "".
std::string Board_Fault() {
  for (const Layer* layer : {&a_SA, &b_SA}) {
    for (int x = 0; x <= kBoardRight; ++x) {
      for (int y = 0; y <= kBoardBottom; ++y) {
        const int16_t t = (*layer)(x, y);
        const bool outside = x == kBoardRight || y == kBoardBottom;
        if (outside ? t != TILE_NONE : !Is_Known_Tile(t)) {
          return std::string(layer == &a_SA ? "a_SA" : "b_SA") + " (" + std::to_string(x) + ", " +
                 std::to_string(y) + ") = " + std::to_string(t);
        }
      }
    }
  }
  return "";
}

// The level as loaded has a creature beside space or an amoeba beside space
// or dirt: something that moves on its own.
bool Has_Live_Creature_Or_Amoeba() {
  constexpr int kDx[4] = {0, 1, 0, -1}, kDy[4] = {-1, 0, 1, 0};
  for (int x = 1; x < kLevelWidth - 1; ++x) {
    for (int y = 1; y < kLevelHeight - 1; ++y) {
      const int16_t t = d_SA(x, y);
      for (int d = 0; d < 4; ++d) {
        const int16_t n = d_SA(x + kDx[d], y + kDy[d]);
        if ((Is_Butterfly(t) || Is_Firefly(t)) && n == TILE_SPACE) return true;
        if (Is_Amoeba(t) && (n == TILE_SPACE || n == TILE_DIRT)) return true;
      }
    }
  }
  return false;
}

// Some cell but the start cell differs from the level as loaded.
bool World_Changed() {
  const BoardCell start = Start_Cell(level_S);
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) {
      if ((x != start.x || y != start.y) && a_SA(x, y) != d_SA(x, y)) return true;
    }
  }
  return false;
}

// The keys a player may type, and a few the game ignores.
constexpr char kKeys[] = {'\x1c', '\x1d', '\x1e', '\x1f', 'a', 's', 'w', 'y', 'A', 'z', ' '};

// At each pump: a random key about half the time.
void Type_Random_Key(void* user) {
  auto& random = *static_cast<std::mt19937*>(user);
  if (random() % 2 == 0) return;
  const char key[2] = {kKeys[random() % sizeof kKeys], '\0'};
  SysHeadlessType(key);
}

struct LevelRun {
  int level;
  bool random_keys;
};

void PrintTo(const LevelRun& run, std::ostream* os) {
  *os << "level " << run.level << (run.random_keys ? ", random keys" : ", no keys");
}

std::string Run_Name(const testing::TestParamInfo<LevelRun>& info) {
  return "Level" + std::to_string(info.param.level) +
         (info.param.random_keys ? "RandomKeys" : "NoKeys");
}

class LevelRunTest : public testing::TestWithParam<LevelRun> {};

constexpr double kGameSeconds = 60;
// Every clock reading takes 50 us, so the unpaced frames of a death and a
// spawn take a couple of milliseconds, as on a real machine; an active frame
// adds its pump of 2 ticks.
constexpr uint64_t kUsPerClockRead = 50;
constexpr int kFrameLimit = 200000;

TEST_P(LevelRunTest, AMinuteOfPlayRunsCleanly) {
  const LevelRun run = GetParam();
  SysHeadlessOptions options;
  options.seed = 20240601u + static_cast<uint32_t>(run.level);
  options.us_per_clock_read = kUsPerClockRead;
  Start_Test_Game(options);
  std::mt19937 random(static_cast<uint32_t>(run.level) * 7919u);
  if (run.random_keys) SysHeadlessSetHook(Type_Random_Key, &random);

  level_S = static_cast<int16_t>(run.level);
  Load_Data_Level();
  Start_Level();
  const bool lives_on_its_own = Has_Live_Creature_Or_Amoeba();
  const double start = MyGetTime();
  int frames = 0, levels_done = 0;
  bool changed = false;
  std::string fault;
  const int status = End_Status([&] {
    while (MyGetTime() - start < kGameSeconds && frames < kFrameLimit && fault.empty()) {
      if (Run_Frame() == kFrameLevelDone) {
        ++levels_done;
        Load_Data_Level();
        Start_Level();
      }
      ++frames;
      fault = Board_Fault();
      changed = changed || World_Changed();
    }
  });
  SysHeadlessSetHook(nullptr, nullptr);

  EXPECT_EQ(status, -1) << "the program ended";
  EXPECT_EQ(fault, "");
  EXPECT_LT(frames, kFrameLimit);
  EXPECT_GE(MyGetTime() - start, kGameSeconds);
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
  EXPECT_EQ(levels_done, 0) << "no level is finished by chance";
  if (lives_on_its_own) {
    EXPECT_TRUE(changed) << "its creatures patrol and its amoeba grows";
  }
  RecordProperty("moves_on_its_own", lives_on_its_own ? 1 : 0);
  RecordProperty("frames", frames);
  RecordProperty("lives_lost", 1000 - lives_S);
}

std::vector<LevelRun> All_Runs() {
  std::vector<LevelRun> runs;
  for (int level = 1; level <= kLevelCount; ++level) {
    runs.push_back({level, false});
    runs.push_back({level, true});
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelRunTest, testing::ValuesIn(All_Runs()), Run_Name);

}  // namespace
