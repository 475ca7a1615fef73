// falling_test.cpp -- boulders and diamonds: each twin's cases in their own
// order (falls, rolls with the one random draw, crushes, the blasts a boulder
// sets off, the magic walls), the falling mark, and the diamond's animation.
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

// The clock time every case starts at; any timer a rule restamps during the call reads this value
// afterwards.
constexpr double kNow = 10;
// A stamp different from kNow, put into each timer before the call, so the checks can tell whether
// the rule rewrote that timer.
constexpr double kOldStamp = 3;

// Diamond phases the plain legend shows as '*': d is 101, % is 107.
const Legend& Phase_Legend() {
  // Built once and then shared by every case; the plain tile legend is extended so a picture can
  // ask for a given diamond phase rather than only the first one.
  static const Legend legend = Tile_Legend_With({{'*', TILE_DIAMOND, TILE_DIAMOND},
                                                 {'d', TILE_DIAMOND + 1, TILE_DIAMOND + 1},
                                                 {'%', TILE_DIAMOND_LAST, TILE_DIAMOND_LAST}});
  return legend;
}

// Moves the generator on so that its next SysRnd(2) gives `draw`; returns
// what SysRnd(1 << 30) will give after no draw and after one more draw, so a
// test can tell how many draws a rule made.
struct DrawCheck {
  // The value SysRnd(1 << 30) gives if the rule makes no draw. Any n works here because each draw
  // takes one generator step.
  int after_none;
  // The value the same wide draw gives if the rule makes exactly one draw, the roll.
  int after_one;
};
// Tries skips 0..63. For each skip it restarts the generator, walks on skip draws and keeps the
// first skip whose next SysRnd(2) equals draw. Example: if skip 3 works, after_one is the draw at
// position 4 and after_none is the draw at position 3. The last rewind leaves the generator at
// position 3, so the rule's roll takes the chosen value.
DrawCheck Next_Roll_Is(int draw) {
  constexpr int kBig = 1 << 30;
  for (int skip = 0; skip < 64; ++skip) {
    const auto rewind = [skip] {
      SysInit();
      for (int i = 0; i < skip; ++i) static_cast<void>(SysRnd(2));
    };
    rewind();
    // SysRnd(2) is taken to give 1 or 2, the values FallCase::draw and i_S use; a draw of any
    // other value never matches and ends in the failure below.
    if (SysRnd(2) != draw) continue;
    // This has to be read now, straight after the matching roll, because the next rewind throws
    // that position away.
    const int after_one = SysRnd(kBig);
    rewind();
    const int after_none = SysRnd(kBig);
    // Leaves the generator just before the roll, so the next draw the rule makes is the one that
    // gave draw.
    rewind();
    return {after_none, after_one};
  }
  // Returns a zeroed DrawCheck, so the draw-count check that follows will most likely fail as
  // well.
  ADD_FAILURE() << "no draw of " << draw << " in reach";
  return {};
}

// A window of 5 x 4 cells around S, the object: the columns x-2..x+2 and the
// rows y-1..y+2 (the row above, S's row, B's row and B2's row). Each row reads
//   a_SA and b_SA before | c_SA before | b_SA after | c_SA after
struct FallCase {
  const char* what;
  // Four panels per row, split at '|': tiles before, claims before, b_SA after and c_SA after. The
  // window's top-left corner is (kX0, kY0).
  Picture rows;
  int16_t mark;        // m_SA(S) before
  int16_t mark_below;  // m_SA(B) before
  int16_t walls;       // mwall_S
  // With 0 the generator is still placed, through a roll of 1, so that a draw the rule should not
  // make shows up.
  int draw;            // 0: no roll reached, no draw; 1 or 2: the roll's one draw
  // Whether the rule's elapsed timer reaches its threshold. When it does not, only the mark upkeep
  // runs.
  bool due;
  int16_t mark_after;        // m_SA(S)
  int16_t mark_below_after;  // m_SA(B)
  // e_SA(B) is left as New_Player_Game set it; the table expects 0 there whenever the object does
  // not squash.
  int16_t squash_below;      // e_SA(B), 0 before
  int lives_lost;
  bool wakes;  // Activate_Magic_Walls ran
};

// S sits at (10, 6), so the window spans columns 8..12 and rows 5..8. S is the middle of the
// window's second row, and B is (10, 7).
constexpr int kSx = 10, kSy = 6;
constexpr int kX0 = kSx - 2, kY0 = kSy - 1;

// elapsed, wait and stamp point at the rule's own timers, so one runner serves both Boulders and
// Daimonds. Each case is built on a fresh game. The generator is placed last, so nothing else
// draws between that step and rule().
void Run_Fall_Cases(const std::vector<FallCase>& cases, void (*rule)(), double* elapsed,
                    const double* wait, double* stamp) {
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.what);
    New_Player_Game();
    Set_Clock(kNow);
    const std::vector<Picture> panels = Panels(c.rows);
    // A row with fewer than four panels stops the test here, before any panel is indexed.
    ASSERT_EQ(panels.size(), 4u);
    Set_Board(panels[0], kX0, kY0, Phase_Legend());
    // Claims come from the second panel, written in digits. A 1 marks a cell already claimed this
    // pass.
    Set_Rows(c_SA, panels[1], kX0, kY0, Digit_Legend());
    m_SA(kSx, kSy) = c.mark;
    m_SA(kSx, kSy + 1) = c.mark_below;
    mwall_S = c.walls;
    // An old stamp, so a wake of the magic walls shows up as timerm_D moving to kNow.
    timerm_D = kOldStamp;
    // Keeps the diamond animation from stepping, so a diamond's phase in the after panel comes
    // only from falls and rolls.
    timerxc_D = 0;  // no diamond animation here
    *elapsed = c.due ? 1 / *wait : 1 / *wait - 0.001;
    *stamp = kOldStamp;
    x_S = kSx;
    y_S = kSy;
    // A case with draw 0 still places the generator, because after_none is needed to prove that no
    // draw was made.
    const DrawCheck draws = Next_Roll_Is(c.draw == 0 ? 1 : c.draw);

    rule();

    // A match with after_one means the rule drew exactly once. A match with after_none means it
    // did not draw at all. Any other value means it drew some other number of times.
    EXPECT_EQ(SysRnd(1 << 30), c.draw == 0 ? draws.after_none : draws.after_one)
        << "one draw for each object that reaches the roll, none otherwise";
    if (c.draw != 0) {
      // i_S is expected to hold the roll's drawn value once a roll is reached.
      EXPECT_EQ(i_S, c.draw);
    }
    EXPECT_EQ(Rows(b_SA, kX0, kY0, 5, 4, Phase_Legend()), panels[2]);
    EXPECT_EQ(Rows(c_SA, kX0, kY0, 5, 4, Digit_Legend()), panels[3]);
    EXPECT_EQ(m_SA(kSx, kSy), c.mark_after);
    EXPECT_EQ(m_SA(kSx, kSy + 1), c.mark_below_after);
    EXPECT_EQ(e_SA(kSx, kSy + 1), c.squash_below);
    // The check counts from 1000, so it relies on New_Player_Game starting the player with 1000
    // lives.
    EXPECT_EQ(lives_S, 1000 - c.lives_lost);
    // A wake sets mwall_S to 1. Otherwise the rule has to leave the value from the table
    // unchanged.
    EXPECT_EQ(mwall_S, c.wakes ? 1 : c.walls);
    EXPECT_DOUBLE_EQ(timerm_D, c.wakes ? kNow : kOldStamp);
    // A due call restamps the rule's timer whether or not the object moves, as the cases that stay
    // put but are due show.
    EXPECT_DOUBLE_EQ(*stamp, c.due ? kNow : kOldStamp);
  }
}

// clang-format off
const std::vector<FallCase>& Boulder_Cases() {
  // Boulder marks are 500. Example, from the first case: with mark 0 and the call due, the boulder
  // leaves S and moves into B. Both cells are claimed (00100 in two rows), and B takes the mark
  // 500 while S keeps 0.
  static const std::vector<FallCase> cases = {
    // what
    // rows: before | claims | b after | claims after
    // mark  mark B  walls  draw  due    mark after  mark B after  squash  lives  wakes
    {"falls into empty space",
     {".....|00000|.....|00000",
      ".wow.|00000|.w w.|00100",
      ".w w.|00000|.wow.|00100",
      ".w.w.|00000|.w.w.|00000"},
     0,    0,      0,     0,    true,  0,          500,          0,      0,     false},
    {"a falling boulder loses its mark over space and still falls",
     {".....|00000|.....|00000",
      ".wow.|00000|.w w.|00100",
      ".w w.|00000|.wow.|00100",
      ".w.w.|00000|.w.w.|00000"},
     500,  0,      0,     0,    true,  0,          500,          0,      0,     false},
    {"not due: only the mark upkeep",
     {".....|00000|.....|00000",
      ".wow.|00000|.wow.|00000",
      ".w w.|00000|.w w.|00000",
      ".w.w.|00000|.w.w.|00000"},
     500,  0,      0,     0,    false, 0,          0,            0,      0,     false},
    {"not due over the player: the mark stays and nothing is crushed",
     {".....|00000|.....|00000",
      ".wow.|00000|.wow.|00000",
      ".wPw.|00000|.wPw.|00000",
      ".w.w.|00000|.w.w.|00000"},
     500,  0,      0,     0,    false, 500,        0,            0,      0,     false},
    {"empty but claimed below: no fall, it rolls off the claimed cell",
     {".....|00000|.....|00000",
      ". o .|00000|.  o.|00110",
      ".   .|00100|.   .|00100",
      ".....|00000|.....|00000"},
     0,    0,      0,     2,    true,  0,          0,            0,      0,     false},
    {"its own cell claimed: no fall and no roll",
     {".....|00000|.....|00000",
      ". o .|00100|. o .|00100",
      ".   .|00000|.   .|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"falling onto a standing player: Explode2 over S and the rows below, one life",
     {".....|00000|.....|00000",
      ".wow.|00000|.XXX.|01110",
      ".wPw.|00000|.X X.|01110",
      ".w.w.|00000|.XXX.|01110"},
     500,  0,      0,     0,    true,  500,        0,            0,      1,     false},
    {"falling onto a walking player, claims not looked at",
     {".....|00000|.....|00000",
      ".wow.|00100|.XXX.|01110",
      ".w<w.|00100|.X X.|01110",
      ".w.w.|00000|.XXX.|01110"},
     500,  0,      0,     0,    true,  500,        0,            0,      1,     false},
    {"resting on the player: no crush, it rolls off",
     {".....|00000|.....|00000",
      ". ow.|00000|.o w.|01100",
      ". Pw.|00000|. Pw.|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"a firefly below, resting and claimed: Explode",
     {".....|00000|.....|00000",
      ".wow.|00100|.XXX.|00100",
      ".wFw.|00100|.XXX.|00100",
      ".w.#.|00000|.XX#.|00000"},
     0,    0,      0,     0,    true,  0,          0,            0,      0,     false},
    {"a butterfly below: diamonds round the boulder, not below the butterfly",
     {".w.w.|00000|.***.|01110",
      ".wow.|00000|.***.|01110",
      ".wBw.|00000|.***.|01110",
      ".w.w.|00000|.w.w.|00000"},
     0,    0,      0,     0,    true,  0,          0,            0,      0,     false},
    {"falling onto a blast wall: both go up in an Explode",
     {".....|00000|.....|00000",
      ".wow.|00000|.XXX.|00000",
      ".wqw.|00000|.XXX.|00000",
      ".www.|00000|.XXX.|00000"},
     500,  500,    0,     0,    true,  500,        0,            0,      0,     false},
    {"resting on a blast wall: no blast",
     {".....|00000|.....|00000",
      ".wow.|00000|.wow.|00000",
      ".wqw.|00000|.wqw.|00000",
      ".www.|00000|.www.|00000"},
     0,    0,      0,     2,    true,  0,          0,            0,      0,     false},
    {"falling onto a claimed blast wall: no blast",
     {".....|00000|.....|00000",
      ".wow.|00000|.wow.|00000",
      ".wqw.|00100|.wqw.|00100",
      ".www.|00000|.www.|00000"},
     500,  0,      0,     1,    true,  500,        0,            0,      0,     false},
    {"falling onto an active wall, empty below it: a diamond two cells down",
     {".....|00000|.....|00000",
      ".wow.|00000|.w w.|00100",
      ".wmw.|00000|.wmw.|00000",
      ".w w.|00000|.w*w.|00100"},
     500,  0,      1,     0,    true,  500,        0,            0,      0,     false},
    {"falling onto an active wall, not empty below it: swallowed",
     {".....|00000|.....|00000",
      ".wow.|00000|.w w.|00100",
      ".wmw.|00000|.wmw.|00000",
      ".w.w.|00000|.w.w.|00000"},
     500,  0,      1,     0,    true,  500,        0,            0,      0,     false},
    {"falling onto an active wall, empty but claimed below it: the roll",
     {".....|00000|.....|00000",
      ".wow.|00000|.wow.|00000",
      ".wmw.|00000|.wmw.|00000",
      ".w w.|00100|.w w.|00100"},
     500,  0,      1,     1,    true,  500,        0,            0,      0,     false},
    {"resting on an active wall: it rolls off",
     {".....|00000|.....|00000",
      ".wo .|00000|.w o.|00110",
      ".wm .|00000|.wm .|00000",
      ".w w.|00000|.w w.|00000"},
     0,    0,      1,     2,    true,  0,          0,            0,      0,     false},
    {"falling onto a dormant wall: swallowed, and every dormant wall wakes",
     {".....|00000|.....|00000",
      ".wow.|00000|.w w.|00100",
      ".wMw.|00000|.wmw.|00000",
      "Mw w.|00000|mw w.|00000"},
     500,  0,      0,     0,    true,  500,        0,            0,      0,     true},
    {"falling onto a dormant wall while the walls are active: it stays, marked",
     {".....|00000|.....|00000",
      ".wow.|00000|.wow.|00000",
      ".wMw.|00000|.wMw.|00000",
      "Mw w.|00000|Mw w.|00000"},
     500,  0,      1,     1,    true,  500,        0,            0,      0,     false},
    {"falling onto a dormant wall, its own cell claimed: nothing wakes",
     {".....|00000|.....|00000",
      ".wow.|00100|.wow.|00100",
      ".wMw.|00000|.wMw.|00000",
      "Mw w.|00000|Mw w.|00000"},
     500,  0,      0,     2,    true,  500,        0,            0,      0,     false},
    {"draw 1, the left side free: rolls left",
     {".....|00000|.....|00000",
      ". oo.|00000|.o o.|01100",
      ". oo.|00000|. oo.|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"draw 2, the left side free, the right blocked: it stays",
     {".....|00000|.....|00000",
      ". oo.|00000|. oo.|00000",
      ". oo.|00000|. oo.|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     2,    true,  0,          0,            0,      0,     false},
    {"draw 2 off a diamond, the right side free: rolls right",
     {".....|00000|.....|00000",
      ".wo  |00000|.w o |00110",
      ".w*  |00000|.w*  |00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     2,    true,  0,          0,            0,      0,     false},
    {"on dirt: never rolls",
     {".....|00000|.....|00000",
      ". o .|00000|. o .|00000",
      ". . .|00000|. . .|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"on steel, the cell below the side not empty: it stays",
     {".....|00000|.....|00000",
      ". o .|00000|. o .|00000",
      ".*#..|00000|.*#..|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"the side cell claimed: it stays",
     {".....|00000|.....|00000",
      ". o .|01000|. o .|01000",
      ". w .|00000|. w .|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"the cell below the side claimed: it rolls all the same",
     {".....|00000|.....|00000",
      ". o .|00000|.o  .|01100",
      ". A .|01000|. A .|01000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
  };
  // Built once and then shared by every run of the test, as the static storage keeps it.
  return cases;
}

// Diamond marks are 200. Unlike the boulder, a landing diamond sets e_SA(B) to 1, and fireflies,
// butterflies and blast walls never set off a blast under it.
const std::vector<FallCase>& Diamond_Cases() {
  static const std::vector<FallCase> cases = {
    // what
    // rows: before | claims | b after | claims after
    // mark  mark B  walls  draw  due    mark after  mark B after  squash  lives  wakes
    {"falls into empty space, squashing as it lands",
     {".....|00000|.....|00000",
      ".w%w.|00000|.w w.|00100",
      ".w w.|00000|.w%w.|00100",
      ".w.w.|00000|.w.w.|00000"},
     0,    0,      0,     0,    true,  0,          200,          1,      0,     false},
    {"not due: only the mark upkeep",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w*w.|00000",
      ".w w.|00000|.w w.|00000",
      ".w.w.|00000|.w.w.|00000"},
     200,  0,      0,     0,    false, 0,          0,            0,      0,     false},
    {"falling onto a standing player: Explode2, one life",
     {".....|00000|.....|00000",
      ".w*w.|00000|.XXX.|01110",
      ".wPw.|00000|.X X.|01110",
      ".w.w.|00000|.XXX.|01110"},
     200,  0,      0,     0,    true,  200,        0,            0,      1,     false},
    {"falling onto a walking player, claims not looked at",
     {".....|00000|.....|00000",
      ".w*w.|00100|.XXX.|01110",
      ".w^w.|00100|.X X.|01110",
      ".w.w.|00000|.XXX.|01110"},
     200,  0,      0,     0,    true,  200,        0,            0,      1,     false},
    {"resting on the player: no crush, it rolls off",
     {".....|00000|.....|00000",
      ".w*  |00000|.w * |00110",
      ".wP  |00000|.wP  |00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     2,    true,  0,          0,            0,      0,     false},
    {"a firefly below: no blast, its mark goes",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w*w.|00000",
      ".wFw.|00000|.wFw.|00000",
      ".w.w.|00000|.w.w.|00000"},
     200,  0,      0,     2,    true,  0,          0,            0,      0,     false},
    {"a butterfly below: no blast, it rolls off",
     {".....|00000|.....|00000",
      ". *w.|00000|.* w.|01100",
      ". Bw.|00000|. Bw.|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"falling onto a blast wall: no blast, the mark goes",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w*w.|00000",
      ".wqw.|00000|.wqw.|00000",
      ".www.|00000|.www.|00000"},
     200,  0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"falling onto a dormant wall: the wall below is active at once, the diamond stays",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w*w.|00000",
      ".wMw.|00000|.wmw.|00100",
      "Mw w.|00000|mw w.|00000"},
     200,  0,      0,     0,    true,  200,        0,            0,      0,     true},
    {"falling onto a dormant wall, its own cell claimed: the walls wake all the same",
     {".....|00000|.....|00000",
      ".w*w.|00100|.w*w.|00100",
      ".wMw.|00000|.wmw.|00100",
      ".w w.|00000|.w w.|00000"},
     200,  0,      0,     0,    true,  200,        0,            0,      0,     true},
    {"falling onto a claimed dormant wall: nothing wakes",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w*w.|00000",
      ".wMw.|00100|.wMw.|00100",
      ".w w.|00000|.w w.|00000"},
     200,  0,      0,     1,    true,  200,        0,            0,      0,     false},
    {"falling onto a dormant wall while the walls are active: it stays, marked",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w*w.|00000",
      ".wMw.|00000|.wMw.|00000",
      ".w w.|00000|.w w.|00000"},
     200,  0,      1,     2,    true,  200,        0,            0,      0,     false},
    {"falling onto an active wall, empty below it: a boulder two cells down",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w w.|00100",
      ".wmw.|00000|.wmw.|00000",
      ".w w.|00000|.wow.|00100"},
     200,  0,      1,     0,    true,  200,        0,            0,      0,     false},
    {"falling onto an active wall, not empty below it: swallowed",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w w.|00100",
      ".wmw.|00000|.wmw.|00000",
      ".wow.|00000|.wow.|00000"},
     200,  0,      1,     0,    true,  200,        0,            0,      0,     false},
    {"falling onto an active wall, empty but claimed below it: the roll",
     {".....|00000|.....|00000",
      ".w*w.|00000|.w*w.|00000",
      ".wmw.|00000|.wmw.|00000",
      ".w w.|00100|.w w.|00100"},
     200,  0,      1,     2,    true,  200,        0,            0,      0,     false},
    {"a roll carries the diamond's phase",
     {".....|00000|.....|00000",
      ". %w.|00000|.% w.|01100",
      ". ow.|00000|. ow.|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"draw 1, the left side blocked: it stays",
     {".....|00000|.....|00000",
      ".w*  |00000|.w*  |00000",
      ".ww  |00000|.ww  |00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     1,    true,  0,          0,            0,      0,     false},
    {"on dirt: never rolls",
     {".....|00000|.....|00000",
      ". * .|00000|. * .|00000",
      ". . .|00000|. . .|00000",
      ".....|00000|.....|00000"},
     0,    0,      0,     2,    true,  0,          0,            0,      0,     false},
  };
  // Returned by reference into static storage, so Run_Fall_Cases never copies the table.
  return cases;
}
// clang-format on

TEST(Boulders, CaseTable) {
  // Boulders is run with its own timers: it is due through timerxe_D against waite_D and restamps
  // timere_D.
  Run_Fall_Cases(Boulder_Cases(), Boulders, &timerxe_D, &waite_D, &timere_D);
}

TEST(Daimonds, CaseTable) {
  // Daimonds is run with its own timers: timerxd_D, waitd_D and timerd_D.
  Run_Fall_Cases(Diamond_Cases(), Daimonds, &timerxd_D, &waitd_D, &timerd_D);
}

// The mark survives, in every call and whether or not the object acts, only
// over the tiles that keep it.
TEST(FallingMark, KeptOnlyOverPlayerAndMagicWallsAndUnderABoulderOverABlastWall) {
  // One tile below, and whether each kind keeps its own mark over it. Of the tiles in this table,
  // only the blast wall treats the two kinds differently.
  struct Case {
    int16_t below;
    bool boulder_keeps;
    bool diamond_keeps;
  };
  // Covers the first and last tiles of the player and active-wall ranges, so the whole range is
  // checked and not just its first value.
  const Case cases[] = {
      {TILE_PLAYER, true, true},        {TILE_PLAYER_BLINK_LAST, true, true},
      {TILE_PLAYER_RIGHT, true, true},  {TILE_PLAYER_UP_LAST, true, true},
      {TILE_MAGIC_ACTIVE, true, true},  {TILE_MAGIC_ACTIVE_LAST, true, true},
      {TILE_MAGIC_DORMANT, true, true}, {TILE_BLASTWALL, true, false},
      {TILE_SPACE, false, false},       {TILE_DIRT, false, false},
      {TILE_WALL, false, false},        {TILE_STEEL, false, false},
      {TILE_BOULDER, false, false},     {TILE_DIAMOND, false, false},
      {TILE_FIREFLY, false, false},     {TILE_EXIT_OPEN, false, false},
      {TILE_EXPLOSION, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.below);
    for (const bool boulder : {true, false}) {
      // Each run starts from a fresh game, so a mark or a move from the previous kind cannot carry
      // over.
      New_Player_Game();
      // a_SA and b_SA are both set, so the tile is the same whichever array the rule reads.
      a_SA(5, 5) = b_SA(5, 5) = boulder ? TILE_BOULDER : TILE_DIAMOND;
      a_SA(5, 6) = b_SA(5, 6) = c.below;
      // Each kind gets its own mark value. A mark of the other kind's value is tested separately
      // below.
      const int16_t mark = boulder ? 500 : 200;
      m_SA(5, 5) = mark;
      // None of the three timers is due, so only the mark upkeep can run; no fall, roll or
      // animation happens.
      timerxe_D = timerxd_D = timerxc_D = 0;  // nothing due
      x_S = 5;
      y_S = 5;
      if (boulder) {
        Boulders();
      } else {
        Daimonds();
      }
      // The expected value is either the original mark or 0; no other value counts as kept.
      EXPECT_EQ(m_SA(5, 5), (boulder ? c.boulder_keeps : c.diamond_keeps) ? mark : 0)
          << (boulder ? "boulder" : "diamond");
    }
  }
}

// A boulder's mark on a diamond's cell, or the other way round, is no mark.
TEST(FallingMark, OnlyTheObjectsOwnMarkCounts) {
  New_Player_Game();
  // A boulder at (5, 5) and a diamond at (6, 5), with a player under each and empty cells below.
  Set_Board({"o*", "PP", "  "}, 5, 5);
  // The diamond's mark value is put on the boulder's cell, and the boulder's value on the
  // diamond's cell.
  m_SA(5, 5) = 200;
  m_SA(6, 5) = 500;
  // Both rules are run with a nonzero elapsed time, so they act rather than only doing the mark
  // upkeep.
  timerxe_D = timerxd_D = 1;
  timerxc_D = 0;
  // Only the generator's position matters here, so the returned check is not used. A roll of 1
  // comes first, and the diamond draws next.
  Next_Roll_Is(1);
  x_S = 5;
  y_S = 5;
  // Resting on a player, the boulder rolls or stays, but it does not crush. The mark of the wrong
  // value does not count as falling.
  Boulders();
  // y_S stays at 5; only the column moves over to the diamond.
  x_S = 6;
  Daimonds();
  // A crush by either object would take a life; lives stay at 1000 only because neither foreign
  // mark was treated as a fall.
  EXPECT_EQ(lives_S, 1000) << "neither of them crushes";
}

// The animation writes S whatever the pass already wrote there; a fall or a
// roll in the same call carries the frame-start phase, so the step is lost.
TEST(Daimonds, AnimationStep) {
  // The diamond's phase goes in at S. A write by an earlier rule can be placed in b_SA(S), and the
  // result is read at S and at B.
  struct Case {
    const char* what;
    Picture before;  // S in the middle of the top row
    int16_t phase;
    bool due;
    int16_t written;  // b_SA(S) before the call, and claimed when not 0
    int16_t s_after;
    int16_t b_after;  // b_SA(B)
  };
  // clang-format off
  const Case cases[] = {
      // what                                      before            phase  due    written         S after  B after
      {"steps",                                    {"w*w", "www"},   100,   true,  0,              101,     TILE_WALL},
      {"107 is followed by 100",                   {"w*w", "www"},   107,   true,  0,              100,     TILE_WALL},
      {"not due",                                  {"w*w", "www"},   103,   false, 0,              103,     TILE_WALL},
      {"over an explosion a blast wrote before",   {"w*w", "www"},   104,   true,  TILE_EXPLOSION, 105,     TILE_WALL},
      {"a fall carries the frame-start phase",     {"w*w", "w w"},   104,   true,  0,              TILE_SPACE, 104},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    New_Player_Game();
    Set_Clock(kNow);
    Set_Board(c.before, 5, 5);
    // Sets the phase in both arrays, so the frame-start tile and the written tile agree before any
    // other write.
    a_SA(6, 5) = b_SA(6, 5) = c.phase;
    // Sets up a cell an earlier rule already wrote: b_SA gets the new tile and c_SA marks the cell
    // as claimed.
    if (c.written != 0) {
      b_SA(6, 5) = c.written;
      c_SA(6, 5) = 1;
    }
    // Puts the animation exactly at its threshold, or 0.001 short of it, in the same way
    // Run_Fall_Cases does for falls.
    timerxc_D = c.due ? 1 / waitc_D : 1 / waitc_D - 0.001;
    // Gives the animation stamp an old value, so the check below can see whether the step
    // restamped it.
    timerc_D = kOldStamp;
    // Falls only where below is free: the explosion's claim keeps it still.
    timerxd_D = 1;
    // S is the diamond at (6, 5), and B is (6, 6), which is a wall in every case except the
    // falling one.
    x_S = 6;
    y_S = 5;
    Daimonds();
    // Example: phase 107 steps to 100, a wrap. Over an explosion, 104 steps to 105 and overwrites
    // the explosion. In the fall case S becomes space, because the phase has left the cell.
    EXPECT_EQ(b_SA(6, 5), c.s_after);
    // In the fall case B gets 104, the frame-start phase without the step, and that step is lost.
    EXPECT_EQ(b_SA(6, 6), c.b_after);
    // Only a due animation restamps timerc_D; a call that is not due leaves it at kOldStamp.
    EXPECT_DOUBLE_EQ(timerc_D, c.due ? kNow : kOldStamp);
  }
}

}  // namespace
