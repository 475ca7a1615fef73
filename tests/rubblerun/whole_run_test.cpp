// whole_run_test.cpp -- the game from its title into level 1, walked and dug
// by typed keys to twelve diamonds and its exit, and on into level 2, frame by
// frame on the headless platform.
#include <cstdint>
#include <string>

#include "tests/rubblerun/fixture.h"

namespace {

// A walk through level 1 from its start cell (3, 2) to its exit (38, 16), one
// letter per key: L R U D the arrows, a s w y the digs. It takes the diamonds
// at (10,1), (9,8), (3,9), (16,15), (20,12), (23,12), (32,13), (32,11),
// (35,12), (28,17), (28,18) and (28,19), digging through the walls of rows 7
// and 14 on the way.
constexpr const char* kLevelOneWalk =
    "U RRRRRRR DDDDD y DD a LL D LLLL a RRRR U RR DD RRRRR DDD y DD s UUUUU RRRRRR DD a R s "
    "RRRR D RRRRR s UU s RRR D s U LLL DD LL y DDDD a D a D a RRRRRRRR UUU R";

struct Key {
  char typed;
  int dx, dy;
  bool moves;  // an arrow: the player goes to the cell; a dig: the cell is emptied
};

Key Key_Of(char letter) {
  switch (letter) {
    case 'L':
      return {28, -1, 0, true};
    case 'R':
      return {29, +1, 0, true};
    case 'U':
      return {30, 0, -1, true};
    case 'D':
      return {31, 0, +1, true};
    case 'a':
      return {'a', -1, 0, false};
    case 's':
      return {'s', +1, 0, false};
    case 'w':
      return {'w', 0, -1, false};
    default:
      return {'y', 0, +1, false};
  }
}

// The cave holds still: the clocks of falling, of the creatures' steps and of
// the amoeba's growth never come round, so the run shows the player's side of
// the game alone.
void Hold_The_World() {
  for (double* stamp : {&timerd, &timere, &timerg, &timerp, &timeri}) *stamp = MyGetTime();
  for (double* elapsed : {&timerxd, &timerxe, &timerxg, &timerxp, &timerxi}) *elapsed = 0;
}

int Count_If(bool (*is)(int)) {
  int count = 0;
  for (int x = 0; x <= kBoardRight; ++x) {
    for (int y = 0; y <= kBoardBottom; ++y) count += is(a_SA(x, y)) ? 1 : 0;
  }
  return count;
}

constexpr int kFrameLimit = 5000;

// Runs frames until the player stands on the start cell; false past the
// limit. The spawn's frames pump nothing, so the test moves the clock.
bool Spawn(int& frames) {
  while (Meise_S < 100) {
    if (++frames > kFrameLimit) return false;
    Hold_The_World();
    EXPECT_EQ(Run_Frame(), kFrameGoOn);
    Advance_Clock(0.01);
  }
  return true;
}

TEST(WholeRun, TitleThenLevelOneWalkedAndDugToItsExitThenLevelTwo) {
  Start_Test_Game();
  SysHeadlessType(" ");
  Show_Title_Screen();
  ASSERT_EQ(level_S, 1);
  Load_Data_Level();
  Start_Level();

  int frames = 0;
  ASSERT_TRUE(Spawn(frames)) << "the digger never came";
  EXPECT_EQ(typ_x_S, 3);
  EXPECT_EQ(typ_y_S, 2);
  const BoardCell exit = Exit_Cell(1);

  // One frame, with the frame the quota was reached and the frame the exit
  // stood open noted.
  int quota_frame = -1;
  int open_frame = -1;
  const auto frame = [&](const char* typed) {
    ++frames;
    Hold_The_World();
    SysHeadlessType(typed);
    const FrameResult result = Run_Frame();
    if (Daimonds_S >= 12 && quota_frame < 0) quota_frame = frames;
    if (a_SA(exit.x, exit.y) == TILE_EXIT_OPEN && open_frame < 0) open_frame = frames;
    return result;
  };

  // Each key in a frame of its own, with a frame without a key after it, so
  // that no key waits for the step clock. A key the spawn's claim held back
  // is typed again.
  const std::string walk = kLevelOneWalk;
  for (size_t at = 0; at < walk.size(); ++at) {
    if (walk[at] == ' ') continue;
    const Key key = Key_Of(walk[at]);
    const int tx = typ_x_S + key.dx;
    const int ty = typ_y_S + key.dy;
    bool done = false;
    for (int tries = 0; tries < 3 && !done; ++tries) {
      ASSERT_LT(frames, kFrameLimit);
      const char typed[] = {key.typed, '\0'};
      ASSERT_EQ(frame(typed), kFrameGoOn) << "key " << at;
      done = key.moves ? typ_x_S == tx && typ_y_S == ty : a_SA(tx, ty) == TILE_SPACE;
      ASSERT_EQ(frame(""), kFrameGoOn);
    }
    ASSERT_TRUE(done) << "key " << at << " '" << walk[at] << "' at " << typ_x_S << "," << typ_y_S;
  }
  EXPECT_EQ(Daimonds_S, 12);
  ASSERT_GE(quota_frame, 0);
  EXPECT_EQ(open_frame, quota_frame + 1) << "the exit opens in the frame after the quota";
  EXPECT_EQ(typ_x_S, exit.x);
  EXPECT_EQ(typ_y_S, exit.y);

  // On the exit with no key: the level ends once the exit is current again.
  while (frame("") == kFrameGoOn) ASSERT_LT(frames, kFrameLimit);
  EXPECT_EQ(level_S, 2);
  EXPECT_EQ(Daimonds_S, 0);
  EXPECT_EQ(lives_S, 1000);

  // The level loop loads level 2, and the digger comes on its start cell.
  Load_Data_Level();
  Start_Level();
  ASSERT_TRUE(Spawn(frames)) << "the digger never came in level 2";
  EXPECT_EQ(typ_x_S, 18);
  EXPECT_EQ(typ_y_S, 19);
  EXPECT_EQ(Count_If([](int t) { return t == TILE_STEEL; }), 120) << "level 2's steel ring";
  EXPECT_EQ(Count_If(Is_Firefly), 1) << "level 2's one firefly";
  EXPECT_EQ(Count_If(Is_Diamond), 10) << "level 2's ten diamonds";
}

}  // namespace
