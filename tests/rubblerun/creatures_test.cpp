// creatures_test.cpp -- butterflies and fireflies: their attempt tables, the
// claims the firefly heeds and the butterfly does not, the animation, the
// contact blasts, a heading outside 1..4, and whole frames where a
// butterfly's move merges with a fall.
#include <string>

#include "tests/rubblerun/rule_fixture.h"

namespace {

constexpr int kX = 12, kY = 7;

struct Kind {
  const char* name;
  void (*rule)();
  int16_t tile;
  Layer* heading;
  double* move_elapsed;
  double* anim_elapsed;
  bool claims;
};
const Kind kButterflyKind{"butterfly", Butflies, TILE_BUTTERFLY + 2, &n_SA, &timerxp,
                          &timerxo,    false};
const Kind kFireflyKind{"firefly", Firflies, TILE_FIREFLY + 2, &m_SA, &timerxg, &timerxb, true};

// Directions as the headings number them: 1 up, 2 right, 3 down, 4 left.
constexpr int kDx[5] = {0, 0, 1, 0, -1};
constexpr int kDy[5] = {0, -1, 0, 1, 0};
constexpr char kDirChars[] = " URDL";

// The creature at (kX, kY) in a box of walls, with the named directions open.
void Boxed_Creature(const Kind& kind, const std::string& open, int16_t heading) {
  Set_Board({"WWW", "WWW", "WWW"}, kX - 1, kY - 1);
  a_SA(kX, kY) = b_SA(kX, kY) = kind.tile;
  for (const char d : open) {
    const int dir = static_cast<int>(std::string(kDirChars).find(d));
    a_SA(kX + kDx[dir], kY + kDy[dir]) = b_SA(kX + kDx[dir], kY + kDy[dir]) = TILE_SPACE;
  }
  (*kind.heading)(kX, kY) = heading;
}

struct PatrolCase {
  int16_t heading;
  const char* open;  // the directions that hold space
  int moves;         // the direction moved, or 0
  int16_t turn;      // the heading taken in place when it does not move
};

// The butterfly tries a quarter turn clockwise, then straight on, else turns
// counter-clockwise in place; the firefly the mirror image.
// clang-format off
const PatrolCase kButterflyPatrol[] = {
  // heading open    moves turn
  {1,       "URDL",  2,    0},
  {1,       "U",     1,    0},
  {1,       "LD",    0,    4},
  {2,       "URDL",  3,    0},
  {2,       "R",     2,    0},
  {2,       "UL",    0,    1},
  {3,       "URDL",  4,    0},
  {3,       "D",     3,    0},
  {3,       "UR",    0,    2},
  {4,       "URDL",  1,    0},
  {4,       "L",     4,    0},
  {4,       "RD",    0,    3},
};
const PatrolCase kFireflyPatrol[] = {
  // heading open    moves turn
  {1,       "URDL",  4,    0},
  {1,       "U",     1,    0},
  {1,       "RD",    0,    2},
  {2,       "URDL",  1,    0},
  {2,       "R",     2,    0},
  {2,       "LD",    0,    3},
  {3,       "URDL",  2,    0},
  {3,       "D",     3,    0},
  {3,       "UL",    0,    4},
  {4,       "URDL",  3,    0},
  {4,       "L",     4,    0},
  {4,       "UR",    0,    1},
};
// clang-format on

void Run_Patrol_Cases(const Kind& kind, const PatrolCase (&cases)[12]) {
  for (const PatrolCase& c : cases) {
    SCOPED_TRACE(testing::Message() << kind.name << " heading " << c.heading << " open " << c.open);
    Start_Rule_Test();
    Boxed_Creature(kind, c.open, c.heading);
    Clocks_Due({kind.move_elapsed});

    Run_Rule_At(kind.rule, kX, kY);

    Layer& heading = *kind.heading;
    if (c.moves != 0) {
      const int nx = kX + kDx[c.moves], ny = kY + kDy[c.moves];
      EXPECT_EQ(b_SA(nx, ny), kind.tile);
      EXPECT_EQ(b_SA(kX, kY), TILE_SPACE);
      EXPECT_EQ(heading(nx, ny), c.moves) << "the heading goes with it";
      EXPECT_EQ(heading(kX, kY), c.heading) << "the old cell's heading stays";
      EXPECT_EQ(c_SA(nx, ny), kind.claims ? 1 : 0);
      EXPECT_EQ(c_SA(kX, kY), kind.claims ? 1 : 0);
    } else {
      EXPECT_EQ(b_SA(kX, kY), kind.tile);
      EXPECT_EQ(heading(kX, kY), c.turn);
      EXPECT_EQ(c_SA(kX, kY), 0);
    }
  }
}

TEST(Butflies, AttemptTable) {
  Run_Patrol_Cases(kButterflyKind, kButterflyPatrol);
}

TEST(Firflies, AttemptTable) {
  Run_Patrol_Cases(kFireflyKind, kFireflyPatrol);
}

// A creature boxed in on all four sides turns in place once per movement step
// and walks its headings round.
TEST(Creatures, BoxedInTurnsThroughItsHeadings) {
  struct Case {
    const Kind* kind;
    int16_t first;
    int16_t turns[4];
  };
  const Case cases[] = {{&kButterflyKind, 3, {2, 1, 4, 3}}, {&kFireflyKind, 4, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind->name);
    Start_Rule_Test();
    Boxed_Creature(*c.kind, "", c.first);
    Clocks_Due({c.kind->move_elapsed});
    for (const int16_t turn : c.turns) {
      Run_Rule_At(c.kind->rule, kX, kY);
      EXPECT_EQ((*c.kind->heading)(kX, kY), turn);
    }
  }
}

TEST(Creatures, DirtAndClaimsBlockAsEachCreatureSays) {
  struct Case {
    const char* what;
    const Kind* kind;
    char first_cell;      // the cell of the first attempt
    int16_t first_claim;  // its claim
    int moves;
  };
  // Heading 4 (left): the butterfly tries up, then left; the firefly tries
  // down, then left. The left cell is always open.
  // clang-format off
  const Case cases[] = {
    {"butterfly, space",          &kButterflyKind, '.', 0, 1},
    {"butterfly, claimed space",  &kButterflyKind, '.', 1, 1},
    {"butterfly, dirt",           &kButterflyKind, ':', 0, 4},
    {"firefly, space",            &kFireflyKind,   '.', 0, 3},
    {"firefly, claimed space",    &kFireflyKind,   '.', 1, 4},
    {"firefly, dirt",             &kFireflyKind,   ':', 0, 4},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start_Rule_Test();
    Boxed_Creature(*c.kind, "L", 4);
    const int first = c.kind == &kButterflyKind ? 1 : 3;
    a_SA(kX, kY + kDy[first]) = b_SA(kX, kY + kDy[first]) =
        c.first_cell == '.' ? TILE_SPACE : TILE_DIRT;
    c_SA(kX, kY + kDy[first]) = c.first_claim;
    Clocks_Due({c.kind->move_elapsed});
    Run_Rule_At(c.kind->rule, kX, kY);
    EXPECT_EQ(b_SA(kX + kDx[c.moves], kY + kDy[c.moves]), c.kind->tile);
  }
}

TEST(Creatures, AnimationCyclesAndAMoverKeepsItsPhaseAsTheFrameBegan) {
  struct Case {
    void (*rule)();
    Layer* heading;
    int16_t tile;
    bool move;
    int16_t own_after;   // b_SA at the creature's cell
    int16_t left_after;  // b_SA at the open cell to its left
  };
  const Case cases[] = {
      {Butflies, &n_SA, 300, false, 301, TILE_SPACE},
      {Butflies, &n_SA, 306, false, 307, TILE_SPACE},
      {Butflies, &n_SA, 307, false, 301, TILE_SPACE},  // 300 only as loaded
      {Butflies, &n_SA, 304, true, TILE_SPACE, 304},
      {Firflies, &m_SA, 524, false, 525, TILE_SPACE},
      {Firflies, &m_SA, 527, false, 524, TILE_SPACE},
      {Firflies, &m_SA, 526, true, TILE_SPACE, 526},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tile << (c.move ? " moving" : ""));
    Start_Rule_Test();
    Set_Board({"WWW", ".bW", "WWW"}, kX - 1, kY - 1);
    a_SA(kX, kY) = b_SA(kX, kY) = c.tile;
    (*c.heading)(kX, kY) = 4;  // left, into the open cell once up is blocked
    Clocks_Due({&timerxo, &timerxb});
    if (c.move) Clocks_Due({&timerxp, &timerxg});
    Run_Rule_At(c.rule, kX, kY);
    EXPECT_EQ(b_SA(kX, kY), c.own_after);
    EXPECT_EQ(b_SA(kX - 1, kY), c.left_after);
  }
}

TEST(Creatures, AHeadingOutside1To4NeitherMovesNorTurnsButStillAnimatesAndBlasts) {
  for (const Kind* kind : {&kButterflyKind, &kFireflyKind}) {
    for (const int heading : {0, 5, -1, 9}) {
      SCOPED_TRACE(testing::Message() << kind->name << " heading " << heading);
      Start_Rule_Test();
      Boxed_Creature(*kind, "URDL", static_cast<int16_t>(heading));
      Clocks_Due({kind->move_elapsed, kind->anim_elapsed});
      Run_Rule_At(kind->rule, kX, kY);
      EXPECT_EQ(b_SA(kX, kY), kind->tile + 1);
      EXPECT_EQ(Rows(b_SA, kX - 1, kY - 1, 3, 3)[0], "W.W");
      EXPECT_EQ((*kind->heading)(kX, kY), heading);

      a_SA(kX, kY + 1) = TILE_PLAYER;  // and on contact it blasts
      Run_Rule_At(kind->rule, kX, kY);
      EXPECT_EQ(lives_S, 999);
    }
  }
}

// Contact on every call, whatever the clocks: a player tile beside it (not
// diagonal) blasts the player, else an amoeba cell the creature's own blast.
TEST(Creatures, ContactBlasts) {
  enum Outcome { kNone, kPlayerBlast, kAmoebaBlast };
  struct Case {
    const char* what;
    Picture around;  // 3 x 3, the creature 'c' in the middle
    Outcome outcome;
  };
  // clang-format off
  const Case cases[] = {
    {"standing player below",        {"WWW", "WcW", "WPW"}, kPlayerBlast},
    {"standing player above",        {"WPW", "WcW", "WWW"}, kPlayerBlast},
    {"walking player right",         {"WWW", "Wc>", "WWW"}, kPlayerBlast},
    {"walking player left",          {"WWW", "<cW", "WWW"}, kPlayerBlast},
    {"player on a diagonal",         {"PWW", "WcW", "WWW"}, kNone},
    {"amoeba right",                 {"WWW", "Wca", "WWW"}, kAmoebaBlast},
    {"amoeba above",                 {"WaW", "WcW", "WWW"}, kAmoebaBlast},
    {"amoeba on a diagonal",         {"WWa", "WcW", "WWW"}, kNone},
    {"player and amoeba",            {"WaW", "WcW", "WPW"}, kPlayerBlast},
    {"dormant magic wall",           {"WmW", "mcm", "WmW"}, kNone},
    {"awake magic wall",             {"WMW", "McM", "WMW"}, kNone},
  };
  // clang-format on
  for (const Kind* kind : {&kButterflyKind, &kFireflyKind}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << kind->name << ": " << c.what);
      Start_Rule_Test();
      Meise_S = 100;
      Set_Board(c.around, kX - 1, kY - 1, Tile_Legend_With({{'c', kind->tile, kind->tile}}));
      (*kind->heading)(kX, kY) = 0;  // no move to muddle the outcome

      Run_Rule_At(kind->rule, kX, kY);  // no clock due

      EXPECT_EQ(lives_S, c.outcome == kPlayerBlast ? 999 : 1000);
      const int16_t centre = b_SA(kX, kY);
      switch (c.outcome) {
        case kNone:
          EXPECT_EQ(centre, kind->tile);
          break;
        case kPlayerBlast:
          EXPECT_EQ(centre, TILE_EXPLOSION);
          EXPECT_EQ(c_SA(kX, kY), 1);
          break;
        case kAmoebaBlast:
          if (kind->claims) {  // the firefly: an explosion, unclaimed
            EXPECT_EQ(centre, TILE_EXPLOSION);
            EXPECT_EQ(c_SA(kX, kY), 0);
          } else {  // the butterfly: diamonds
            EXPECT_EQ(centre, TILE_DIAMOND);
            EXPECT_EQ(c_SA(kX, kY), 1);
          }
          break;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Whole frames: the scan takes the columns from the left, so the cell scanned
// first claims first, and a butterfly's claim-free move merges with the other
// writer of its target, the last write standing.
// ---------------------------------------------------------------------------

class CreatureFrameTest : public RubblerunTest {
 protected:
  void SetUp() override { Start_Frame_Test(); }

  // The frame in which both the boulder's and the creatures' moves are due.
  static void Frame_With_Moves_Due() {
    timerxe = timerxp = timerxg = 1.0;
    Run_Frame();
  }
};

TEST_F(CreatureFrameTest, AButterflyAndAFallingBoulderMeetingInOneCell) {
  struct Case {
    const char* what;
    Picture board;  // at (4, 4): the boulder above the meeting cell (6, 5)
    int16_t heading;
    Picture after;
  };
  // clang-format off
  const Case cases[] = {
    {"the butterfly from the right, scanned later: it overwrites the boulder",
     {"WWO:W", "WW.bW", "WWWWW"}, 4, {"WW.:W", "WWb.W", "WWWWW"}},
    {"the butterfly from the left, scanned first: the boulder overwrites it",
     {"WWO:W", "Wb.WW", "WWWWW"}, 1, {"WW.:W", "W.OWW", "WWWWW"}},
    {"a firefly from the right finds the cell claimed and turns",
     {"WWO:W", "WW.fW", "WWWWW"}, 4, {"WW.:W", "WWOfW", "WWWWW"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Set_Board(c.board, 4, 4);
    m_SA(6, 4) = 500;
    // Heading 1 (up) from the left makes the butterfly try right first;
    // heading 4 (left) from the right makes it try up (wall), then left. A
    // firefly heading 4 tries down (wall), then left.
    for (int x = 4; x <= 8; ++x) {
      n_SA(x, 5) = c.heading;
      m_SA(x, 5) = c.heading;
    }
    Frame_With_Moves_Due();
    EXPECT_EQ(Rows(a_SA, 4, 4, 5, 3), c.after);
  }
}

TEST_F(CreatureFrameTest, APlayerBesideACreatureDiesInTheScanBeforeAnyKeyIsRead) {
  Set_Board({"WWWW", "WfPW", "WWWW"}, 10, 10);
  m_SA(11, 11) = 0;
  SysHeadlessType("\x1c");  // a left arrow waiting: never read
  Run_Frame();
  EXPECT_EQ(lives_S, 999);
  EXPECT_EQ(Meise_S, 0);
  EXPECT_EQ(Rows(a_SA, 10, 10, 4, 3), (Picture{"xxxW", "xx.W", "xxxW"}));
}

}  // namespace
