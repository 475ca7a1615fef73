// blasts_test.cpp -- the five blasts (areas, what each writes into which
// layer, what they spare, the lives they take and the program's end at the
// last life) and the explosion cells: phases, spreading and its limits.
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

// The clock every test here sets with Set_Clock; any timer a rule restamps is expected to read
// this value afterwards, which tells it apart from the 0 and 3 the tests start timers at.
constexpr double kNow = 10;

// A window of 5 x 6 cells from (x0, y0); S, the cell whose rule set the blast
// off, lies at (x0 + sx, y0 + sy). Each row reads:
//   a_SA and b_SA before | b_SA after | a_SA after | c_SA after | e_SA after
// e_SA starts at 7 in every cell of the window, c_SA at 0.
struct BlastCase {
  // Shown by SCOPED_TRACE, so a failing assertion names the case it came from.
  const char* what;
  // The blast under test, called with x_S and y_S set to S; it takes no arguments and reads the
  // board layers directly.
  void (*blast)();
  // Window origin and S's offset inside it: with x0 10, y0 5, sx 2, sy 2, S is cell (12, 7), the
  // third column and third row of each panel.
  int x0, y0, sx, sy;
  // One string per window row; Panels splits each at '|' into the five pictures, and the test
  // asserts there are exactly five.
  Picture rows;
  // Written into lives_S just before the blast.
  int16_t lives;   // before
  // Expected drop in lives_S; any drop also means Meise_S ends at 0 and, unless the program ends,
  // timerr_D is restamped to kNow.
  int lives_lost;  // after
  // When true the blast must throw SysProgramEnd with status 0, and the layers are compared as
  // they stood at the throw.
  bool ends;       // the last life lost ends the program in the middle
};

// The cases are built once in a function-local static and handed out by reference, so each test
// reads the same table without copying it.
const std::vector<BlastCase>& Blast_Cases() {
  // clang-format off
  static const std::vector<BlastCase> cases = {
    {"Explode: the boulder's row and the two below, a_SA blanked, steel spared, nothing claimed",
     Explode, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      ".wo#.|.XX#.|.  #.|00000|77777",
      "..F*.|.XXX.|.   .|00000|77777",
      ".M.b.|.XXX.|.   .|00000|77777",
      "..P..|..P..|..P..|00000|77777"},
     1000, 0, false},
    {"Explode: a life for each player tile as it is reached",
     Explode, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      "..o..|.XXX.|.   .|00000|77777",
      ".PF..|.XXX.|.   .|00000|77777",
      "...>.|.XXX.|.   .|00000|77777",
      ".....|.....|.....|00000|77777"},
     1000, 2, false},
    {"Explode: the last life ends the program at the player's cell",
     Explode, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      "..o..|.XX..|.  ..|00000|77777",
      "..P..|.XX..|.  ..|00000|77777",
      "..F..|.XF..|. F..|00000|77777",
      ".....|.....|.....|00000|77777"},
     1, 1, true},
    {"Explode at the right and bottom border: interior cells only",
     Explode, 36, 17, 2, 2,
     {".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      "..o..|.XX..|.  ..|00000|77777",
      "..F..|.XX..|.  ..|00000|77777",
      ".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777"},
     1000, 0, false},
    {"Explode2: the area claimed, the player's cell empty and claimed, one life",
     Explode2, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      "..o..|.XXX.|..o..|01110|77777",
      "..P..|.X X.|..P..|01110|77777",
      ".#..*|.#XX*|.#..*|00110|77777",
      ".....|.....|.....|00000|77777"},
     1000, 1, false},
    {"Explode2: a player outside the area still loses one life and the cell",
     Explode2, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      "..*..|.XXX.|..*..|01110|77777",
      "..>..|.XXX.|..>..|01110|77777",
      ".....|.XXX.|.....|01110|77777",
      "....<|.... |....<|00001|77777"},
     1000, 1, false},
    {"Explode2: the last life ends the program after the whole area",
     Explode2, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      "..o..|.XXX.|..o..|01110|77777",
      "..P..|.X X.|..P..|01110|77777",
      ".....|.XXX.|.....|01110|77777",
      ".....|.....|.....|00000|77777"},
     1, 1, true},
    {"Explode3: the block centred on the creature, the player's cell empty",
     Explode3, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      ". ...|.XXX.|. ...|01110|77777",
      "..FP.|.XX .|..FP.|01110|77777",
      "..#..|.X#X.|..#..|01010|77777",
      "..o..|..o..|..o..|00000|77777",
      ".....|.....|.....|00000|77777"},
     1000, 1, false},
    {"Explode3 at the right and bottom border",
     Explode3, 36, 18, 2, 2,
     {".....|.....|.....|00000|77777",
      ".....|.XX..|.....|01100|77777",
      "..BP.|.XX .|..BP.|01110|77777",
      ".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777"},
     1000, 1, false},
    {"Explode5: a player in the block burns, no life, no claim, a_SA kept",
     Explode5, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      ".P...|.XXX.|.P...|00000|77777",
      "..FA.|.XXX.|..FA.|00000|77777",
      "..o..|.XXX.|..o..|00000|77777",
      ".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777"},
     1000, 0, false},
    {"Explode6: diamonds around the boulder, player and steel spared",
     Explode6, 10, 5, 2, 2,
     {".....|.....|.....|00000|77777",
      "...P.|.**P.|.  P.|01100|70077",
      ".wo .|.***.|.   .|01110|70007",
      ".#BM.|.#**.|.#  .|00110|77007",
      ".F.>.|.F.>.|.F.>.|00000|77777",
      ".....|.....|.....|00000|77777"},
     1000, 0, false},
    {"Explode6 at the left and top border",
     Explode6, 0, 0, 1, 1,
     {".....|.....|.....|00000|77777",
      ".o...|.**..|.  ..|01100|70077",
      ".B...|.**..|.  ..|01100|70077",
      ".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777",
      ".....|.....|.....|00000|77777"},
     1000, 0, false},
  };
  // clang-format on
  return cases;
}

TEST(Blasts, AreasLayersSparedCellsAndLives) {
  for (const BlastCase& c : Blast_Cases()) {
    SCOPED_TRACE(c.what);
    // A fresh game for each case, so lives, board and timers left by an earlier case cannot carry
    // over.
    New_Player_Game();
    Set_Clock(kNow);
    const std::vector<Picture> panels = Panels(c.rows);
    ASSERT_EQ(panels.size(), 5u);
    // The first panel is the "before" picture, written into both a_SA and b_SA from the window's
    // corner.
    Set_Board(panels[0], c.x0, c.y0);
    for (int x = c.x0; x < c.x0 + 5; ++x) {
      // Every window cell starts at 7, so any cell the blast writes into e_SA shows up as a
      // different digit in the last panel.
      for (int y = c.y0; y < c.y0 + 6; ++y) e_SA(x, y) = 7;
    }
    lives_S = c.lives;
    x_S = static_cast<int16_t>(c.x0 + c.sx);
    y_S = static_cast<int16_t>(c.y0 + c.sy);
    // The player's coordinates before the blast; the blast may empty or burn the player's cell,
    // but these must come out unchanged.
    const int16_t player_x = typ_x_S;
    const int16_t player_y = typ_y_S;

    bool ended = false;
    // A blast that takes the last life ends the program by throwing; catching it lets the case
    // still check what was written up to that point.
    try {
      c.blast();
    } catch (const SysProgramEnd& end) {
      ended = true;
      EXPECT_EQ(end.status, 0);
    }

    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(Rows(b_SA, c.x0, c.y0, 5, 6), panels[1]);
    EXPECT_EQ(Rows(a_SA, c.x0, c.y0, 5, 6), panels[2]);
    // Claims and e_SA are numbers, not tiles, so they are read back through the digit legend.
    EXPECT_EQ(Rows(c_SA, c.x0, c.y0, 5, 6, Digit_Legend()), panels[3]);
    EXPECT_EQ(Rows(e_SA, c.x0, c.y0, 5, 6, Digit_Legend()), panels[4]);
    EXPECT_EQ(lives_S, c.lives - c.lives_lost);
    // The expected 100 with no life lost is the value the game setup leaves in Meise_S.
    EXPECT_EQ(Meise_S, c.lives_lost > 0 ? 0 : 100);
    EXPECT_DOUBLE_EQ(timerr_D, c.lives_lost > 0 && !c.ends ? kNow : 0)
        << "the respawn waits from the life lost";
    EXPECT_EQ(typ_x_S, player_x) << "the player cell is kept";
    EXPECT_EQ(typ_y_S, player_y);
  }
}

TEST(Blasts, TheBorderNeverChangesAndNoBlastReachesPastTheDeclaredBoard) {
  // Every blast from every interior cell next to the border, over a board
  // whose border is dirt.
  void (*const blasts[])() = {Explode, Explode2, Explode3, Explode5, Explode6};
  // Each blast starts from a fresh game and its own dirt board, so the blasts cannot affect one
  // another.
  for (auto* blast : blasts) {
    New_Player_Game();
    // Dirt fills x 0..40 and y 0..22, one column and one row past the board's far edges, so any
    // write that spills over them shows up as a changed cell.
    for (int x = 0; x <= 40; ++x) {
      for (int y = 0; y <= 22; ++y) a_SA(x, y) = b_SA(x, y) = TILE_DIRT;
    }
    // The player sits at (20, 10), outside every area reached from rows 1 and 20 or columns 1 and
    // 38.
    typ_x_S = 20;
    typ_y_S = 10;
    // S walks along the top and bottom interior rows, then down the left and right interior
    // columns.
    for (int x = 1; x <= 38; ++x) {
      for (int y : {1, 20}) {
        x_S = static_cast<int16_t>(x);
        y_S = static_cast<int16_t>(y);
        blast();
      }
    }
    for (int y = 1; y <= 20; ++y) {
      for (int x : {1, 38}) {
        x_S = static_cast<int16_t>(x);
        y_S = static_cast<int16_t>(y);
        blast();
      }
    }
    for (int x = 0; x <= 40; ++x) {
      for (int y = 0; y <= 22; ++y) {
        // The interior is x 1..38, y 1..20; every other cell, border or beyond, must still hold
        // dirt after all the blasts.
        const bool interior = x >= 1 && x <= 38 && y >= 1 && y <= 20;
        if (!interior) {
          EXPECT_EQ(b_SA(x, y), TILE_DIRT) << x << "," << y;
        }
      }
    }
  }
}

// An explosion cell S in the middle of a 3 x 3 picture; each row reads
//   a_SA and b_SA before | b_SA after
// Y is phase 8101, W phase 8106, Z phase 8107; X any other phase.
const Legend& Phase_Legend() {
  // Each entry names a letter and the phase it stands for, so the pictures can show phases that
  // the plain tile legend does not.
  static const Legend legend = Tile_Legend_With({{'Y', TILE_EXPLOSION + 1, TILE_EXPLOSION + 1},
                                                 {'W', TILE_EXPLOSION + 6, TILE_EXPLOSION + 6},
                                                 {'Z', TILE_EXPLOSION_LAST, TILE_EXPLOSION_LAST},
                                                 {'X', TILE_EXPLOSION, TILE_EXPLOSION}});
  return legend;
}

struct ExplosionCase {
  const char* what;
  Picture rows;
  // Whether the explosion's wait is over: timerxh_D is set to exactly 1 / waith_D, or 0.001 short
  // of it.
  bool due;
  // Stored in n_SA at S; 150 is the value that stops the spread, and the test expects it unchanged
  // afterwards.
  int16_t mark;  // n_SA of S
  int16_t lives;
  int lives_lost;
  bool ends;
};

const std::vector<ExplosionCase>& Explosion_Cases() {
  // clang-format off
  static const std::vector<ExplosionCase> cases = {
    {"not due: nothing", {".q.|.q.", "PXb|PXb", ".>.|.>."}, false, 0, 1000, 0, false},
    {"blast wall, player, walking player, bubble: all catch fire",
     {".>.|.X.", "qXP|XYX", ".b.|.X."}, true, 0, 1000, 2, false},
    {"all four sides blast wall", {".q.|.X.", "qWq|XZX", ".q.|.X."}, true, 0, 1000, 0, false},
    {"nothing else burns",
     {".o.|.o.", "*XF|*YF", ".A.|.A."}, true, 0, 1000, 0, false},
    {"diagonal neighbours do not burn", {"q.P|q.P", ".X.|.Y.", "b.q|b.q"}, true, 0, 1000, 0, false},
    {"the explosion's other cells are left alone",
     {".X.|.X.", "wXm|wYm", ".M.|.M."}, true, 0, 1000, 0, false},
    {"the last phase burns out without spreading",
     {".q.|.q.", "PZb|P b", ".q.|.q."}, true, 0, 1000, 0, false},
    {"a bubble's explosion never spreads, not even to the player",
     {".q.|.q.", "PXb|PYb", ".>.|.>."}, true, 150, 1000, 0, false},
    {"a mark other than 150 does not stop it",
     {"...|...", "qX.|XY.", "...|..."}, true, 149, 1000, 0, false},
    {"the last life ends the program in the middle of the spread",
     {".q.|.X.", "qXP|XYX", ".>.|.>."}, true, 0, 1, 1, true},
  };
  // clang-format on
  return cases;
}

TEST(Explosion, PhasesSpreadAndLives) {
  constexpr int x0 = 10, y0 = 5;
  for (const ExplosionCase& c : Explosion_Cases()) {
    SCOPED_TRACE(c.what);
    New_Player_Game();
    Set_Clock(kNow);
    const std::vector<Picture> panels = Panels(c.rows);
    Set_Board(panels[0], x0, y0, Phase_Legend());
    // Claims bind nothing here and are never set.
    for (int x = x0; x < x0 + 3; ++x) {
      for (int y = y0; y < y0 + 3; ++y) c_SA(x, y) = static_cast<int16_t>((x + y) % 2);
    }
    n_SA(x0 + 1, y0 + 1) = c.mark;
    lives_S = c.lives;
    // With waith_D at 15 a due pass needs timerxh_D of at least 1 / 15, about 0.0667; timerh_D
    // starts at 3 so a restamp to kNow can be seen.
    waith_D = 15;
    timerh_D = 3;
    timerxh_D = c.due ? 1 / 15.0 : 1 / 15.0 - 0.001;
    x_S = x0 + 1;
    y_S = y0 + 1;
    // A snapshot of the current board, to show the explosion writes only b_SA.
    const Picture before = Rows(a_SA, x0, y0, 3, 3, Phase_Legend());

    bool ended = false;
    try {
      Explosion();
    } catch (const SysProgramEnd&) {
      ended = true;
    }

    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(Rows(b_SA, x0, y0, 3, 3, Phase_Legend()), panels[1]);
    EXPECT_EQ(Rows(a_SA, x0, y0, 3, 3, Phase_Legend()), before) << "a_SA is never written";
    for (int x = x0; x < x0 + 3; ++x) {
      for (int y = y0; y < y0 + 3; ++y) EXPECT_EQ(c_SA(x, y), (x + y) % 2) << x << "," << y;
    }
    EXPECT_EQ(n_SA(x0 + 1, y0 + 1), c.mark) << "the mark stays";
    EXPECT_DOUBLE_EQ(timerh_D, c.due ? kNow : 3);
    EXPECT_EQ(lives_S, c.lives - c.lives_lost);
    EXPECT_EQ(Meise_S, c.lives_lost > 0 ? 0 : 100);
  }
}

TEST(Explosion, EveryPhaseStepsAndAllButTheLastSpread) {
  // Every phase from the first to TILE_EXPLOSION_LAST in turn, each on a fresh game.
  for (int16_t phase = TILE_EXPLOSION; phase <= TILE_EXPLOSION_LAST; ++phase) {
    SCOPED_TRACE(phase);
    New_Player_Game();
    Set_Board({"qXq"}, 10, 5);
    a_SA(11, 5) = b_SA(11, 5) = phase;
    waith_D = 15;
    // Well past 1 / 15, so every call is due.
    timerxh_D = 1;
    x_S = 11;
    y_S = 5;
    Explosion();
    const bool last = phase == TILE_EXPLOSION_LAST;
    // A middle phase advances by one; the last clears to space and leaves the blast walls on both
    // sides as they were.
    EXPECT_EQ(b_SA(11, 5), last ? TILE_SPACE : phase + 1);
    EXPECT_EQ(b_SA(10, 5), last ? TILE_BLASTWALL : TILE_EXPLOSION);
    EXPECT_EQ(b_SA(12, 5), last ? TILE_BLASTWALL : TILE_EXPLOSION);
  }
}

// Through the scan: every explosion cell of the board acts in the same pass,
// each restamping the clock, and each that sees the player costs a life.
TEST(Explosion, TwoCellsBesideThePlayerCostTwoLivesInOneScan) {
  New_Player_Game();
  // Two explosion cells touch the player cell, a third has a blast wall beside it; a single scan
  // runs all of them.
  Set_Board({"XPX",  //
             "   ",  //
             "qX "},
            10, 5);
  waith_D = 15;
  timerxh_D = 1;
  Set_Clock(kNow);
  Rule_Scan();
  // Two lives gone from the game's starting lives, one for each explosion cell next to the player.
  EXPECT_EQ(lives_S, 998);
  EXPECT_EQ(Meise_S, 0);
  EXPECT_EQ(Rows(b_SA, 10, 5, 3, 3), (Picture{"XXX",  //
                                              "   ",  //
                                              "XX "}));
  // Every explosion cell restamps timerh_D, so after the scan it reads the scan's clock.
  EXPECT_DOUBLE_EQ(timerh_D, kNow);
}

// The mark of a bubble's explosion outlasts it: the next explosion in the
// cell does not spread either.
TEST(Explosion, TheMarkOutlastsTheExplosion) {
  New_Player_Game();
  Set_Board({"qZq"}, 10, 5, Phase_Legend());
  n_SA(11, 5) = 150;
  waith_D = 15;
  timerxh_D = 1;
  x_S = 11;
  y_S = 5;
  // The last phase burns out to space and does not spread into the blast walls beside it, as the
  // mark 150 also requires.
  Explosion();
  EXPECT_EQ(b_SA(11, 5), TILE_SPACE);
  EXPECT_EQ(n_SA(11, 5), 150);
  // The cell is put back to the first phase in both boards, since Explosion reads a_SA; n_SA still
  // holds 150.
  a_SA(11, 5) = b_SA(11, 5) = TILE_EXPLOSION;
  Explosion();
  // The cell steps to the next phase, but the blast walls beside it stay, so the mark still stops
  // the spread.
  EXPECT_EQ(Rows(b_SA, 10, 5, 3, 1, Phase_Legend())[0], "qYq");
}

}  // namespace
