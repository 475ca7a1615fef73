// player_moves_test.cpp -- the four moves: both case tables with their claim
// tests, the walk frames, the step repeat of a held direction and the edges
// of the level.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

// Codes the plain legend lacks: a code above every tile, the last phases of
// the diamond and the explosion.
const Legend& Move_Legend() {
  // Built on the first call and reused afterwards. Each entry maps one character to the same code
  // both ways, so a case can lay the code 999 (above every tile) or a last phase on the board and
  // read it back unchanged.
  static const Legend legend = Tile_Legend_With({{'9', 999, 999},
                                                 {'%', TILE_DIAMOND_LAST, TILE_DIAMOND_LAST},
                                                 {'x', TILE_EXPLOSION_LAST, TILE_EXPLOSION_LAST}});
  return legend;
}

// Three cells in a row around the player: the far cell F, the target T and
// the player P, as they lie for a move to the left (F T P); a move to the
// right sees the mirror image (P T F). Claims likewise, as digits.
struct SidewaysCase {
  const char* what;
  char target;
  char far;
  // One digit per cell, F T P order. A move to the right reads the string reversed, so "001"
  // claims the player's own cell in both directions.
  const char* claims;        // F T P before
  // 'W' marks the cell that shows the walk frame. It goes through Walking with the move's walker
  // character before the comparison, so one row serves both directions.
  const char* after;         // b_SA of F T P after
  const char* claims_after;  // F T P after
  // When true, typ_x_S ends on T's column; otherwise it keeps the player's column.
  bool enters;               // the player cell becomes T
  // Added to the starting count of 4 that the test sets, so 1 means exactly one diamond was taken.
  int diamonds;              // collected by the move
};

// clang-format off
const SidewaysCase kSidewaysCases[] = {
    // what                                   T    F    claims  after  claims  enters  diamonds
    {"explosion, every cell claimed",         'X', '.', "011",  ".W ", "011",  true,   0},
    {"explosion in its last phase",           'x', '.', "000",  ".W ", "011",  true,   0},
    {"wall",                                  'w', '.', "000",  ".wW", "000",  false,  0},
    {"amoeba",                                'A', '.', "000",  ".AW", "000",  false,  0},
    {"dormant magic wall",                    'M', '.', "000",  ".MW", "000",  false,  0},
    {"firefly",                               'F', '.', "000",  ".FW", "000",  false,  0},
    {"follower",                              'f', '.', "000",  ".fW", "000",  false,  0},
    {"first ornamental block",                '1', '.', "000",  ".1W", "000",  false,  0},
    {"last ornamental block",                 '4', '.', "000",  ".4W", "000",  false,  0},
    {"blast wall",                            'q', '.', "000",  ".qW", "000",  false,  0},
    {"a code above every tile",               '9', '.', "000",  ".9W", "000",  false,  0},
    {"active magic wall",                     'm', '.', "000",  ".mW", "000",  false,  0},
    {"boulder, space beyond",                 'o', ' ', "000",  "oW ", "111",  true,   0},
    {"boulder, space beyond, P claimed",      'o', ' ', "001",  "oW ", "111",  true,   0},
    {"boulder whose own cell is claimed",     'o', ' ', "010",  " oW", "010",  false,  0},
    {"boulder whose far cell is claimed",     'o', ' ', "100",  " oW", "100",  false,  0},
    {"boulder, dirt beyond",                  'o', '.', "000",  ".oW", "000",  false,  0},
    {"boulder, boulder beyond",               'o', 'o', "000",  "ooW", "000",  false,  0},
    {"boulder, diamond beyond",               'o', '*', "000",  "*oW", "000",  false,  0},
    {"boulder, steel beyond",                 'o', '#', "000",  "#oW", "000",  false,  0},
    {"diamond",                               '*', '.', "000",  ".W ", "011",  true,   1},
    {"diamond, every cell claimed",           '*', '.', "011",  ".W ", "011",  true,   1},
    {"diamond in its last phase",             '%', '.', "000",  ".W ", "011",  true,   1},
    {"steel",                                 '#', '.', "000",  ".#W", "000",  false,  0},
    {"space",                                 ' ', '.', "000",  ".W ", "011",  true,   0},
    {"space, far cell claimed",               ' ', '.', "100",  ".W ", "111",  true,   0},
    {"dirt",                                  '.', '.', "000",  ".W ", "011",  true,   0},
    {"bubble",                                'b', '.', "000",  ".W ", "011",  true,   0},
    {"open exit",                             'E', '.', "000",  ".W ", "011",  true,   0},
    {"butterfly",                             'B', '.', "000",  ".W ", "011",  true,   0},
    {"space, T claimed",                      ' ', '.', "010",  ". W", "010",  false,  0},
    {"dirt, T claimed",                       '.', '.', "010",  "..W", "010",  false,  0},
    {"space, P claimed (the spawn's claim)",  ' ', '.', "001",  ". W", "001",  false,  0},
};
// clang-format on

struct SidewaysMove {
  const char* name;
  void (*move)();
  // The value lmd_S must hold after the move, in every case.
  int16_t direction;
  // The legend character for the player's walk frame in this direction.
  char walker;
  bool mirrored;  // the row reads P T F
};
const SidewaysMove kSidewaysMoves[] = {
    {"left", Move_Left, 1, '<', false},
    {"right", Move_Right, 2, '>', true},
};

// Each move runs every case on a fresh game in row 5, columns 3 to 5. The player sits in column 5
// for a left move and in column 3 for a right move, because the row is mirrored.
TEST(PlayerMoves, SidewaysCaseTable) {
  constexpr int x0 = 3, y = 5;
  for (const SidewaysMove& m : kSidewaysMoves) {
    for (const SidewaysCase& c : kSidewaysCases) {
      SCOPED_TRACE(testing::Message() << m.name << ": " << c.what);
      New_Player_Game();
      // A nonzero start, so a wrongly reset counter fails as well as a missed diamond.
      Daimonds_S = 4;
      const std::string cells = std::string{c.far, c.target, 'P'};
      // Reverses every string for the right move. For example, claims "011" (T and P claimed)
      // become "110", which still claims T and P in their mirrored columns.
      const auto lay = [&](std::string text) { return m.mirrored ? Reversed(text) : text; };
      Set_Board({lay(cells)}, x0, y, Move_Legend());
      Set_Rows(c_SA, {lay(c.claims)}, x0, y, Digit_Legend());
      // The player's column as typ_x_S holds it before the move; the expected column is derived
      // from it.
      const int px = typ_x_S;
      // The target lies one step in the move's direction: px - 1 for left, px + 1 for right.
      const int tx = m.mirrored ? px + 1 : px - 1;

      m.move();

      // Only b_SA, the next board, is expected to change; a_SA is checked separately.
      EXPECT_EQ(Rows(b_SA, x0, y, 3, 1, Move_Legend())[0], lay(Walking(c.after, m.walker)));
      EXPECT_EQ(Rows(c_SA, x0, y, 3, 1, Digit_Legend())[0], lay(c.claims_after));
      EXPECT_EQ(Rows(a_SA, x0, y, 3, 1, Move_Legend())[0], lay(cells)) << "a move writes no a_SA";
      EXPECT_EQ(typ_x_S, c.enters ? tx : px);
      EXPECT_EQ(typ_y_S, y);
      EXPECT_EQ(Daimonds_S, 4 + c.diamonds);
      EXPECT_EQ(lmd_S, m.direction) << "every case ends with the direction kept";
      // A fresh game's clock reads 10, so the step-repeat stamp becomes the current time even when
      // the move is blocked.
      EXPECT_DOUBLE_EQ(timerk_D, 10) << "the step repeat restarts whatever the case";
    }
  }
}

// A column through the player: the cell B beyond the target, the target T and
// the player P, as they lie for a move up (B T P from the top); a move down
// sees them upside down. B holds space, so a boulder could go there if
// anything pushed it.
struct VerticalCase {
  const char* what;
  char target;
  // One digit per cell, top first, in B T P order. A move down flips the column.
  const char* claims;        // B T P before
  const char* after;         // b_SA of B T P after
  const char* claims_after;  // B T P after
  // When true, typ_y_S ends on T's row.
  bool enters;
  int diamonds;
};

// clang-format off
const VerticalCase kVerticalCases[] = {
    // what                                   T    claims  after  claims  enters  diamonds
    {"claimed space",                         ' ', "010",  "  W", "010",  false,  0},
    {"claimed dirt",                          '.', "010",  " .W", "010",  false,  0},
    {"claimed diamond",                       '*', "010",  " *W", "010",  false,  0},
    {"claimed explosion",                     'X', "010",  " XW", "010",  false,  0},
    {"explosion, P claimed",                  'X', "001",  " W ", "011",  true,   0},
    {"explosion in its last phase",           'x', "000",  " W ", "011",  true,   0},
    {"wall",                                  'w', "000",  " wW", "000",  false,  0},
    {"amoeba",                                'A', "000",  " AW", "000",  false,  0},
    {"dormant magic wall",                    'M', "000",  " MW", "000",  false,  0},
    {"firefly",                               'F', "000",  " FW", "000",  false,  0},
    {"follower",                              'f', "000",  " fW", "000",  false,  0},
    {"first ornamental block",                '1', "000",  " 1W", "000",  false,  0},
    {"last ornamental block",                 '4', "000",  " 4W", "000",  false,  0},
    {"blast wall",                            'q', "000",  " qW", "000",  false,  0},
    {"a code above every tile",               '9', "000",  " 9W", "000",  false,  0},
    {"active magic wall",                     'm', "000",  " mW", "000",  false,  0},
    {"boulder with space beyond",             'o', "000",  " oW", "000",  false,  0},
    {"diamond, P claimed",                    '*', "001",  " W ", "011",  true,   1},
    {"diamond in its last phase",             '%', "000",  " W ", "011",  true,   1},
    {"steel",                                 '#', "000",  " #W", "000",  false,  0},
    {"space",                                 ' ', "000",  " W ", "011",  true,   0},
    {"dirt",                                  '.', "000",  " W ", "011",  true,   0},
    {"bubble",                                'b', "000",  " W ", "011",  true,   0},
    {"open exit",                             'E', "000",  " W ", "011",  true,   0},
    {"butterfly",                             'B', "000",  " W ", "011",  true,   0},
    {"space, P claimed (the spawn's claim)",  ' ', "001",  "  W", "001",  false,  0},
};
// clang-format on

struct VerticalMove {
  const char* name;
  void (*move)();
  // The value lmd_S must hold after the move.
  int16_t direction;
  char walker;
  // A move down lays the text reversed, so the player ends up on top.
  bool upside_down;  // the column reads P T B from the top
};
const VerticalMove kVerticalMoves[] = {
    {"up", Move_Up, 3, '^', false},
    {"down", Move_Down, 4, 'v', true},
};

// Column text as rows of one character, top first.
Picture Column(const std::string& text) {
  // One row per character, so Set_Board and Set_Rows lay the text as a vertical strip.
  Picture rows;
  for (char ch : text) rows.push_back(std::string(1, ch));
  return rows;
}
std::string Column_Text(const Layer& layer, int x, int y0, const Legend& legend) {
  std::string text;
  // Reads a strip one cell wide and three rows tall starting at (x, y0) and joins the rows top
  // first. The result has the same form as the strings Column laid.
  for (const std::string& row : Rows(layer, x, y0, 1, 3, legend)) text += row;
  return text;
}

// The column is x = 5, rows 4 to 6. B is always space, so a boulder in T could move if pushing
// were allowed vertically; the table expects it to stay.
TEST(PlayerMoves, VerticalCaseTable) {
  constexpr int x = 5, y0 = 4;
  for (const VerticalMove& m : kVerticalMoves) {
    for (const VerticalCase& c : kVerticalCases) {
      SCOPED_TRACE(testing::Message() << m.name << ": " << c.what);
      New_Player_Game();
      Daimonds_S = 4;
      const std::string cells = std::string{' ', c.target, 'P'};
      const auto lay = [&](std::string text) { return m.upside_down ? Reversed(text) : text; };
      Set_Board(Column(lay(cells)), x, y0, Move_Legend());
      Set_Rows(c_SA, Column(lay(c.claims)), x, y0, Digit_Legend());
      const int py = typ_y_S;
      // Row of the target: one above the player for up, one below for down.
      const int ty = m.upside_down ? py + 1 : py - 1;

      m.move();

      EXPECT_EQ(Column_Text(b_SA, x, y0, Move_Legend()), lay(Walking(c.after, m.walker)));
      EXPECT_EQ(Column_Text(c_SA, x, y0, Digit_Legend()), lay(c.claims_after));
      // The current board must keep exactly what was laid.
      EXPECT_EQ(Column_Text(a_SA, x, y0, Move_Legend()), lay(cells));
      EXPECT_EQ(typ_x_S, x);
      EXPECT_EQ(typ_y_S, c.enters ? ty : py);
      EXPECT_EQ(Daimonds_S, 4 + c.diamonds);
      EXPECT_EQ(lmd_S, m.direction);
      EXPECT_DOUBLE_EQ(timerk_D, 10);
    }
  }
}

// The boulder in column 4 moves to column 3 in b_SA. The e, m and n layers hold 7, 8, 9 under the
// three cells and must keep those digits, because only tile codes and claims travel with a push.
TEST(PlayerMoves, APushMovesOnlyTileCodesAndClaims) {
  New_Player_Game();
  Set_Board({" oP"}, 3, 5);
  for (Layer* layer : {&e_SA, &m_SA, &n_SA}) Set_Rows(*layer, {"789"}, 3, 5, Digit_Legend());
  Move_Left();
  // Boulder in column 3, the player's left walk frame in column 4, space where the player stood.
  EXPECT_EQ(Rows(b_SA, 3, 5, 3, 1)[0], "o< ");
  for (const Layer* layer : {&e_SA, &m_SA, &n_SA}) {
    EXPECT_EQ(Rows(*layer, 3, 5, 3, 1, Digit_Legend())[0], "789") << "the boulder takes no state";
  }
}

TEST(PlayerMoves, FirstMovesOfANewGameShowTheFrameAfterTheStartingOne) {
  struct Case {
    void (*move)();
    int16_t shown;
  };
  // The frame each direction shows on the first move of a new game. For left and right it is one
  // past the run's starting frame.
  const Case cases[] = {
      {Move_Left, 208},
      {Move_Right, 201},
      {Move_Up, 219},
      {Move_Down, 217},
  };
  for (const Case& c : cases) {
    New_Player_Game();
    Set_Board({"www", "wPw", "www"}, 4, 4);
    // Walls on all four sides block the move, so only the drawn frame is checked.
    c.move();
    EXPECT_EQ(b_SA(5, 5), c.shown);
  }
}

// Left and right advance their frame after more than 1/40 s (0.025) since timerw_D, or at once
// when lmd_S names another direction or none (0). Up and down wait 0.1 s even after a turn. Left
// cycles 208 to 215 and right 200 to 207, each wrapping. Up and down toggle between 218 and 219,
// or 216 and 217, and leave any other frame as it is.
TEST(PlayerMoves, WalkFrameTurnsAtOnceForANewDirectionAndAtMostFortyTimesASecondWhenHeld) {
  struct Case {
    const char* what;
    void (*move)();
    int16_t* frame;
    int16_t before;
    int16_t last_direction;
    double since;  // seconds since timerw_D
    int16_t after;
  };
  // clang-format off
  const Case cases[] = {
      // what                              move        frame   before last since   after
      {"left held, too soon",              Move_Left,  &laz_S, 210,   1,   0.024,  210},
      {"left held, 1/40 s on",             Move_Left,  &laz_S, 210,   1,   0.026,  211},
      {"left after right, at once",        Move_Left,  &laz_S, 210,   2,   0,      211},
      {"left, first move of the run",      Move_Left,  &laz_S, 210,   0,   0,      211},
      {"left wraps",                       Move_Left,  &laz_S, 215,   1,   0.026,  208},
      {"right held, too soon",             Move_Right, &raz_S, 203,   2,   0.024,  203},
      {"right held, 1/40 s on",            Move_Right, &raz_S, 203,   2,   0.026,  204},
      {"right after up, at once",          Move_Right, &raz_S, 203,   3,   0,      204},
      {"right wraps",                      Move_Right, &raz_S, 207,   2,   0.026,  200},
      {"up, too soon",                     Move_Up,    &uaz_S, 218,   3,   0.099,  218},
      {"up after left, still too soon",    Move_Up,    &uaz_S, 218,   1,   0.099,  218},
      {"up, 0.1 s on",                     Move_Up,    &uaz_S, 218,   3,   0.101,  219},
      {"up, back",                         Move_Up,    &uaz_S, 219,   3,   0.101,  218},
      {"up, a frame of neither",           Move_Up,    &uaz_S, 216,   3,   0.101,  216},
      {"down, too soon",                   Move_Down,  &daz_S, 216,   1,   0.099,  216},
      {"down, 0.1 s on",                   Move_Down,  &daz_S, 216,   4,   0.101,  217},
      {"down, back",                       Move_Down,  &daz_S, 217,   4,   0.101,  216},
      {"down, a frame of neither",         Move_Down,  &daz_S, 219,   4,   0.101,  219},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    New_Player_Game();
    Set_Board({"www", "wPw", "www"}, 4, 4);
    *c.frame = c.before;
    // The direction of the previous move; 0 stands for the first move of the run.
    lmd_S = c.last_direction;
    // timerw_D is stamped at 7 and the clock is set to 7 plus the case's delay, so the elapsed
    // time is exactly that delay.
    timerw_D = 7;
    Set_Clock(7 + c.since);

    c.move();

    EXPECT_EQ(*c.frame, c.after);
    // The 3 x 3 walls block every move, yet the frame is still written to the next board.
    EXPECT_EQ(b_SA(5, 5), c.after) << "drawn even though the wall blocks";
    // The stamp moves to the current time only when the frame changed; an unchanged frame leaves
    // it at 7.
    EXPECT_DOUBLE_EQ(timerw_D, c.after == c.before ? 7 : 7 + c.since);
  }
}

TEST(PlayerMoves, HeldDirectionStepsAtMostSixTimesASecondAndANewOneAtOnce) {
  struct Case {
    const char* what;
    void (*move)();
    int16_t direction;
    int16_t last_direction;
    double elapsed_k;  // timerxk_D as this pass computed it
    bool acts;
  };
  // clang-format off
  const Case cases[] = {
      // what                            move        dir last elapsed acts
      {"left held, too soon",            Move_Left,  1,  1,   0.16,   false},
      {"left held, 1/6 s on",            Move_Left,  1,  1,   0.17,   true},
      {"left after right",               Move_Left,  1,  2,   0,      true},
      {"right after left",               Move_Right, 2,  1,   0,      true},
      {"right held, too soon",           Move_Right, 2,  2,   0.16,   false},
      {"up held, too soon",              Move_Up,    3,  3,   0.16,   false},
      {"up after down",                  Move_Up,    3,  4,   0,      true},
      {"down held, 1/6 s on",            Move_Down,  4,  4,   0.17,   true},
      {"down after the program starts",  Move_Down,  4,  0,   0,      true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    New_Player_Game();
    // Space all round, so any move that acts leaves (5, 5).
    Fill_Level(TILE_SPACE);
    Set_Board({"P"}, 5, 5);
    lmd_S = c.last_direction;
    // An old stamp. Acting moves it to the fresh game's clock of 10; waiting keeps 3.
    timerk_D = 3;
    timerxk_D = c.elapsed_k;

    c.move();

    EXPECT_EQ(typ_x_S != 5 || typ_y_S != 5, c.acts);
    EXPECT_DOUBLE_EQ(timerk_D, c.acts ? 10 : 3);
    // The direction is recorded whether or not the step happens.
    EXPECT_EQ(lmd_S, c.direction);
    if (!c.acts) {
      // A waiting player still has its walk frame drawn and claims nothing.
      EXPECT_TRUE(Is_Player_Walking(b_SA(5, 5))) << "the frame shows even while waiting";
      EXPECT_EQ(c_SA(5, 5), 0);
    }
  }
}

// Passes of the loop reduced to what a move sees: the elapsed times of the
// pass, the move, the commit.
TEST(PlayerMoves, HeldLeftPushesABoulderEverySixthOfASecondWhileSpaceFollows) {
  New_Player_Game();
  // Steel in column 0, wall in column 1, space in columns 2 and 3, the boulder in column 4, the
  // player in column 5.
  Set_Board({"#w  oP"}, 0, 5);
  struct Seen {
    double at;
    int player_x;
  };
  std::vector<Seen> changes;
  int last_x = typ_x_S;
  // Forty passes 0.05 s apart cover two seconds. Update_Ticks supplies the elapsed times Move_Left
  // tests, and Commit_Board makes each result the next pass's current board.
  for (int pass = 0; pass < 40; ++pass) {
    Update_Ticks();
    Move_Left();
    Commit_Board();
    // Logs the time since the fresh game's clock of 10 and the new column.
    if (typ_x_S != last_x) changes.push_back({MyGetTime() - 10, typ_x_S});
    last_x = typ_x_S;
    Advance_Clock(0.05);
  }
  // The first push happens at once: the player goes to column 4 and the boulder to column 3. The
  // next comes at 0.2 s, the first multiple of 0.05 s not below 1/6 s: the player goes to column 3
  // and the boulder to column 2. After that the wall at column 1 holds the boulder, so there are
  // exactly two changes.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_DOUBLE_EQ(changes[0].at, 0);
  EXPECT_EQ(changes[0].player_x, 4);
  EXPECT_NEAR(changes[1].at, 0.2, 1e-9) << "the first pass at least 1/6 s after the push";
  EXPECT_EQ(changes[1].player_x, 3);
  EXPECT_EQ(Rows(a_SA, 0, 5, 6, 1)[0], "#wo<  ") << "the wall stops the boulder";
}

TEST(PlayerMoves, TheLevelsEdgesBlockAndNothingOutsideIsTouched) {
  struct Case {
    const char* what;
    void (*move)();
    int x, y;
    bool boulder;  // a boulder in T, so the far cell is looked at
  };
  // Interior columns run 1 to 38 and rows 1 to 20. In the boulder cases the player stands one cell
  // further in, so the boulder's far cell is the steel frame.
  const Case cases[] = {
      {"right from column 38", Move_Right, 38, 10, false},
      {"left from column 1", Move_Left, 1, 10, false},
      {"up from row 1", Move_Up, 20, 1, false},
      {"down from row 20", Move_Down, 20, 20, false},
      {"right at a boulder in column 38", Move_Right, 37, 10, true},
      {"left at a boulder in column 1", Move_Left, 2, 10, true},
      {"up at a boulder in row 1", Move_Up, 20, 2, true},
      {"down at a boulder in row 20", Move_Down, 20, 19, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    New_Player_Game();
    Fill_Level(TILE_SPACE);
    Set_Board({"P"}, c.x, c.y);
    if (c.boulder) {
      // Comparing function pointers yields 0 or 1, so tx and ty step one cell toward the move's
      // side and no other direction.
      const int tx = c.x + (c.move == Move_Right) - (c.move == Move_Left);
      const int ty = c.y + (c.move == Move_Down) - (c.move == Move_Up);
      a_SA(tx, ty) = b_SA(tx, ty) = TILE_BOULDER;
    }
    c.move();
    EXPECT_EQ(typ_x_S, c.x);
    EXPECT_EQ(typ_y_S, c.y);
    // A move at the edge raises no alert.
    EXPECT_EQ(SysHeadlessAlertCount(), 0);
    // Scans the steel frame (columns 0 and 39, rows 0 and 21) and the one column and row beyond it
    // (40 and 22), skipping the interior. The frame must still be steel and the cells beyond it
    // zero, with no claims anywhere in either.
    for (int x = 0; x <= 40; ++x) {
      for (int y = 0; y <= 22; ++y) {
        const bool outside = x == 40 || y == 22;
        const bool frame = !outside && (x == 0 || x == 39 || y == 0 || y == 21);
        if (!frame && !outside) continue;
        EXPECT_EQ(b_SA(x, y), frame ? TILE_STEEL : 0) << x << "," << y;
        EXPECT_EQ(c_SA(x, y), 0) << x << "," << y;
      }
    }
  }
}

}  // namespace
