// followers_bubbles_test.cpp -- the follower's draw against where the player
// lies and what blocks it, its animation, and the bubble's burst, rise and
// sideways drift with the draws each makes; then a chase and a rise in
// whole passes.
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"
#include "tests/brightvein/rules/draws.h"

namespace {

constexpr double kNow = 100;

void Set_Due(double* elapsed, double wait, bool due) {
  *elapsed = due ? 1 / wait : 1 / wait - 0.001;
}

class FollowerBubbleTest : public BrightveinTest {
 protected:
  void SetUp() override {
    BrightveinTest::SetUp();
    Start_Test_Game();
    Fill_Level(TILE_WALL);
    Set_Clock(kNow);
  }
};

// ---------------------------------------------------------------------------
// Followers
// ---------------------------------------------------------------------------

// The follower's draw names a side: 1 right, 2 left, 3 down, 4 up.
struct DrawSide {
  int draw;
  int dx;
  int dy;
};
constexpr DrawSide kDrawSides[] = {{1, +1, 0}, {2, -1, 0}, {3, 0, +1}, {4, 0, -1}};

// Where the player cell lies from the follower at (10, 10), and the draws
// that lead toward it.
struct PlayerAt {
  const char* what;
  int x;
  int y;
  const char* draws;
};
const PlayerAt kPlayerAt[] = {
    {"right, same row", 15, 10, "1"},    {"left, same row", 3, 10, "2"},
    {"below, same column", 10, 18, "3"}, {"above, same column", 10, 2, "4"},
    {"down and right", 11, 11, "13"},    {"up and left", 5, 5, "24"},
    {"up and right", 30, 1, "14"},       {"the follower's own cell", 10, 10, ""},
};

// What the four neighbours hold, and whether a follower enters them.
struct Around {
  const char* what;
  int16_t tile;
  bool claimed;
  bool enters;
};
const Around kAround[] = {
    {"dirt", TILE_DIRT, false, true},
    {"space", TILE_SPACE, false, true},
    {"claimed dirt", TILE_DIRT, true, false},
    {"claimed space", TILE_SPACE, true, false},
    {"wall", TILE_WALL, false, false},
    {"boulder", TILE_BOULDER, false, false},
    {"diamond", TILE_DIAMOND, false, false},
    {"open exit", TILE_EXIT_OPEN, false, false},
    {"explosion", TILE_EXPLOSION, false, false},
    {"bubble", TILE_BUBBLE, false, false},
    {"the player", TILE_PLAYER, false, false},
    {"amoeba", TILE_AMOEBA, false, false},
};

TEST_F(FollowerBubbleTest, FollowerDrawAgainstThePlayersSideAndTheTarget) {
  constexpr int x = 10, y = 10;
  for (const DrawSide& side : kDrawSides) {
    const int skip = Skip_For({{4, side.draw}});
    for (const PlayerAt& player : kPlayerAt) {
      for (const Around& around : kAround) {
        SCOPED_TRACE(testing::Message() << "draw " << side.draw << ", player " << player.what
                                        << ", neighbours " << around.what);
        Fill_Level(TILE_WALL);
        c_SA = Layer{};
        m_SA = Layer{};
        e_SA = Layer{};
        for (const DrawSide& s : kDrawSides) {
          a_SA(x + s.dx, y + s.dy) = b_SA(x + s.dx, y + s.dy) = around.tile;
          c_SA(x + s.dx, y + s.dy) = around.claimed ? 1 : 0;
        }
        a_SA(x, y) = b_SA(x, y) = 5013;
        e_SA(x, y) = 1;
        m_SA(x, y) = 3;
        typ_x_S = static_cast<int16_t>(player.x);
        typ_y_S = static_cast<int16_t>(player.y);
        const Layer c_before = c_SA;

        Draws_From(skip);
        Set_Due(&timexaa_D, waiaa_D, false);
        Set_Due(&timexbb_D, waibb_D, true);
        x_S = x;
        y_S = y;
        Follower();

        EXPECT_EQ(ii_S, side.draw);
        const int next_draw = Probe();
        EXPECT_EQ(next_draw, Probe_After(skip, 1)) << "one draw";
        EXPECT_DOUBLE_EQ(timebb_D, kNow);
        const bool moves =
            around.enters &&
            std::string(player.draws).find(static_cast<char>('0' + side.draw)) != std::string::npos;
        const int nx = x + side.dx, ny = y + side.dy;
        if (moves) {
          EXPECT_EQ(b_SA(x, y), TILE_SPACE);
          EXPECT_EQ(b_SA(nx, ny), 5013);
          EXPECT_EQ(c_SA(x, y), 1);
          EXPECT_EQ(c_SA(nx, ny), 1);
          EXPECT_EQ(e_SA(nx, ny), 1) << "the pulse goes along";
          EXPECT_EQ(m_SA(nx, ny), 0) << "its size does not";
        } else {
          EXPECT_EQ(b_SA(x, y), 5013);
          EXPECT_EQ(b_SA(nx, ny), around.tile);
          EXPECT_EQ(c_SA(nx, ny), c_before(nx, ny));
          EXPECT_EQ(c_SA(x, y), 0);
        }
        EXPECT_EQ(typ_x_S, player.x) << "the player cell is only read";
      }
    }
  }
}

// The step goes into the current board at once and a move in the same call
// takes the new phase; the next board gets it whatever was written there.
TEST_F(FollowerBubbleTest, FollowerAnimationWritesBothBoardsAndAMoveCarriesIt) {
  struct Case {
    int16_t before;
    bool anim_due;
    bool moves;
    int16_t own_after_a;
    int16_t own_after_b;
    int16_t target_after;
  };
  // clang-format off
  const Case cases[] = {
      // before anim   moves  a after  b after  target after
      {5010,    true,  false, 5011,    5011,    TILE_WALL},
      {5016,    true,  false, 5017,    5017,    TILE_WALL},
      {5017,    true,  false, 5010,    5010,    TILE_WALL},
      {5012,    false, false, 5012,    8100,    TILE_WALL},
      {5012,    true,  true,  5013,    512,     5013},
      {5017,    true,  true,  5010,    512,     5010},
      {5012,    false, true,  5012,    512,     5012},
  };
  // clang-format on
  const int skip = Skip_For({{4, 1}});  // right, toward the player
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.before << (c.anim_due ? " animating" : "") << (c.moves ? " moving" : ""));
    Fill_Level(TILE_WALL);
    c_SA = Layer{};
    a_SA(10, 10) = c.before;
    b_SA(10, 10) = TILE_EXPLOSION;  // what an earlier rule of the scan wrote
    if (c.moves) a_SA(11, 10) = b_SA(11, 10) = TILE_DIRT;
    typ_x_S = 20;
    typ_y_S = 10;
    timeaa_D = 0;

    Draws_From(skip);
    Set_Due(&timexaa_D, waiaa_D, c.anim_due);
    Set_Due(&timexbb_D, waibb_D, true);
    x_S = 10;
    y_S = 10;
    Follower();

    EXPECT_EQ(a_SA(10, 10), c.own_after_a);
    EXPECT_EQ(b_SA(10, 10), c.own_after_b);
    EXPECT_EQ(b_SA(11, 10), c.target_after);
    EXPECT_DOUBLE_EQ(timeaa_D, c.anim_due ? kNow : 0);
  }
}

TEST_F(FollowerBubbleTest, FollowerDrawsNothingUntilItsMovementStepIsDue) {
  a_SA(10, 10) = b_SA(10, 10) = TILE_FOLLOWER;
  a_SA(11, 10) = b_SA(11, 10) = TILE_SPACE;
  typ_x_S = 20;
  typ_y_S = 10;
  Draws_From(0);
  Set_Due(&timexaa_D, waiaa_D, true);
  Set_Due(&timexbb_D, waibb_D, false);
  x_S = 10;
  y_S = 10;
  Follower();
  const int next_draw = Probe();
  EXPECT_EQ(next_draw, Probe_After(0, 0));
  EXPECT_EQ(Rows(b_SA, 10, 10, 2, 1), (Picture{"f "}));
  EXPECT_DOUBLE_EQ(timebb_D, 0);
}

// ---------------------------------------------------------------------------
// Bubbles
// ---------------------------------------------------------------------------

// A bubble in the middle of a 3 x 3 picture, its neighbours' claims, the two
// draws, and the next board after one step.
struct BubbleCase {
  const char* what;
  Picture around;
  Picture claims;
  int burst_draw;  // SysRnd(500); not 1: any but 1
  int side_draw;   // SysRnd(10), drawn when there is no burst
  Picture after;
  Picture claims_after;
  char moved;  // U, L, R, or '-'
};

const Picture kNoClaims = {"000", "000", "000"};

// clang-format off
const BubbleCase kBubbleCases[] = {
    {"a burst, even with its own cell claimed",
     {"w w", " b ", "www"}, {"000", "010", "000"}, 1, 0,
     {"w w", " X ", "www"}, {"000", "000", "000"}, '-'},
    {"space above: it rises",
     {"w w", "wbw", "www"}, kNoClaims, -1, 5,
     {"wbw", "w w", "www"}, {"010", "010", "000"}, 'U'},
    {"rising comes before a drawn side",
     {"w w", " b ", "www"}, kNoClaims, -1, 1,
     {"wbw", "   ", "www"}, {"010", "010", "000"}, 'U'},
    {"claimed space above: the drawn side",
     {"w w", " b ", "www"}, {"010", "000", "000"}, -1, 1,
     {"w w", "b  ", "www"}, {"010", "110", "000"}, 'L'},
    {"dirt above, a draw of 1: left",
     {"w.w", " b ", "www"}, kNoClaims, -1, 1,
     {"w.w", "b  ", "www"}, {"000", "110", "000"}, 'L'},
    {"dirt above, a draw of 2: right",
     {"w.w", " b ", "www"}, kNoClaims, -1, 2,
     {"w.w", "  b", "www"}, {"000", "011", "000"}, 'R'},
    {"a draw of 1 with the left side walled: it stays",
     {"www", "wb ", "www"}, kNoClaims, -1, 1,
     {"www", "wb ", "www"}, kNoClaims, '-'},
    {"a draw of 2 with the right side walled: it stays",
     {"www", " bw", "www"}, kNoClaims, -1, 2,
     {"www", " bw", "www"}, kNoClaims, '-'},
    {"a draw of 1 with the left side claimed: it stays",
     {"www", " b ", "www"}, {"000", "100", "000"}, -1, 1,
     {"www", " b ", "www"}, {"000", "100", "000"}, '-'},
    {"a draw of 2 with the right side dirt: it stays",
     {"www", " b.", "www"}, kNoClaims, -1, 2,
     {"www", " b.", "www"}, kNoClaims, '-'},
    {"any other draw: it stays",
     {"www", " b ", "www"}, kNoClaims, -1, 3,
     {"www", " b ", "www"}, kNoClaims, '-'},
    {"its own cell claimed still moves",
     {"w w", "wbw", "www"}, {"000", "010", "000"}, -1, 7,
     {"wbw", "w w", "www"}, {"010", "010", "000"}, 'U'},
};
// clang-format on

TEST_F(FollowerBubbleTest, BubbleBurstRiseAndSide) {
  for (const BubbleCase& c : kBubbleCases) {
    SCOPED_TRACE(c.what);
    Fill_Level(TILE_WALL);
    c_SA = Layer{};
    e_SA = Layer{};
    n_SA = Layer{};
    Set_Board(c.around, 9, 9);
    Set_Rows(c_SA, c.claims, 9, 9, Digit_Legend());
    std::vector<Draw> draws = {{500, c.burst_draw}};
    if (c.burst_draw != 1) draws.push_back({10, c.side_draw});
    const int skip = Skip_For(draws);

    Draws_From(skip);
    Set_Due(&timerxv_D, waitv_D, true);
    timerv_D = 0;
    x_S = 10;
    y_S = 10;
    Bubbles();

    EXPECT_EQ(Rows(b_SA, 9, 9, 3, 3), c.after);
    EXPECT_EQ(Rows(c_SA, 9, 9, 3, 3, Digit_Legend()), c.claims_after);
    EXPECT_EQ(Rows(a_SA, 9, 9, 3, 3), c.around) << "only the next board changes";
    const int next_draw = Probe();
    EXPECT_EQ(next_draw, Probe_After(skip, static_cast<int>(draws.size())));
    EXPECT_DOUBLE_EQ(timerv_D, kNow);
    EXPECT_EQ(n_SA(10, 10), c.burst_draw == 1 ? 150 : 0);
    const int nx = 10 + (c.moved == 'L' ? -1 : c.moved == 'R' ? 1 : 0);
    const int ny = 10 + (c.moved == 'U' ? -1 : 0);
    if (c.moved != '-') {
      EXPECT_EQ(e_SA(nx, ny), 1) << "the moved bubble starts its wobble";
    }
  }
}

TEST_F(FollowerBubbleTest, BubbleDoesNothingAndDrawsNothingUntilItsStepIsDue) {
  Set_Board({"w w", "wbw", "www"}, 9, 9);
  Draws_From(0);
  Set_Due(&timerxv_D, waitv_D, false);
  x_S = 10;
  y_S = 10;
  Bubbles();
  EXPECT_EQ(Rows(b_SA, 9, 9, 3, 3), (Picture{"w w", "wbw", "www"}));
  const int next_draw = Probe();
  EXPECT_EQ(next_draw, Probe_After(0, 0));
  EXPECT_DOUBLE_EQ(timerv_D, 0);
}

// ---------------------------------------------------------------------------
// Whole passes
// ---------------------------------------------------------------------------
class FollowerBubblePassTest : public BrightveinTest {
 protected:
  // A level under way in dirt, the player active at (px, py); nothing drawn.
  static void Start(int px, int py, int16_t fill) {
    Start_Test_Level(px, py);
    Fill_Level(fill);
    Set_Board({"P"}, px, py);
    Meise_S = 100;
    waitz_D = 0;
  }

  static bool Pass() {
    Advance_Clock(0.01);
    return Run_Frame() == kFrameGoOn;
  }
};

// A follower tunnels straight through the dirt to the player, leaves space
// behind, then waits beside it: it cannot enter the player's cell.
TEST_F(FollowerBubblePassTest, FollowerChasesThePlayerThroughDirt) {
  Start(20, 10, TILE_DIRT);
  a_SA(8, 10) = b_SA(8, 10) = TILE_FOLLOWER;
  int pass = 0;
  for (; pass < 3000 && !Is_Follower(a_SA(19, 10)); ++pass) ASSERT_TRUE(Pass());
  ASSERT_TRUE(Is_Follower(a_SA(19, 10))) << "the follower never reached the player";
  EXPECT_EQ(Rows(a_SA, 7, 9, 14, 3), (Picture{"..............",  //
                                              ".           fP",  //
                                              ".............."}));
  for (int more = 0; more < 300; ++more) ASSERT_TRUE(Pass());
  EXPECT_TRUE(Is_Follower(a_SA(19, 10))) << "it stays beside the player";
  EXPECT_EQ(lives_S, 1000);
  EXPECT_EQ(Meise_S, 100);
}

// In a shaft one cell wide a bubble rises a cell per step to the ceiling
// and stays there.
TEST_F(FollowerBubblePassTest, BubbleRisesToTheCeiling) {
  Start(30, 10, TILE_WALL);
  for (int y = 5; y <= 18; ++y) a_SA(10, y) = b_SA(10, y) = TILE_SPACE;
  a_SA(10, 18) = b_SA(10, 18) = TILE_BUBBLE;
  const double start = MyGetTime();
  for (int pass = 0; pass < 1000 && a_SA(10, 5) != TILE_BUBBLE; ++pass) ASSERT_TRUE(Pass());
  ASSERT_EQ(a_SA(10, 5), TILE_BUBBLE);
  // Thirteen steps at ten a second.
  EXPECT_GE(MyGetTime() - start, 13 / waitv_D);
  EXPECT_LE(MyGetTime() - start, 13 * (1 / waitv_D + 0.02));
  for (int more = 0; more < 100; ++more) ASSERT_TRUE(Pass());
  EXPECT_EQ(a_SA(10, 5), TILE_BUBBLE);
  EXPECT_EQ(Rows(a_SA, 9, 4, 3, 3), (Picture{"www", "wbw", "w w"}));
  EXPECT_EQ(e_SA(10, 5), 1);
}

// A bubble that bursts between a blast wall and the player burns through
// its phases in its own cell: nothing catches fire and no life is lost.
TEST_F(FollowerBubblePassTest, ABurstHarmsNothingBesideIt) {
  Start(30, 10, TILE_WALL);
  Set_Board({"qb"}, 28, 10);
  timerxv_D = 1;  // the bubble's step is due in the first pass, nothing else draws
  Draws_From(Skip_For({{500, 1}}));
  ASSERT_TRUE(Pass());
  ASSERT_EQ(a_SA(29, 10), TILE_EXPLOSION);
  for (int pass = 0; pass < 200 && a_SA(29, 10) != TILE_SPACE; ++pass) {
    ASSERT_TRUE(Pass());
    EXPECT_EQ(a_SA(28, 10), TILE_BLASTWALL);
    EXPECT_TRUE(Is_Player(a_SA(30, 10)));
  }
  EXPECT_EQ(Rows(a_SA, 28, 9, 3, 3), (Picture{"www", "q P", "www"}));
  EXPECT_EQ(lives_S, 1000);
  EXPECT_EQ(Meise_S, 100);
  EXPECT_EQ(n_SA(29, 10), 150) << "the mark outlasts the explosion";
}

}  // namespace
