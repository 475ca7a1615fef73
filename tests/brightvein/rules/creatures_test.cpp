// creatures_test.cpp -- butterflies and fireflies: both attempt tables with
// their claims, the turn in place, the animation and what a move carries,
// then whole passes of patrols round blocks and down corridors.
#include <string>
#include <utility>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

// The twins, as the tests set them up.
struct Twin {
  const char* name;
  char ch;       // in board pictures
  int16_t tile;  // a phase that is not the first, so a move shows it kept
  Layer* heading;
  double* anim_elapsed;
  const double* anim_wait;
  double* anim_stamp;
  double* move_elapsed;
  const double* move_wait;
  double* move_stamp;
  void (*rule)();
};
const Twin kButterflyTwin = {"butterfly", 'B',        304,      &n_SA,     &timerxo_D, &waito_D,
                             &timero_D,   &timerxp_D, &waitp_D, &timerp_D, Butflies};
const Twin kFireflyTwin = {"firefly", 'F',        727,      &m_SA,     &timerxb_D, &waitb_D,
                           &timerb_D, &timerxg_D, &waitg_D, &timerg_D, Firflies};

constexpr double kNow = 100;

// Exactly due, or a millisecond short of it.
void Set_Due(double* elapsed, const double* wait, bool due) {
  *elapsed = due ? 1 / *wait : 1 / *wait - 0.001;
}

class CreatureTest : public BrightveinTest {
 protected:
  // A new game, the level a steel frame round walls, no player; the clock at
  // kNow and no rule clock due.
  void SetUp() override {
    BrightveinTest::SetUp();
    Start_Test_Game();
    Fill_Level(TILE_WALL);
    Set_Clock(kNow);
  }

  static void Place(const Twin& t, int x, int y, int16_t heading) {
    a_SA(x, y) = b_SA(x, y) = t.tile;
    (*t.heading)(x, y) = heading;
  }

  static void Run(const Twin& t, int x, int y, bool anim_due, bool move_due) {
    Set_Due(t.anim_elapsed, t.anim_wait, anim_due);
    Set_Due(t.move_elapsed, t.move_wait, move_due);
    x_S = static_cast<int16_t>(x);
    y_S = static_cast<int16_t>(y);
    t.rule();
  }
};

// Neighbours by letter: U up, R right, D down, L left, and their heading codes.
struct Side {
  char letter;
  int dx;
  int dy;
  int16_t heading;
};
constexpr Side kSides[] = {{'U', 0, -1, 1}, {'R', +1, 0, 2}, {'D', 0, +1, 3}, {'L', -1, 0, 4}};

bool Has(const char* letters, char letter) {
  return std::string(letters).find(letter) != std::string::npos;
}

// One movement step around S: which neighbours hold space (the others wall),
// which are claimed, and what comes of it.
struct AttemptCase {
  int16_t heading;
  const char* open;
  const char* claimed;
  bool own_claimed;
  char moves;             // the side moved to, '-' for a turn in place
  int16_t heading_after;  // at the new cell, or at S after a turn
};

// The butterfly keeps walls on its right: right turn, straight on, else it
// turns left in place.
// clang-format off
const AttemptCase kButterflyAttempts[] = {
    // heading open    claimed own    moves heading after
    {4,        "URDL", "",     false, 'U',  1},
    {4,        "RDL",  "",     false, 'L',  4},
    {4,        "URDL", "U",    false, 'L',  4},
    {4,        "RD",   "",     false, '-',  3},
    {4,        "URDL", "UL",   false, '-',  3},
    {3,        "URDL", "",     false, 'L',  4},
    {3,        "URD",  "",     false, 'D',  3},
    {3,        "URDL", "L",    false, 'D',  3},
    {3,        "UR",   "",     false, '-',  2},
    {3,        "URDL", "LD",   false, '-',  2},
    {2,        "URDL", "",     false, 'D',  3},
    {2,        "URL",  "",     false, 'R',  2},
    {2,        "URDL", "D",    false, 'R',  2},
    {2,        "UL",   "",     false, '-',  1},
    {2,        "URDL", "DR",   false, '-',  1},
    {1,        "URDL", "",     false, 'R',  2},
    {1,        "UDL",  "",     false, 'U',  1},
    {1,        "URDL", "R",    false, 'U',  1},
    {1,        "DL",   "",     false, '-',  4},
    {1,        "URDL", "RU",   false, '-',  4},
    // Its own cell claimed, it cannot move at all: it turns.
    {3,        "URDL", "",     true,  '-',  2},
};

// The firefly keeps walls on its left: left turn, straight on, else it turns
// right in place.
const AttemptCase kFireflyAttempts[] = {
    // heading open    claimed own    moves heading after
    {4,        "URDL", "",     false, 'D',  3},
    {4,        "URL",  "",     false, 'L',  4},
    {4,        "URDL", "D",    false, 'L',  4},
    {4,        "UR",   "",     false, '-',  1},
    {4,        "URDL", "DL",   false, '-',  1},
    {3,        "URDL", "",     false, 'R',  2},
    {3,        "UDL",  "",     false, 'D',  3},
    {3,        "URDL", "R",    false, 'D',  3},
    {3,        "UL",   "",     false, '-',  4},
    {3,        "URDL", "RD",   false, '-',  4},
    {2,        "URDL", "",     false, 'U',  1},
    {2,        "RDL",  "",     false, 'R',  2},
    {2,        "URDL", "U",    false, 'R',  2},
    {2,        "DL",   "",     false, '-',  3},
    {2,        "URDL", "UR",   false, '-',  3},
    {1,        "URDL", "",     false, 'L',  4},
    {1,        "URD",  "",     false, 'U',  1},
    {1,        "URDL", "L",    false, 'U',  1},
    {1,        "RD",   "",     false, '-',  2},
    {1,        "URDL", "LU",   false, '-',  2},
    // Its own cell's claim is not looked at.
    {4,        "URDL", "",     true,  'D',  3},
};
// clang-format on

void Check_Attempts(const Twin& t, const AttemptCase* cases, size_t count) {
  constexpr int x = 10, y = 10;
  for (size_t i = 0; i < count; ++i) {
    const AttemptCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << t.name << " heading " << c.heading << ", open " << c.open
                                    << ", claimed " << c.claimed << (c.own_claimed ? ", own" : ""));
    Fill_Level(TILE_WALL);
    c_SA = Layer{};
    (*t.heading) = Layer{};
    a_SA(x, y) = b_SA(x, y) = t.tile;
    (*t.heading)(x, y) = c.heading;
    for (const Side& s : kSides) {
      if (Has(c.open, s.letter)) a_SA(x + s.dx, y + s.dy) = b_SA(x + s.dx, y + s.dy) = TILE_SPACE;
      if (Has(c.claimed, s.letter)) c_SA(x + s.dx, y + s.dy) = 1;
    }
    if (c.own_claimed) c_SA(x, y) = 1;
    const Layer a_before = a_SA;
    const Layer c_before = c_SA;
    *t.move_stamp = 0;

    Set_Due(t.anim_elapsed, t.anim_wait, false);
    Set_Due(t.move_elapsed, t.move_wait, true);
    x_S = x;
    y_S = y;
    t.rule();

    EXPECT_DOUBLE_EQ(*t.move_stamp, kNow);
    EXPECT_EQ(Rows(a_SA, x - 1, y - 1, 3, 3), Rows(a_before, x - 1, y - 1, 3, 3));
    for (const Side& s : kSides) {
      const int nx = x + s.dx, ny = y + s.dy;
      SCOPED_TRACE(testing::Message() << "side " << s.letter);
      if (s.letter == c.moves) {
        EXPECT_EQ(b_SA(nx, ny), t.tile) << "the frame-start phase goes along";
        EXPECT_EQ((*t.heading)(nx, ny), c.heading_after);
        EXPECT_EQ(c_SA(nx, ny), 1);
      } else {
        EXPECT_EQ(b_SA(nx, ny), a_SA(nx, ny));
        EXPECT_EQ(c_SA(nx, ny), c_before(nx, ny));
      }
    }
    if (c.moves == '-') {
      EXPECT_EQ(b_SA(x, y), t.tile);
      EXPECT_EQ((*t.heading)(x, y), c.heading_after);
      EXPECT_EQ(c_SA(x, y), c_before(x, y));
    } else {
      EXPECT_EQ(b_SA(x, y), TILE_SPACE);
      EXPECT_EQ((*t.heading)(x, y), c.heading) << "the old cell keeps its heading";
      EXPECT_EQ(c_SA(x, y), 1);
    }
  }
}

TEST_F(CreatureTest, ButterflyAttemptTable) {
  Check_Attempts(kButterflyTwin, kButterflyAttempts, std::size(kButterflyAttempts));
}

TEST_F(CreatureTest, FireflyAttemptTable) {
  Check_Attempts(kFireflyTwin, kFireflyAttempts, std::size(kFireflyAttempts));
}

// Only space is entered: every other tile round the creature, also the ones
// the player may walk into, makes it turn.
TEST_F(CreatureTest, OnlySpaceIsEntered) {
  const char blockers[] = {'.', 'w', '#', 'o', '*', 'X', 'b', 'f',
                           'E', 'M', 'm', 'q', '1', 'B', 'F', '0'};
  for (const Twin* t : {&kButterflyTwin, &kFireflyTwin}) {
    for (char blocker : blockers) {
      SCOPED_TRACE(testing::Message() << t->name << " among '" << blocker << "'");
      const std::string ring(3, blocker);
      Set_Board({ring, ring, ring}, 9, 9);
      Place(*t, 10, 10, 3);
      Run(*t, 10, 10, false, true);
      Picture after = {ring, ring, ring};
      after[1][1] = t->ch;
      EXPECT_EQ(Rows(b_SA, 9, 9, 3, 3), after);
      EXPECT_EQ(b_SA(10, 10), t->tile);
      EXPECT_NE((*t->heading)(10, 10), 3) << "it turned in place";
    }
  }
}

// Walled in, every movement step turns: the butterfly to its left, the
// firefly to its right, round all four headings.
TEST_F(CreatureTest, WalledInTurnsThroughEveryHeading) {
  struct Case {
    const Twin* twin;
    int16_t headings[5];
  };
  const Case cases[] = {{&kButterflyTwin, {3, 2, 1, 4, 3}}, {&kFireflyTwin, {4, 1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twin->name);
    Place(*c.twin, 10, 10, c.headings[0]);
    for (int step = 1; step < 5; ++step) {
      Run(*c.twin, 10, 10, false, true);
      EXPECT_EQ((*c.twin->heading)(10, 10), c.headings[step]);
    }
    EXPECT_EQ(b_SA(10, 10), c.twin->tile);
  }
}

// Only a damaged board holds another heading: the step is taken (its clock
// stamped) but nothing moves or turns.
TEST_F(CreatureTest, AHeadingOutsideOneToFourNeitherMovesNorTurns) {
  for (const Twin* t : {&kButterflyTwin, &kFireflyTwin}) {
    for (int16_t heading : {int16_t{0}, int16_t{5}, int16_t{-1}, int16_t{8}, int16_t{INT16_MIN},
                            int16_t{INT16_MAX}}) {
      SCOPED_TRACE(testing::Message() << t->name << " heading " << heading);
      Set_Board({"   ", "   ", "   "}, 9, 9);
      c_SA = Layer{};
      Place(*t, 10, 10, heading);
      *t->move_stamp = 0;
      Run(*t, 10, 10, false, true);
      EXPECT_EQ(Rows(b_SA, 9, 9, 3, 3), (Picture{"   ", std::string{' ', t->ch, ' '}, "   "}));
      EXPECT_EQ(b_SA(10, 10), t->tile);
      EXPECT_EQ((*t->heading)(10, 10), heading);
      EXPECT_EQ(c_SA(10, 10), 0);
      EXPECT_DOUBLE_EQ(*t->move_stamp, kNow);
    }
  }
}

// The animation step, on its own clock, over whatever the next board holds;
// a move in the same call carries the frame-start phase instead.
TEST_F(CreatureTest, AnimationStepsThePhaseAndAMoveLosesIt) {
  struct Case {
    const Twin* twin;
    int16_t before;
    bool anim_due;
    bool can_move;
    int16_t own_after;     // b_SA of the creature's cell
    int16_t target_after;  // b_SA of the cell moved to (below), if it moved
  };
  // clang-format off
  const Case cases[] = {
      // twin            before anim   move   own after  target after
      {&kButterflyTwin,  300,   true,  false, 302,       0},
      {&kButterflyTwin,  304,   true,  false, 306,       0},
      {&kButterflyTwin,  306,   true,  false, 300,       0},
      {&kButterflyTwin,  302,   false, false, 8100,      0},
      {&kButterflyTwin,  302,   true,  true,  512,       302},
      {&kFireflyTwin,    724,   true,  false, 725,       0},
      {&kFireflyTwin,    730,   true,  false, 731,       0},
      {&kFireflyTwin,    731,   true,  false, 724,       0},
      {&kFireflyTwin,    727,   false, false, 8100,      0},
      {&kFireflyTwin,    731,   true,  true,  512,       731},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.twin->name << " " << c.before << (c.anim_due ? " animating" : "")
                 << (c.can_move ? " moving" : ""));
    Fill_Level(TILE_WALL);
    c_SA = Layer{};
    // Both first tries point down: the butterfly's heading right, the
    // firefly's heading left.
    const int16_t heading = c.twin == &kButterflyTwin ? 2 : 4;
    a_SA(10, 10) = c.before;
    (*c.twin->heading)(10, 10) = heading;
    b_SA(10, 10) = TILE_EXPLOSION;  // what an earlier blast of the scan wrote
    if (c.can_move) a_SA(10, 11) = b_SA(10, 11) = TILE_SPACE;
    *c.twin->anim_stamp = 0;

    Run(*c.twin, 10, 10, c.anim_due, true);

    EXPECT_EQ(b_SA(10, 10), c.own_after);
    if (c.can_move) {
      EXPECT_EQ(b_SA(10, 11), c.target_after);
    }
    EXPECT_DOUBLE_EQ(*c.twin->anim_stamp, c.anim_due ? kNow : 0);
    EXPECT_EQ(a_SA(10, 10), c.before) << "the current board keeps the phase";
  }
}

// ---------------------------------------------------------------------------
// Contact
// ---------------------------------------------------------------------------

// Replaces each 'C' of the picture with the creature's character.
Picture With_Creature(Picture rows, char ch) {
  for (std::string& row : rows) {
    for (char& cell : row) {
      if (cell == 'C') cell = ch;
    }
  }
  return rows;
}

// The creature C in the middle, no clock due: the first contact found
// decides the blast, whatever else touches it.
struct ContactCase {
  const char* what;
  Picture around;
  int lives_lost;
  Picture butterfly_after;  // b_SA
  Picture firefly_after;
};

// clang-format off
const ContactCase kContactCases[] = {
    {"standing player below",   {"   ", " C ", " P "}, 1, {"XXX", "XXX", "X X"}, {"XXX", "XXX", "X X"}},
    {"standing player above",   {" P ", " C ", "   "}, 1, {"X X", "XXX", "XXX"}, {"X X", "XXX", "XXX"}},
    {"standing player right",   {"   ", " CP", "   "}, 1, {"XXX", "XX ", "XXX"}, {"XXX", "XX ", "XXX"}},
    {"standing player left",    {"   ", "PC ", "   "}, 1, {"XXX", " XX", "XXX"}, {"XXX", " XX", "XXX"}},
    {"walking player below",    {"   ", " C ", " v "}, 1, {"XXX", "XXX", "X X"}, {"XXX", "XXX", "X X"}},
    {"walking player left",     {"   ", "<C ", "   "}, 1, {"XXX", " XX", "XXX"}, {"XXX", " XX", "XXX"}},
    {"player diagonal",         {"P  ", " C ", "   "}, 0, {"P  ", " C ", "   "}, {"P  ", " C ", "   "}},
    {"player and amoeba",       {" A ", " C ", " P "}, 1, {"XXX", "XXX", "X X"}, {"XXX", "XXX", "X X"}},
    {"amoeba right",            {"   ", " CA", "   "}, 0, {"***", "***", "***"}, {"XXX", "XXX", "XXX"}},
    {"amoeba above",            {" A ", " C ", "   "}, 0, {"***", "***", "***"}, {"XXX", "XXX", "XXX"}},
    {"amoeba below, steel left",{"#  ", "#C ", "#A "}, 0, {"#**", "#**", "#**"}, {"#XX", "#XX", "#XX"}},
    {"amoeba, player diagonal", {"P  ", " CA", "   "}, 0, {"P**", "***", "***"}, {"XXX", "XXX", "XXX"}},
    {"amoeba diagonal",         {"  A", " C ", "   "}, 0, {"  A", " C ", "   "}, {"  A", " C ", "   "}},
};
// clang-format on

TEST_F(CreatureTest, ContactTable) {
  for (const Twin* t : {&kButterflyTwin, &kFireflyTwin}) {
    for (const ContactCase& c : kContactCases) {
      SCOPED_TRACE(testing::Message() << t->name << ", " << c.what);
      Fill_Level(TILE_WALL);
      c_SA = Layer{};
      typ_x_S = typ_y_S = 1;
      Set_Board(With_Creature(c.around, t->ch), 9, 9);
      (*t->heading)(10, 10) = 3;
      lives_S = 1000;
      Meise_S = 100;

      Run(*t, 10, 10, false, false);

      EXPECT_EQ(Rows(b_SA, 9, 9, 3, 3),
                With_Creature(t == &kButterflyTwin ? c.butterfly_after : c.firefly_after, t->ch));
      EXPECT_EQ(lives_S, 1000 - c.lives_lost);
      EXPECT_EQ(Meise_S, c.lives_lost > 0 ? 0 : 100);
    }
  }
}

// The animation comes first, then contact; a contact ends the call before
// the movement step, which keeps its clock.
TEST_F(CreatureTest, ContactComesBeforeAnyMoveAndWaitsForNoTick) {
  for (const Twin* t : {&kButterflyTwin, &kFireflyTwin}) {
    SCOPED_TRACE(t->name);
    Fill_Level(TILE_WALL);
    c_SA = Layer{};
    Set_Board({"   ", " C ", " P "}, 9, 9, Tile_Legend_With({{'C', t->tile, t->tile}}));
    (*t->heading)(10, 10) = 3;
    lives_S = 1000;
    *t->anim_stamp = 0;
    *t->move_stamp = 0;
    Run(*t, 10, 10, true, true);
    EXPECT_EQ(lives_S, 999);
    EXPECT_DOUBLE_EQ(*t->anim_stamp, kNow);
    EXPECT_DOUBLE_EQ(*t->move_stamp, 0);
    EXPECT_EQ(Rows(b_SA, 9, 9, 3, 3), (Picture{"XXX", "XXX", "X X"}));
  }
}

// Two creatures beside the player in one scan: a blast and a life each.
TEST_F(CreatureTest, TwoCreaturesTouchingThePlayerCostTwoLives) {
  Set_Board({"     ", " BPF ", "     "}, 8, 9);
  lives_S = 1000;
  Rule_Scan();
  EXPECT_EQ(lives_S, 998);
  EXPECT_EQ(Meise_S, 0);
}

// A creature that moves next to the player blasts in the next scan, from
// its new cell.
TEST_F(CreatureTest, AMoveNextToThePlayerBlastsOnlyInTheNextScan) {
  Set_Board({"F P"}, 5, 10);
  m_SA(5, 10) = 2;
  lives_S = 1000;
  Meise_S = 100;
  Set_Due(&timerxg_D, &waitg_D, true);
  Rule_Scan();
  EXPECT_EQ(Rows(b_SA, 5, 10, 3, 1), (Picture{" FP"}));
  EXPECT_EQ(lives_S, 1000);
  Commit_Board();

  Set_Due(&timerxg_D, &waitg_D, false);
  Rule_Scan();
  EXPECT_EQ(lives_S, 999);
  EXPECT_EQ(Rows(b_SA, 5, 9, 3, 3), (Picture{"XXX", "XX ", "XXX"}));
}

// ---------------------------------------------------------------------------
// Whole passes
// ---------------------------------------------------------------------------
class CreaturePassTest : public BrightveinTest {
 protected:
  // A level under way: the player sealed in at (1, 1), nothing drawn.
  void SetUp() override {
    SysHeadlessOptions options;
    options.start_us = static_cast<uint64_t>(kTestUptime * 1e6);
    Reset_Brightvein(options);
    Start_Test_Game();
    Fill_Level(TILE_WALL);
    Set_Board({"P"}, 1, 1);
    Start_Level();
    Meise_S = 100;
    waitz_D = 0;
  }

  // Where the creature of this kind stands after each pass in which it
  // moved, until it has made `moves` moves; a pass limit keeps a stuck
  // creature from hanging the test.
  static std::vector<std::pair<int, int>> Track(bool (*is)(int), int moves) {
    std::vector<std::pair<int, int>> path;
    std::pair<int, int> at = Find(is);
    for (int pass = 0; pass < 100 * moves && static_cast<int>(path.size()) < moves; ++pass) {
      Advance_Clock(0.01);
      EXPECT_EQ(Run_Frame(), kFrameGoOn);
      const std::pair<int, int> now = Find(is);
      if (now != at) path.push_back(now);
      at = now;
    }
    return path;
  }

  static std::pair<int, int> Find(bool (*is)(int)) {
    std::pair<int, int> found{-1, -1};
    int count = 0;
    for (int x = 0; x <= 39; ++x) {
      for (int y = 0; y <= 21; ++y) {
        if (is(a_SA(x, y))) {
          found = {x, y};
          ++count;
        }
      }
    }
    EXPECT_LE(count, 1) << "one creature on the board";
    return found;
  }
};

using Path = std::vector<std::pair<int, int>>;

// In open space, from the loaded headings, both draw a 2 x 2 square: the
// butterfly left, up, right, down; the firefly down, right, up, left.
TEST_F(CreaturePassTest, InOpenSpaceEachCirclesATwoByTwoSquare) {
  for (int x = 5; x <= 15; ++x) {
    for (int y = 5; y <= 15; ++y) a_SA(x, y) = b_SA(x, y) = TILE_SPACE;
  }
  a_SA(10, 10) = b_SA(10, 10) = TILE_BUTTERFLY;
  n_SA(10, 10) = 3;
  EXPECT_EQ(Track(Is_Butterfly, 8),
            (Path{{9, 10}, {9, 9}, {10, 9}, {10, 10}, {9, 10}, {9, 9}, {10, 9}, {10, 10}}));

  a_SA(10, 10) = b_SA(10, 10) = TILE_FIREFLY;
  m_SA(10, 10) = 4;
  EXPECT_EQ(Track(Is_Firefly, 8),
            (Path{{10, 11}, {11, 11}, {11, 10}, {10, 10}, {10, 11}, {11, 11}, {11, 10}, {10, 10}}));
}

// A firefly keeps a 2 x 2 block of wall on its left and goes round it
// counter-clockwise, twelve cells a round, at five cells a second.
TEST_F(CreaturePassTest, FireflyCirclesATwoByTwoBlock) {
  for (int x = 5; x <= 15; ++x) {
    for (int y = 5; y <= 15; ++y) a_SA(x, y) = b_SA(x, y) = TILE_SPACE;
  }
  Set_Board({"ww", "ww"}, 10, 10);
  a_SA(10, 12) = b_SA(10, 12) = TILE_FIREFLY;
  m_SA(10, 12) = 2;
  const Path round = {{11, 12}, {12, 12}, {12, 11}, {12, 10}, {12, 9}, {11, 9},
                      {10, 9},  {9, 9},   {9, 10},  {9, 11},  {9, 12}, {10, 12}};
  Path twice = round;
  twice.insert(twice.end(), round.begin(), round.end());
  const double start = MyGetTime();
  EXPECT_EQ(Track(Is_Firefly, 24), twice);
  // A step comes in the first pass after its fifth of a second.
  EXPECT_GE(MyGetTime() - start, 24 / waitg_D);
  EXPECT_LE(MyGetTime() - start, 24 * (1 / waitg_D + 0.03));
  EXPECT_EQ(Rows(a_SA, 10, 10, 2, 2), (Picture{"ww", "ww"}));
}

// In a corridor one cell wide a butterfly runs straight on; at the dead end
// it turns twice and runs back.
TEST_F(CreaturePassTest, ButterflyRunsACorridorAndTurnsBackAtItsEnd) {
  for (int x = 5; x <= 9; ++x) a_SA(x, 10) = b_SA(x, 10) = TILE_SPACE;
  a_SA(6, 10) = b_SA(6, 10) = TILE_BUTTERFLY;
  n_SA(6, 10) = 2;
  EXPECT_EQ(Track(Is_Butterfly, 7),
            (Path{{7, 10}, {8, 10}, {9, 10}, {8, 10}, {7, 10}, {6, 10}, {5, 10}}));
  // Moving right it found the wall and turned up, then left, and went on left.
  EXPECT_EQ(n_SA(5, 10), 4);
}

// A boulder drops down a shaft onto a butterfly shut in below it: the 3 x 3
// block round the boulder turns into diamonds, walls and all, and the player
// walks in from the side and collects the row it walks along.
TEST_F(CreaturePassTest, AButterflyCrushedByABoulderLeavesDiamondsThePlayerCollects) {
  a_SA(1, 1) = b_SA(1, 1) = TILE_WALL;
  Set_Board({"wwwwwww",  // row 3
             "wwowwww",  //
             "ww wwww",  //
             "ww ...P",  // row 6
             "wwBwwww",  //
             "wwwwwww"},
            8, 3);
  n_SA(10, 7) = 3;
  for (int pass = 0; pass < 200 && Is_Butterfly(a_SA(10, 7)); ++pass) {
    Advance_Clock(0.01);
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
  }
  EXPECT_EQ(Rows(a_SA, 8, 3, 7, 6), (Picture{"wwwwwww",  //
                                             "ww wwww",  //
                                             "w***www",  //
                                             "w***..P",  //
                                             "w***www",  //
                                             "wwwwwww"}));
  EXPECT_EQ(lives_S, 1000);

  SysHeadlessSetKey(kKeyLeft, true);
  for (int pass = 0; pass < 1000 && typ_x_S > 9; ++pass) {
    Advance_Clock(0.01);
    ASSERT_EQ(Run_Frame(), kFrameGoOn);
  }
  SysHeadlessReleaseAllKeys();
  EXPECT_EQ(typ_x_S, 9);
  EXPECT_EQ(Daimonds_S, 3);
  EXPECT_EQ(lives_S, 1000);
}

}  // namespace
