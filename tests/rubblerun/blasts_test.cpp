// blasts_test.cpp -- the five blasts on small boards: their blocks, what they
// spare, what they claim and clear for the rest of the frame, the loss of a
// life and the end on the last life; and the explosion's steps.
#include <cstdint>

#include "tests/rubblerun/fixture.h"

namespace {

// A game under way after an hour of uptime, the player active.
class BlastTest : public RubblerunTest {
 protected:
  void SetUp() override {
    Start_Test_Game();
    Meise_S = 100;
    Daimonds_S = 7;
    lives_S = 5;
  }
};

// Every case works on the 5 x 6 cells from (3, 3); the scan cell is (5, 5)
// unless a case moves it.
constexpr int kX0 = 3;
constexpr int kY0 = 3;

struct BlastCase {
  const char* what;
  void (*blast)();
  int scan_x, scan_y;
  Picture before;  // a_SA and b_SA; a player tile also sets the player cell
  Picture next;    // b_SA after the blast
  Picture claims;  // c_SA after it
  Picture now;     // a_SA after it
  bool kills;
};

// clang-format off
const BlastCase kBlastCases[] = {
    {"Explode: a boulder on a firefly; the rows below, steel stays, the player lives on",
     Explode, 5, 5,
     {":::::", ":::::", ":XO.:", ":dfP:", ":O:::", ":::::"},
     {":::::", ":::::", ":Xxx:", ":xxx:", ":xxx:", ":::::"},
     {"00000", "00000", "00000", "00000", "00000", "00000"},
     {":::::", ":::::", ":X..:", ":...:", ":...:", ":::::"},
     false},
    {"Explode2: a boulder lands on the player; its row and the two beneath",
     Explode2, 5, 5,
     {":::::", ":O:O:", ":dO.:", ":.P::", "::X::", ":::::"},
     {":::::", ":O:O:", ":xxx:", ":x.x:", ":xXx:", ":::::"},
     {"00000", "00000", "01110", "01110", "01010", "00000"},
     {":::::", ":O:O:", ":dO.:", ":.P::", "::X::", ":::::"},
     true},
    {"Explode3: a creature touches the player; the block round the creature",
     Explode3, 5, 5,
     {":::::", "X:::d", ":.fP:", ":X:::", ":::::", ":::::"},
     {":::::", "Xxxxd", ":xx.:", ":Xxx:", ":::::", ":::::"},
     {"00000", "01110", "01110", "00110", "00000", "00000"},
     {":::::", "X:::d", ":.fP:", ":X:::", ":::::", ":::::"},
     true},
    {"Explode5: a firefly touches the amoeba; nothing claimed, nothing cleared",
     Explode5, 5, 5,
     {":::::", ":.X.:", ":dfa:", ":OPM:", ":::::", ":::::"},
     {":::::", ":xXx:", ":xxx:", ":xxx:", ":::::", ":::::"},
     {"00000", "00000", "00000", "00000", "00000", "00000"},
     {":::::", ":.X.:", ":dfa:", ":OPM:", ":::::", ":::::"},
     false},
    {"Explode6: a boulder on a butterfly; round the boulder, steel too, players spared",
     Explode6, 5, 5,
     {":::::", ":X<.:", ":.O>:", ":Pb::", ":::::", ":::::"},
     {":::::", ":d<d:", ":dd>:", ":Pdd:", ":::::", ":::::"},
     {"00000", "01010", "01100", "00110", "00000", "00000"},
     {":::::", ":X<.:", ":.O>:", ":Pb::", ":::::", ":::::"},
     false},
};
// clang-format on

TEST_F(BlastTest, EachBlastChangesItsBlockAsItsRowSays) {
  for (const BlastCase& c : kBlastCases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Fill_Level(TILE_DIRT);
    Set_Board(c.before, kX0, kY0);
    // A move of this frame wrote the player's cell: the blast writes over it.
    if (c.kills) b_SA(typ_x_S, typ_y_S) = TILE_PLAYER_RIGHT + 3;
    x_S = static_cast<int16_t>(c.scan_x);
    y_S = static_cast<int16_t>(c.scan_y);
    const int16_t px = typ_x_S, py = typ_y_S;
    Set_Clock(kTestUptime + 20);

    c.blast();

    EXPECT_EQ(Rows(b_SA, kX0, kY0, 5, 6), c.next);
    EXPECT_EQ(Rows(c_SA, kX0, kY0, 5, 6, Digit_Legend()), c.claims);
    EXPECT_EQ(Rows(a_SA, kX0, kY0, 5, 6), c.now);
    EXPECT_EQ(lives_S, c.kills ? 4 : 5);
    EXPECT_EQ(Meise_S, c.kills ? 0 : 100);
    EXPECT_EQ(Daimonds_S, c.kills ? 0 : 7);
    EXPECT_EQ(timerr, c.kills ? kTestUptime + 20 : 0) << "only a death stamps r";
    EXPECT_EQ(typ_x_S, px) << "the dead player's cell is kept";
    EXPECT_EQ(typ_y_S, py);
  }
}

// What the rest of the scan makes of a changed cell: Explode leaves space
// that nothing scans, Explode2, 3 and 6 claim, Explode5 leaves the old rule.
TEST_F(BlastTest, LaterCellsOfTheScanSeeTheBlastsCellsAsTheirRowSays) {
  struct Case {
    void (*blast)();
    RuleProc rule_below;  // the scan's rule for the amoeba cell below the scan cell
  };
  const Case cases[] = {
      {Explode, nullptr}, {Explode2, nullptr}, {Explode3, nullptr},
      {Explode5, Amoeba}, {Explode6, nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    Fill_Level(TILE_DIRT);
    Set_Board({"f", "a", ":", "P"}, 5, 5);
    x_S = 5;
    y_S = 5;
    c.blast();
    EXPECT_EQ(Scan_Rule_At(5, 6), c.rule_below);
  }
}

TEST_F(BlastTest, NoBlastReachesPastTheFrameInsideTheSteelBorder) {
  struct Case {
    const char* where;
    void (*blast)();
    int x, y;
  };
  const Case cases[] = {
      {"top left, centred", Explode6, 1, 1},     {"top left, below", Explode, 1, 1},
      {"bottom right, below", Explode2, 38, 20}, {"bottom right, centred", Explode3, 38, 20},
      {"bottom left, below", Explode5, 1, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SetUp();
    Fill_Level(TILE_DIRT);
    Set_Board({"P"}, c.x, c.y);
    x_S = static_cast<int16_t>(c.x);
    y_S = static_cast<int16_t>(c.y);
    c.blast();
    int changed = 0;
    for (int x = 0; x <= kBoardRight; ++x) {
      for (int y = 0; y <= kBoardBottom; ++y) {
        const bool inside = x >= 1 && x <= 38 && y >= 1 && y <= 20;
        if (!inside) {
          EXPECT_EQ(b_SA(x, y), a_SA(x, y)) << x << "," << y;
          EXPECT_EQ(c_SA(x, y), 0) << x << "," << y;
        } else if (b_SA(x, y) != a_SA(x, y)) {
          ++changed;
        }
      }
    }
    EXPECT_GT(changed, 0);
  }
}

TEST_F(BlastTest, TheExplosionStepsThroughItsPhasesToSpaceWhenItsClockIsDue) {
  struct Case {
    int16_t tile;
    double elapsed;
    int16_t next;
  };
  const Case cases[] = {
      {528, 0.1, 529}, {529, 0.1, 530}, {530, 0.1, TILE_SPACE}, {528, 0.0999, 528}, {530, 0, 530},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tile << " after " << c.elapsed << " s");
    a_SA(5, 5) = b_SA(5, 5) = c.tile;
    a_SA(5, 6) = b_SA(5, 6) = TILE_DIRT;
    x_S = 5;
    y_S = 5;
    timerxh = c.elapsed;
    Explosion();
    EXPECT_EQ(b_SA(5, 5), c.next);
    EXPECT_EQ(c_SA(5, 5), 0);
    EXPECT_EQ(b_SA(5, 6), TILE_DIRT) << "it never spreads";
  }
}

// ---------------------------------------------------------------------------
// The loss of a life
// ---------------------------------------------------------------------------

TEST_F(BlastTest, TheLastLifeEndsTheProgramAtOnceWithTheKeyThresholdPutBack) {
  for (void (*blast)() : {Explode2, Explode3}) {
    SetUp();
    Fill_Level(TILE_DIRT);
    Set_Board({"O", "P"}, 5, 5);
    lives_S = 1;
    x_S = 5;
    y_S = 5;
    ASSERT_EQ(SysKeyThreshold(), 8);
    EXPECT_EQ(End_Status(blast), 0);
    EXPECT_EQ(lives_S, 0);
    EXPECT_EQ(SysKeyThreshold(), keythresh_S) << "the threshold found at start-up";
    EXPECT_EQ(timerr, 0) << "no death time: the program ended";
  }
}

TEST_F(BlastTest, ADeathThrowsAwayTheDiamondsAlsoOnceTheQuotaIsMet) {
  Fill_Level(TILE_DIRT);
  Set_Board({"f", "P"}, 5, 5);
  Daimonds_S = static_cast<int16_t>(Diamond_Quota(1));
  level_S = 1;
  x_S = 5;
  y_S = 5;
  Explode3();
  EXPECT_EQ(Daimonds_S, 0);
}

}  // namespace
