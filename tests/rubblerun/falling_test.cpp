// falling_test.cpp -- boulders and diamonds: their case tables with the falls,
// rolls and their one draw, the crush and the creatures' blasts, the passage
// through magic walls, the falling mark, the diamond's animation, and whole
// frames where falls meet other writers.
#include <string>

#include "tests/rubblerun/rule_fixture.h"

namespace {

// The diamond's last phase gets a character of its own, to show that a moving
// diamond keeps its phase.
const Legend& Falling_Legend() {
  static const Legend legend = Tile_Legend_With({{'7', TILE_DIAMOND_LAST, TILE_DIAMOND_LAST}});
  return legend;
}

// Rows of a case, written in one string split at '|'.
Picture Split(const std::string& text) {
  Picture rows;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    rows.push_back(text.substr(start, bar - start));
    if (bar == std::string::npos) return rows;
    start = bar + 1;
  }
}

// Three columns and four rows around the object, which stands in the middle
// of the second row: the row above, its own row, below and two below.
constexpr int kX0 = 10, kY0 = 5;
constexpr int kObjectX = kX0 + 1, kObjectY = kY0 + 1;

struct FallCase {
  const char* what;
  const char* board;
  const char* claims;  // "" for none
  int16_t mark;        // m_SA under the object
  int draw;            // 0: the call draws nothing; 1 or 2: the side it draws
  const char* after;   // b_SA
  const char* claims_after;
  int16_t mark_after;  // m_SA at the object's cell
  int16_t mark_below;
};

constexpr const char* kNoClaims = "000|000|000|000";

// The blasts as the rules set them off: the boulder's crush blasts its own
// row and the two beneath (claimed, the player's cell space); a firefly under
// a boulder the same rows unclaimed; a butterfly under a boulder the 3 x 3
// block round the boulder, into diamonds.
// clang-format off
const FallCase kBoulderCases[] = {
  // what                                            board                claims              mark draw after                claims after        mark below
  {"falls into space",                               ":::|:O:|:.:|:::",   "",                 0,   0,   ":::|:.:|:O:|:::",   "000|010|010|000",  0,   500},
  {"falling, falls on and loses its mark above",     ":::|:O:|:.:|:::",   "",                 500, 0,   ":::|:.:|:O:|:::",   "000|010|010|000",  0,   500},
  {"space below claimed: rolls instead",             "...|.O.|...|...",   "000|000|010|000",  0,   1,   "...|O..|...|...",   "000|110|010|000",  0,   0},
  {"own cell claimed: stays",                        "...|.O.|...|...",   "000|010|000|000",  0,   1,   "...|.O.|...|...",   "000|010|000|000",  0,   0},
  {"rests on dirt: the roll is drawn, no move",      "...|.O.|.:.|...",   "",                 0,   2,   "...|.O.|.:.|...",   kNoClaims,          0,   0},
  {"rolls left off a boulder",                       "...|.O.|.O.|...",   "",                 0,   1,   "...|O..|.O.|...",   "000|110|000|000",  0,   0},
  {"rolls right off a boulder",                      "...|.O.|.O.|...",   "",                 0,   2,   "...|..O|.O.|...",   "000|011|000|000",  0,   0},
  {"drawn left, left blocked: stays, right unused",   "...|:O.|.O.|...",   "",                 0,   1,   "...|:O.|.O.|...",   kNoClaims,          0,   0},
  {"drawn left, below-left blocked",                 "...|.O.|:O.|...",   "",                 0,   1,   "...|.O.|:O.|...",   kNoClaims,          0,   0},
  {"drawn right, below-right blocked",               "...|.O.|.O:|...",   "",                 0,   2,   "...|.O.|.O:|...",   kNoClaims,          0,   0},
  {"drawn left, left claimed",                       "...|.O.|.O.|...",   "000|100|000|000",  0,   1,   "...|.O.|.O.|...",   "000|100|000|000",  0,   0},
  {"drawn left, below-left claimed: rolls all same", "...|.O.|.O.|...",   "000|000|100|000",  0,   1,   "...|O..|.O.|...",   "000|110|100|000",  0,   0},
  {"falling onto the player: the crush",             ":::|:O:|:P:|:::",   "",                 500, 0,   ":::|xxx|x.x|xxx",   "000|111|111|111",  500, 0},
  {"resting on the player: rolls off its head",      "...|.O.|.P.|...",   "",                 0,   1,   "...|O..|.P.|...",   "000|110|000|000",  0,   0},
  {"resting on a firefly: blasts it",                ":::|:O:|:f:|:::",   "",                 0,   0,   ":::|xxx|xxx|xxx",   kNoClaims,          0,   0},
  {"falling onto a butterfly: diamonds",             ":::|:O:|:b:|:::",   "",                 500, 0,   "ddd|ddd|ddd|:::",   "111|111|111|000",  0,   0},
  {"awake wall, no space two below: swallowed",      ":::|:O:|:M:|:::",   "",                 500, 0,   ":::|:.:|:M:|:::",   "000|010|000|000",  500, 0},
  {"awake wall, steel two below: swallowed",         ":::|:O:|:M:|:X:",   "",                 500, 0,   ":::|:.:|:M:|:X:",   "000|010|000|000",  500, 0},
  {"awake wall, space two below: comes out diamond", ":::|:O:|:M:|:.:",   "",                 500, 0,   ":::|:.:|:M:|:d:",   "000|010|000|010",  500, 0},
  {"space two below claimed: waits with its mark",   ":::|:O:|:M:|:.:",   "000|000|000|010",  500, 1,   ":::|:O:|:M:|:.:",   "000|000|000|010",  500, 0},
  {"dormant wall: wakes it and is used up",          ":::|:O:|:m:|...",   "",                 500, 0,   ":::|:.:|:M:|...",   "000|010|010|000",  500, 0},
  {"dormant wall claimed: no wake, the roll tried",   ":::|:O:|:m:|...",   "000|000|010|000",  500, 1,   ":::|:O:|:m:|...",   "000|000|010|000",  500, 0},
  {"resting on an awake wall: rolls off",            "...|.O.|.M.|...",   "",                 0,   1,   "...|O..|.M.|...",   "000|110|000|000",  0,   0},
  {"a diamond's mark does not pass the wall",        ":::|:O:|:M:|:.:",   "",                 200, 2,   ":::|:O:|:M:|:.:",   kNoClaims,          200, 0},
};

const FallCase kDiamondCases[] = {
  // what                                            board                claims              mark draw after                claims after        mark below
  {"falls and keeps its phase",                      ":::|:7:|:.:|:::",   "",                 0,   0,   ":::|:.:|:7:|:::",   "000|010|010|000",  0,   200},
  {"dormant wall: wakes that wall and stays",        ":::|:7:|:m:|...",   "",                 200, 0,   ":::|:7:|:M:|...",   "000|000|010|000",  200, 0},
  {"wakes the wall though its own cell is claimed",  ":::|:d:|:m:|...",   "000|010|000|000",  200, 0,   ":::|:d:|:M:|...",   "000|010|010|000",  200, 0},
  {"dormant wall claimed: no wake, the roll tried",   ":::|:d:|:m:|...",   "000|000|010|000",  200, 1,   ":::|:d:|:m:|...",   "000|000|010|000",  200, 0},
  {"awake wall, space two below: comes out boulder", ":::|:d:|:M:|:.:",   "",                 200, 0,   ":::|:.:|:M:|:O:",   "000|010|000|010",  200, 0},
  {"awake wall, no space two below: swallowed",      ":::|:d:|:M:|:::",   "",                 200, 0,   ":::|:.:|:M:|:::",   "000|010|000|000",  200, 0},
  {"falling onto the player: the crush",             ":::|:d:|:P:|:::",   "",                 200, 0,   ":::|xxx|x.x|xxx",   "000|111|111|111",  200, 0},
  {"a boulder's mark does not crush",                ":::|:d:|:P:|:::",   "",                 500, 1,   ":::|:d:|:P:|:::",   kNoClaims,          500, 0},
  {"on a firefly: no blast, rolls off",              "...|.d.|.f.|...",   "",                 0,   1,   "...|d..|.f.|...",   "000|110|000|000",  0,   0},
  {"on a butterfly, sides blocked: stays",           ":::|:d:|:b:|:::",   "",                 500, 2,   ":::|:d:|:b:|:::",   kNoClaims,          0,   0},
  {"rolls right and keeps its phase",                "...|.7.|.O.|...",   "",                 0,   2,   "...|..7|.O.|...",   "000|011|000|000",  0,   0},
  {"rests on dirt: the roll is drawn, no move",      "...|.d.|.:.|...",   "",                 200, 1,   "...|.d.|.:.|...",   kNoClaims,          0,   0},
};
// clang-format on

void Run_Fall_Case(const FallCase& c, void (*rule)(), double* motion_elapsed) {
  SCOPED_TRACE(c.what);
  const uint32_t seed = c.draw == 0 ? 1 : Seed_Drawing(2, c.draw);
  const DrawCount draws(seed);
  Start_Rule_Test(seed);
  Set_Board(Split(c.board), kX0, kY0, Falling_Legend());
  if (*c.claims != '\0') Set_Rows(c_SA, Split(c.claims), kX0, kY0, Digit_Legend());
  m_SA(kObjectX, kObjectY) = c.mark;
  Clocks_Due({motion_elapsed});
  const double wake_stamp = timerm;

  Run_Rule_At(rule, kObjectX, kObjectY);

  EXPECT_EQ(Rows(b_SA, kX0, kY0, 3, 4, Falling_Legend()), Split(c.after));
  EXPECT_EQ(Rows(c_SA, kX0, kY0, 3, 4, Digit_Legend()), Split(c.claims_after));
  EXPECT_EQ(m_SA(kObjectX, kObjectY), c.mark_after);
  EXPECT_EQ(m_SA(kObjectX, kObjectY + 1), c.mark_below);
  const bool woke = std::string(c.after).find('M') != std::string::npos &&
                    std::string(c.board).find('M') == std::string::npos;
  if (woke) {
    EXPECT_EQ(timerm, MyGetTime()) << "a wake restarts the walls' awake clock";
  } else {
    EXPECT_EQ(timerm, wake_stamp);
  }
  EXPECT_EQ(draws.Made(), c.draw == 0 ? 0 : 1) << "one draw, only where the roll is reached";
}

TEST(Boulders, CaseTable) {
  for (const FallCase& c : kBoulderCases) Run_Fall_Case(c, Boulders, &timerxe);
}

TEST(Daimonds, CaseTable) {
  for (const FallCase& c : kDiamondCases) Run_Fall_Case(c, Daimonds, &timerxd);
}

// The roll is tried over every tile but dirt.
TEST(Falling, BothObjectsRollOffEveryTileButDirt) {
  const uint32_t seed = Seed_Drawing(2, 1);
  for (const char* below : {"X", "W", "O", "d", "m", "M", "E", "a", "x", "P", ">", "<", "."}) {
    for (const char* object : {"O", "d"}) {
      SCOPED_TRACE(testing::Message() << object << " on " << below);
      Start_Rule_Test(seed);
      Set_Board({"..", std::string(".") + object, std::string(".") + below, ".."}, kX0, kY0);
      c_SA(kObjectX, kObjectY + 1) = 1;  // a space below is not fallen into
      Clocks_Due({&timerxe, &timerxd});
      Run_Rule_At(*object == 'O' ? Boulders : Daimonds, kObjectX, kObjectY);
      EXPECT_EQ(Rows(b_SA, kX0, kObjectY, 2, 1)[0], std::string(object) + ".");
    }
  }
}

// The mark is looked after in every call, before the motion clock: it stays
// over the player and magic walls only.
TEST(Falling, TheMarkIsKeptOnlyOverThePlayerAndMagicWallsAndTheClockGatesTheRest) {
  struct Case {
    const char* below;
    bool kept;
  };
  const Case cases[] = {{"P", true},  {">", true},  {"<", true},  {"M", true},  {"m", true},
                        {".", false}, {":", false}, {"O", false}, {"f", false}, {"X", false}};
  for (const Case& c : cases) {
    for (void (*rule)() : {Boulders, Daimonds}) {
      SCOPED_TRACE(testing::Message() << "over " << c.below);
      const DrawCount draws(1);
      Start_Rule_Test();
      Set_Board({"...", std::string(".O."), std::string(".") + c.below + ".", "..."}, kX0, kY0);
      if (rule == Daimonds) a_SA(kObjectX, kObjectY) = b_SA(kObjectX, kObjectY) = TILE_DIAMOND;
      m_SA(kObjectX, kObjectY) = rule == Boulders ? 500 : 200;

      Run_Rule_At(rule, kObjectX, kObjectY);  // no clock due

      EXPECT_EQ(m_SA(kObjectX, kObjectY) != 0, c.kept);
      EXPECT_EQ(Rows(b_SA, kX0, kY0, 3, 4), Rows(a_SA, kX0, kY0, 3, 4)) << "nothing moves";
      EXPECT_EQ(Rows(c_SA, kX0, kY0, 3, 4, Digit_Legend()), Split(kNoClaims));
      EXPECT_EQ(draws.Made(), 0);
    }
  }
}

TEST(Daimonds, AnimationStepsFromItsOwnPhaseBeforeItMoves) {
  struct Case {
    int16_t phase;
    bool motion_due;
    int16_t own_after;    // b_SA at the diamond's cell
    int16_t below_after;  // b_SA below (space as the frame began)
  };
  const Case cases[] = {
      {100, false, 101, TILE_SPACE},
      {106, false, 107, TILE_SPACE},
      {107, false, 100, TILE_SPACE},
      {103, true, TILE_SPACE, 103},  // the fall drops this step's animation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " motion " << c.motion_due);
    Start_Rule_Test();
    Set_Board({":d:", ":.:"}, kX0, kObjectY);
    a_SA(kObjectX, kObjectY) = b_SA(kObjectX, kObjectY) = c.phase;
    Clocks_Due({&timerxc});
    if (c.motion_due) Clocks_Due({&timerxd});
    Run_Rule_At(Daimonds, kObjectX, kObjectY);
    EXPECT_EQ(b_SA(kObjectX, kObjectY), c.own_after);
    EXPECT_EQ(b_SA(kObjectX, kObjectY + 1), c.below_after);
  }
}

TEST(Falling, ABoulderBlastingAFireflyEmptiesTheCurrentBoardAtOnce) {
  Start_Rule_Test();
  Set_Board({":O:", ":f:", "XXX"}, kX0, kObjectY);
  Clocks_Due({&timerxe});
  Run_Rule_At(Boulders, kObjectX, kObjectY);
  EXPECT_EQ(Rows(a_SA, kX0, kObjectY, 3, 3), (Picture{"...", "...", "XXX"}));
  EXPECT_EQ(Rows(b_SA, kX0, kObjectY, 3, 3), (Picture{"xxx", "xxx", "XXX"}));
}

TEST(Falling, TheCrushCostsALifeAndTheAttemptsDiamonds) {
  for (void (*rule)() : {Boulders, Daimonds}) {
    Start_Rule_Test();
    Set_Board({":O:", ":P:"}, kX0, kObjectY);
    if (rule == Daimonds) a_SA(kObjectX, kObjectY) = TILE_DIAMOND;
    m_SA(kObjectX, kObjectY) = rule == Boulders ? 500 : 200;
    Meise_S = 100;
    Daimonds_S = 7;
    Clocks_Due({&timerxe, &timerxd});
    Run_Rule_At(rule, kObjectX, kObjectY);
    EXPECT_EQ(lives_S, 999);
    EXPECT_EQ(Meise_S, 0);
    EXPECT_EQ(Daimonds_S, 0);
  }
}

// ---------------------------------------------------------------------------
// Whole frames
// ---------------------------------------------------------------------------

class FallingFrameTest : public RubblerunTest {
 protected:
  void SetUp() override { Start_Frame_Test(); }
};

TEST_F(FallingFrameTest, ABoulderFallsOneCellPerStepOfItsClockAndCrushesAPlayerBelow) {
  Set_Board({"O", ".", ".", ".", "P"}, 5, 2);
  // Frames go by (each pump 2 ticks) until the boulder lands next to the player.
  int frames = 0;
  while (a_SA(5, 5) != TILE_BOULDER && frames < 100) {
    Run_Frame();
    ++frames;
  }
  ASSERT_EQ(a_SA(5, 5), TILE_BOULDER);
  EXPECT_GE(frames, 3 * 3) << "three falls, each at most every third frame";
  EXPECT_EQ(m_SA(5, 5), 500);
  while (Meise_S == 100 && frames < 200) {
    Run_Frame();
    ++frames;
  }
  EXPECT_EQ(lives_S, 999) << "the boulder kept its mark over the player and crushed it";
}

TEST_F(FallingFrameTest, APlayerThatWalksUnderARestingBoulderIsNotHarmed) {
  Set_Board({"O", ":"}, 5, 2);
  // The boulder rests; the player is put under it as if it had walked in.
  for (int i = 0; i < 10; ++i) Run_Frame();
  a_SA(5, 3) = b_SA(5, 3) = TILE_PLAYER;
  typ_x_S = 5;
  typ_y_S = 3;
  for (int i = 0; i < 30; ++i) Run_Frame();
  EXPECT_EQ(lives_S, 1000);
  EXPECT_EQ(a_SA(5, 2), TILE_BOULDER);
}

}  // namespace
