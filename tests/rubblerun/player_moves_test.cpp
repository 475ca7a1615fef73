// player_moves_test.cpp -- the four moves: both case tables with the claims
// each tests, the walk frames drawn at once, the step repeat of a held key
// against the step clock, the arrow keys' bounds, and the frame after the
// spawn, whose claim on the start cell holds back a plain step.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/rubblerun/fixture.h"

namespace {

// A game under way after an hour of uptime, the player active and no key in
// the last frame.
class MovesTest : public RubblerunTest {
 protected:
  void SetUp() override {
    Start_Test_Game();
    Meise_S = 100;
    lmd_S = 0;
    timerxk = 0;
  }
};

// Codes the plain legend reads otherwise: the diamond's last phase, and a
// code no tile has.
const Legend& Move_Legend() {
  static const Legend legend =
      Tile_Legend_With({{'%', TILE_DIAMOND_LAST, TILE_DIAMOND_LAST}, {'9', 999, 999}});
  return legend;
}

// B T P as they lie for a move to the left; a move to the right sees the
// mirror image (P T B). @ is the walk frame the move shows.
struct SidewaysCase {
  const char* what;
  char t;
  char b;
  const char* claims;        // B T P before
  const char* after;         // b_SA of B T P after
  const char* claims_after;  // B T P after
  bool enters;
  int diamonds;
};

// clang-format off
const SidewaysCase kSidewaysCases[] = {
    // what                                  T    B    claims  after  claims  enters  diamonds
    {"wall",                                 'W', '.', "000",  ".W@", "000",  false,  0},
    {"amoeba",                               'a', '.', "000",  ".a@", "000",  false,  0},
    {"dormant magic wall",                   'm', '.', "000",  ".m@", "000",  false,  0},
    {"active magic wall",                    'M', '.', "000",  ".M@", "000",  false,  0},
    {"boulder, space beyond",                'O', '.', "000",  "O@.", "111",  true,   0},
    {"boulder, space beyond, P claimed",     'O', '.', "001",  "O@.", "111",  true,   0},
    {"boulder whose own cell is claimed",    'O', '.', "010",  ".O@", "010",  false,  0},
    {"boulder whose far cell is claimed",    'O', '.', "100",  ".O@", "100",  false,  0},
    {"boulder, dirt beyond",                 'O', ':', "000",  ":O@", "000",  false,  0},
    {"boulder, boulder beyond",              'O', 'O', "000",  "OO@", "000",  false,  0},
    {"boulder, steel beyond",                'O', 'X', "000",  "XO@", "000",  false,  0},
    {"diamond",                              'd', ':', "000",  ":@.", "011",  true,   1},
    {"diamond, T and P claimed",             'd', ':', "011",  ":@.", "011",  true,   1},
    {"diamond in its last phase",            '%', ':', "000",  ":@.", "011",  true,   1},
    {"steel",                                'X', ':', "000",  ":X@", "000",  false,  0},
    {"space",                                '.', ':', "000",  ":@.", "011",  true,   0},
    {"space, B claimed",                     '.', ':', "100",  ":@.", "111",  true,   0},
    {"dirt",                                 ':', ':', "000",  ":@.", "011",  true,   0},
    {"open exit",                            'E', ':', "000",  ":@.", "011",  true,   0},
    {"butterfly",                            'b', ':', "000",  ":@.", "011",  true,   0},
    {"firefly",                              'f', ':', "000",  ":@.", "011",  true,   0},
    {"explosion",                            'x', ':', "000",  ":@.", "011",  true,   0},
    {"a code no tile has",                   '9', ':', "000",  ":@.", "011",  true,   0},
    {"space, T claimed",                     '.', ':', "010",  ":.@", "010",  false,  0},
    {"explosion, T claimed",                 'x', ':', "010",  ":x@", "010",  false,  0},
    {"space, P claimed (the spawn's claim)", '.', ':', "001",  ":.@", "001",  false,  0},
};
// clang-format on

TEST_F(MovesTest, SidewaysMovesFollowTheirCaseTable) {
  struct Move {
    const char* name;
    void (*move)();
    int16_t direction;
    int16_t* frame;
    int16_t frame_before;
    int16_t frame_after;
    char walker;
    bool mirrored;
  };
  const Move moves[] = {
      {"left", Move_Left, 1, &laz_S, 210, 211, '<', false},
      {"right", Move_Right, 2, &raz_S, 204, 205, '>', true},
  };
  constexpr int x0 = 3, y = 5;
  for (const Move& m : moves) {
    for (const SidewaysCase& c : kSidewaysCases) {
      SCOPED_TRACE(testing::Message() << m.name << ": " << c.what);
      SetUp();
      Daimonds_S = 4;
      *m.frame = m.frame_before;
      const auto lay = [&](std::string text) { return m.mirrored ? Reversed(text) : text; };
      std::string after = c.after;
      std::replace(after.begin(), after.end(), '@', m.walker);
      Set_Board({lay(std::string{c.b, c.t, 'P'})}, x0, y, Move_Legend());
      Set_Rows(c_SA, {lay(c.claims)}, x0, y, Digit_Legend());
      const int px = typ_x_S;
      const int tx = m.mirrored ? px + 1 : px - 1;

      m.move();

      EXPECT_EQ(Rows(b_SA, x0, y, 3, 1, Move_Legend())[0], lay(after));
      EXPECT_EQ(Rows(c_SA, x0, y, 3, 1, Digit_Legend())[0], lay(c.claims_after));
      EXPECT_EQ(*m.frame, m.frame_after);
      EXPECT_EQ(b_SA(c.enters ? tx : px, y), m.frame_after) << "the new walk frame";
      EXPECT_EQ(typ_x_S, c.enters ? tx : px);
      EXPECT_EQ(typ_y_S, y);
      EXPECT_EQ(Daimonds_S, 4 + c.diamonds);
      EXPECT_EQ(lmd_S, m.direction);
    }
  }
}

// P above T for a move down; a move up sees it the other way round. The
// walk-left frame stands at 211.
struct VerticalCase {
  const char* what;
  char t;
  const char* claims;  // T P
  char shows;          // what T shows after an entering move
  bool enters;
  int diamonds;
};

// clang-format off
const VerticalCase kVerticalCases[] = {
    // what                          T    claims  shows  enters  diamonds
    {"space, T claimed",             '.', "10",   ' ',   false,  0},
    {"diamond, T claimed",           'd', "10",   ' ',   false,  0},
    {"wall",                         'W', "00",   ' ',   false,  0},
    {"amoeba",                       'a', "00",   ' ',   false,  0},
    {"dormant magic wall",           'm', "00",   ' ',   false,  0},
    {"active magic wall",            'M', "00",   ' ',   false,  0},
    {"boulder",                      'O', "00",   ' ',   false,  0},
    {"steel",                        'X', "00",   ' ',   false,  0},
    {"diamond",                      'd', "00",   '<',   true,   1},
    {"diamond, P claimed",           'd', "01",   '<',   true,   1},
    {"diamond in its last phase",    '%', "00",   '<',   true,   1},
    {"space",                        '.', "00",   'P',   true,   0},
    {"dirt",                         ':', "00",   'P',   true,   0},
    {"open exit",                    'E', "00",   'P',   true,   0},
    {"butterfly",                    'b', "00",   'P',   true,   0},
    {"firefly",                      'f', "00",   'P',   true,   0},
    {"explosion",                    'x', "00",   'P',   true,   0},
    {"space, P claimed",             '.', "01",   ' ',   false,  0},
};
// clang-format on

TEST_F(MovesTest, VerticalMovesFollowTheirCaseTable) {
  struct Move {
    const char* name;
    void (*move)();
    int16_t direction;
    int dy;
  };
  const Move moves[] = {{"up", Move_Up, 3, -1}, {"down", Move_Down, 4, +1}};
  constexpr int x = 5, py = 6;
  for (const Move& m : moves) {
    for (const VerticalCase& c : kVerticalCases) {
      SCOPED_TRACE(testing::Message() << m.name << ": " << c.what);
      SetUp();
      Fill_Level(TILE_DIRT);
      Daimonds_S = 4;
      laz_S = 211;
      raz_S = 203;
      const int ty = py + m.dy;
      Set_Board({"P"}, x, py);
      Set_Rows(a_SA, {std::string(1, c.t)}, x, ty, Move_Legend());
      Set_Rows(b_SA, {std::string(1, c.t)}, x, ty, Move_Legend());
      c_SA(x, ty) = static_cast<int16_t>(c.claims[0] - '0');
      c_SA(x, py) = static_cast<int16_t>(c.claims[1] - '0');
      const int16_t t_before = a_SA(x, ty);
      const int flushes = SysHeadlessFlushCount();

      m.move();

      if (c.enters) {
        EXPECT_EQ(Rows(b_SA, x, ty, 1, 1)[0], std::string(1, c.shows));
        EXPECT_EQ(b_SA(x, py), TILE_SPACE);
        EXPECT_EQ(c_SA(x, ty), 1);
        EXPECT_EQ(c_SA(x, py), 1);
      } else {
        EXPECT_EQ(b_SA(x, ty), t_before);
        EXPECT_EQ(b_SA(x, py), TILE_PLAYER);
      }
      if (c.shows == '<') {
        EXPECT_EQ(b_SA(x, ty), 211) << "the walk-left frame as it stands";
      }
      EXPECT_EQ(typ_y_S, c.enters ? ty : py);
      EXPECT_EQ(typ_x_S, x);
      EXPECT_EQ(Daimonds_S, 4 + c.diamonds);
      EXPECT_EQ(lmd_S, m.direction);
      EXPECT_EQ(laz_S, 211);
      EXPECT_EQ(raz_S, 203);
      EXPECT_EQ(SysHeadlessFlushCount(), flushes) << "up and down draw nothing at once";
      EXPECT_EQ(b_SA(x, py - m.dy), TILE_DIRT) << "nothing behind the player";
    }
  }
}

TEST_F(MovesTest, WalkFramesStartFromTheGamesFirstAndGoRound) {
  struct Case {
    const char* what;
    void (*move)();
    int16_t before;
    int16_t after;
  };
  const Case cases[] = {
      {"first right move of a game", Move_Right, 200, 201},
      {"first left move of a game", Move_Left, 207, 208},
      {"right, last frame", Move_Right, 207, 200},
      {"left, last frame", Move_Left, 215, 208},
      {"left, mid cycle", Move_Left, 212, 213},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Fill_Level(TILE_SPACE);
    Set_Board({"P"}, 10, 10);
    int16_t& frame = c.move == Move_Left ? laz_S : raz_S;
    frame = c.before;
    c.move();
    EXPECT_EQ(frame, c.after);
  }

  // Up or down onto a diamond before any left move shows the game's first
  // walk-left frame.
  SetUp();
  EXPECT_EQ(laz_S, 207);
  Fill_Level(TILE_SPACE);
  Set_Board({"d", "P"}, 10, 9);
  Move_Up();
  EXPECT_EQ(b_SA(10, 9), 207);
}

// Against a wall the player walks in place, each frame drawn and flushed at
// once; a held key then waits for the step clock.
TEST_F(MovesTest, ASidewaysKeyAgainstAWallWalksInPlaceAndShowsEachFrameAtOnce) {
  SysHeadlessOptions options;
  options.pictures = Solid_Pictures();
  Start_Test_Game(options);
  Meise_S = 100;
  Fill_Level(TILE_DIRT);
  Set_Board({"WP"}, 0, 0);  // camera at 0: cell (1, 0) at (125, 95)
  std::vector<int16_t> shown;
  for (int call = 0; call < 9; ++call) {
    const int flushes = SysHeadlessFlushCount();
    Advance_Clock(0.05);  // a flush needs two ticks since the last one
    Move_Left();
    shown.push_back(b_SA(1, 0));
    EXPECT_EQ(Picture_At(125, 95), b_SA(1, 0)) << "drawn at once";
    EXPECT_EQ(SysHeadlessFlushCount(), flushes + 1);
    EXPECT_EQ(lmd_S, 1);
    EXPECT_EQ(typ_x_S, 1);
  }
  EXPECT_EQ(shown, (std::vector<int16_t>{208, 209, 210, 211, 212, 213, 214, 215, 208}));
}

TEST_F(MovesTest, AHeldDirectionWaitsForTheStepClockAndANewOneStepsAtOnce) {
  struct Case {
    const char* what;
    void (*move)();
    int16_t lmd_before;
    double elapsed_k;
    bool steps;
  };
  const Case cases[] = {
      {"left after no key", Move_Left, 0, 0, true},
      {"left held, clock not round", Move_Left, 1, 1 / 12.0 - 1e-4, false},
      {"left held, clock round", Move_Left, 1, 1 / 12.0, true},
      {"left after right", Move_Left, 2, 0, true},
      {"right held", Move_Right, 2, 0.05, false},
      {"up held", Move_Up, 3, 0.05, false},
      {"up held, clock round", Move_Up, 3, 0.09, true},
      {"down after up", Move_Down, 3, 0, true},
      {"down held", Move_Down, 4, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Fill_Level(TILE_SPACE);
    Set_Board({"P"}, 10, 10);
    lmd_S = c.lmd_before;
    timerxk = c.elapsed_k;
    const double stamp = timerk;
    c.move();
    EXPECT_EQ(typ_x_S != 10 || typ_y_S != 10, c.steps);
    EXPECT_EQ(timerk, stamp) << "only the tick pass stamps the step clock";
  }
}

// A held right arrow, frame by frame (a frame is one pump of 2 ticks): the
// press steps at once; the first repeat comes 8 ticks after it, in the fourth
// frame, after two frames without a key, so it steps at once too; from then
// on a repeat arrives in every frame and the step clock lets one through in
// every third (two frames are 1/15 s, three 1/10 s: the clock's 1/12 s lies
// between).
TEST_F(MovesTest, AHeldArrowStepsAtThePressAtTheFirstRepeatAndThenEveryThirdFrame) {
  Fill_Level(TILE_SPACE);
  Set_Board({"P"}, 2, 10);
  SysHeadlessHoldChar(29, true);
  std::string steps;
  for (int frame = 0; frame < 16; ++frame) {
    const int16_t x = typ_x_S;
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    steps += typ_x_S != x ? 'S' : '-';
  }
  SysHeadlessHoldChar(29, false);
  EXPECT_EQ(steps, "S--S--S--S--S--S");
}

TEST_F(MovesTest, AnArrowWhoseBoundFailsCallsNoMove) {
  struct Case {
    char key;
    int x, y;
    bool called;
  };
  const Case cases[] = {
      {28, 2, 10, true}, {28, 1, 10, false}, {29, 38, 10, true}, {29, 39, 10, false},
      {30, 10, 2, true}, {30, 10, 1, false}, {31, 10, 19, true}, {31, 10, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << int{c.key} << " at " << c.x << "," << c.y);
    SetUp();
    Fill_Level(TILE_SPACE);
    Set_Board({"P"}, c.x, c.y);
    lmd_S = 7;  // no move's code: a call would leave its own
    const char typed[] = {c.key, '\0'};
    SysHeadlessType(typed);
    Keytest();
    EXPECT_EQ(lmd_S != 7, c.called);
    if (!c.called) {
      EXPECT_EQ(b_SA(c.x, c.y), TILE_PLAYER) << "no walk frame either";
    }
  }
}

// The spawn claims the start cell after the commit of the frame that places
// the player, so the next frame's plain steps are refused; a push and a take,
// which do not look at the player's own claim, still happen.
TEST_F(MovesTest, InTheFrameAfterThePlacementOnlyAPushOrATakeLeavesTheStartCell) {
  struct Case {
    const char* what;
    const char* typed;
    Picture around;  // the 5 x 3 cells round the start cell (3, 2) from (1, 1)
    int16_t x, y;    // the player cell after the frame
  };
  const Case cases[] = {
      {"right into space", "\x1d", {":::::", ":O..:", ":::::"}, 3, 2},
      {"up into dirt", "\x1e", {":::::", ":O.O:", ":::::"}, 3, 2},
      {"right, pushing a boulder", "\x1d", {":::::", ":O.O.", ":::::"}, 4, 2},
      {"right onto a diamond", "\x1d", {":::::", ":O.d:", ":::::"}, 4, 2},
      {"down onto a diamond", "\x1f", {":::::", ":O.O:", "::d::"}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Load_Data_Level();
    Start_Level();
    for (int frame = 0; frame < 1000 && Meise_S < 100; ++frame) {
      ASSERT_EQ(Run_Frame(), kFrameGoOn);
      Advance_Clock(0.01);
    }
    ASSERT_EQ(Meise_S, 100);
    ASSERT_EQ(c_SA(3, 2), 1);
    Set_Rows(a_SA, c.around, 1, 1);
    Set_Rows(b_SA, c.around, 1, 1);
    // Dirt under them, so that nothing falls out of them in this frame.
    Set_Rows(a_SA, {":::::"}, 1, 4);
    Set_Rows(b_SA, {":::::"}, 1, 4);
    b_SA(3, 2) = TILE_PLAYER;  // placed; the current board shows the last flash
    SysHeadlessType(c.typed);
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
    EXPECT_EQ(typ_x_S, c.x);
    EXPECT_EQ(typ_y_S, c.y);
  }
}

}  // namespace
