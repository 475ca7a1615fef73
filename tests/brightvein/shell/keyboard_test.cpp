// keyboard_test.cpp -- the keys during play: the action table's order and
// bounds, the freeze, the pause, restart, level keys, Esc and F.
#include <initializer_list>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

// Each test starts from a freshly begun game with the player at cell 10, 10, inside every bound
// the action table checks, and with Meise_S at 100, the value the tests use for a player whose
// keys act.
class KeyboardTest : public BrightveinTest {
 protected:
  // The base set-up runs first, so the game starts on a freshly reset platform; the player fields
  // are set after Start_Test_Game, so they replace whatever the game start put there.
  void SetUp() override {
    BrightveinTest::SetUp();
    Start_Test_Game();
    Meise_S = 100;
    typ_x_S = 10;
    typ_y_S = 10;
  }
  // Only presses keys, never releases them, so keys held by an earlier call stay down until
  // SysHeadlessReleaseAllKeys.
  static void Hold(std::initializer_list<int> keys) {
    for (int key : keys) SysHeadlessSetKey(key, true);
  }
};

// Turns an action pointer into a name so a failing comparison prints readable names instead of
// addresses; nullptr reads "nothing" and any proc not in the list reads "?".
const char* Name_Of(RuleProc action) {
  struct Named {
    RuleProc proc;
    const char* name;
  };
  const Named names[] = {
      {nullptr, "nothing"},       {Dig_Left, "Dig_Left"}, {Dig_Right, "Dig_Right"},
      {Dig_Up, "Dig_Up"},         {Dig_Down, "Dig_Down"}, {Move_Left, "Move_Left"},
      {Move_Right, "Move_Right"}, {Move_Up, "Move_Up"},   {Move_Down, "Move_Down"},
  };
  for (const Named& n : names) {
    if (n.proc == action) return n.name;
  }
  return "?";
}

TEST_F(KeyboardTest, ActionTableOrderAndBounds) {
  struct Case {
    std::vector<int> keys;
    int x, y;
    RuleProc expected;
  };
  // Each row is the held keys, the player's cell and the action Key_Action must pick; for example
  // Left at x 2 still moves, while at x 1 the left rows fail and nothing is picked.
  const Case cases[] = {
      {{}, 10, 10, nullptr},
      {{kKeyLeftControl}, 10, 10, nullptr},
      {{kKeyLeft}, 10, 10, Move_Left},
      {{kKeyRight}, 10, 10, Move_Right},
      {{kKeyUp}, 10, 10, Move_Up},
      {{kKeyDown}, 10, 10, Move_Down},
      {{kKeyLeft, kKeyLeftControl}, 10, 10, Dig_Left},
      {{kKeyRight, kKeyLeftControl}, 10, 10, Dig_Right},
      {{kKeyUp, kKeyLeftControl}, 10, 10, Dig_Up},
      {{kKeyDown, kKeyLeftControl}, 10, 10, Dig_Down},
      // Right Control is not left Control: a plain move.
      {{kKeyLeft, kKeyRightControl}, 10, 10, Move_Left},
      // Two arrows: the first row wins, digs before moves.
      {{kKeyLeft, kKeyRight}, 10, 10, Move_Left},
      {{kKeyUp, kKeyDown}, 10, 10, Move_Up},
      {{kKeyRight, kKeyDown}, 10, 10, Move_Right},
      {{kKeyDown, kKeyRight, kKeyLeftControl}, 10, 10, Dig_Right},
      // The bounds: left and up stop at 1, down at 20, right only at 39.
      {{kKeyLeft}, 2, 10, Move_Left},
      {{kKeyLeft}, 1, 10, nullptr},
      {{kKeyLeft, kKeyLeftControl}, 1, 10, nullptr},
      {{kKeyUp}, 10, 1, nullptr},
      {{kKeyUp, kKeyLeftControl}, 10, 1, nullptr},
      {{kKeyDown}, 10, 19, Move_Down},
      {{kKeyDown}, 10, 20, nullptr},
      {{kKeyDown, kKeyLeftControl}, 10, 20, nullptr},
      {{kKeyRight}, 38, 10, Move_Right},
      {{kKeyRight, kKeyLeftControl}, 38, 10, Dig_Right},
      {{kKeyRight}, 39, 10, nullptr},
      {{kKeyRight, kKeyLeftControl}, 39, 10, nullptr},
      // A row whose bound fails lets the other arrows' rows try.
      {{kKeyLeft, kKeyUp, kKeyLeftControl}, 1, 10, Dig_Up},
      {{kKeyLeft, kKeyUp}, 1, 10, Move_Up},
      {{kKeyUp, kKeyDown, kKeyLeftControl}, 10, 1, Dig_Down},
      {{kKeyRight, kKeyDown}, 39, 20, nullptr},
  };
  for (const Case& c : cases) {
    // Keys from the previous case are released first, so each case sees only its own keys.
    SysHeadlessReleaseAllKeys();
    for (int key : c.keys) SysHeadlessSetKey(key, true);
    typ_x_S = static_cast<int16_t>(c.x);
    typ_y_S = static_cast<int16_t>(c.y);
    // The key codes are spelled out only for the failure message.
    std::string keys;
    for (int key : c.keys) keys += std::to_string(key) + " ";
    // Names are compared rather than pointers so a mismatch shows which action was picked.
    EXPECT_STREQ(Name_Of(Key_Action()), Name_Of(c.expected))
        << "keys " << keys << "at (" << c.x << ", " << c.y << ")";
  }
}

// A held key reads -1, a key not held reads 0, and left Shift is told apart from right Shift.
TEST_F(KeyboardTest, IkdReadsTheKeyMap) {
  Hold({kKeyP, kKeyLeftShift});
  EXPECT_EQ(IKD(kKeyP), -1);
  EXPECT_EQ(IKD(kKeyLeftShift), -1);
  EXPECT_EQ(IKD(kKeyRightShift), 0);
  EXPECT_EQ(IKD(kKeyUp), 0);
  // Codes outside the key map, here -1, 128 and 32767, read 0.
  for (int outside : {-1, 128, 32767}) EXPECT_EQ(IKD(outside), 0) << outside;
}

TEST_F(KeyboardTest, WithoutAnActivePlayerNoKeyActsAndTheDiamondMarkGoes) {
  // Every value below 100 counts as no active player: with every command key held, only catd_S is
  // cleared.
  for (int meise : {0, 1, 30, 99}) {
    SCOPED_TRACE(meise);
    Meise_S = static_cast<int16_t>(meise);
    catd_S = 1;
    level_S = 3;
    Hold({kKeyEsc, kKeyR, kKeyRightBracket, kKeyF, kKeyP, kKeyLeftShift});
    // 7 is a marker: F would set the display rate to 60, as the level-key cases check.
    waitz_D = 7;
    // Taken before the call to prove no key caused a sleep.
    const double clock = MyGetTime();

    Keytest();

    EXPECT_EQ(catd_S, 0);
    EXPECT_EQ(Meise_S, meise);
    EXPECT_TRUE(b_str.empty());
    EXPECT_EQ(level_S, 3);
    EXPECT_EQ(abort_S, 0);
    EXPECT_EQ(waitz_D, 7);
    EXPECT_EQ(pause_mode_S, 0);
    EXPECT_EQ(MyGetTime(), clock);  // no sleep either
  }
}

TEST_F(KeyboardTest, ShiftWithPTogglesTheFreezeAfterEverySleep) {
  // Esc is held as well, to show the toggle returns before any command is read.
  Hold({kKeyP, kKeyLeftShift, kKeyEsc});
  // Starting from 0, each call flips pause_mode_S and sleeps 0.1 s: 1, 0, 1.
  for (int expected : {1, 0, 1}) {
    const double before = MyGetTime();
    Keytest();
    EXPECT_EQ(pause_mode_S, expected);
    EXPECT_NEAR(MyGetTime() - before, 0.1, 1e-6);
    EXPECT_TRUE(b_str.empty()) << "the toggle returns at once";
  }
}

TEST_F(KeyboardTest, WhileFrozenNoCommandActsButTheFreezeAndPauseKeys) {
  pause_mode_S = 1;
  // A boulder only in the kept layer: a restart would copy it into a_SA, so a_SA reading 0 proves
  // no restart.
  d_SA(5, 5) = TILE_BOULDER;
  Hold({kKeyEsc, kKeyR, kKeyRightBracket, kKeyJ, kKeyF, kKeyLeft});
  waitz_D = 7;

  Keytest();

  EXPECT_EQ(pause_mode_S, 1);
  EXPECT_EQ(Meise_S, 100);
  EXPECT_EQ(a_SA(5, 5), 0) << "no restart";
  EXPECT_EQ(level_S, 1);
  EXPECT_EQ(joker_S, 0);
  EXPECT_TRUE(b_str.empty());
  EXPECT_EQ(waitz_D, 7);
}

// The pause's typed characters arrive one per pump, so the clock tells how
// many pumps it waited: each lasts 2 ticks.
TEST_F(KeyboardTest, PauseSleepsASecondThenWaitsForASpaceAndGoesOn) {
  // P without Shift starts the pause; the typed text has two letters and a control character
  // before the first space, so four pumps of 2/60 s follow the one-second sleep.
  Hold({kKeyP, kKeyEsc});
  SysHeadlessType("ab\x1f  ");
  const double before = MyGetTime();

  Keytest();

  // a_str ends holding the space that ended the wait.
  EXPECT_EQ(a_str, SysText(" "));
  EXPECT_NEAR(MyGetTime() - before, 1.0 + 4 * 2 / 60.0, 1e-3) << "up to the first space";
  EXPECT_NEAR(timeee_D, MyGetTime(), 1e-3) << "the display rate settles afresh";
  EXPECT_EQ(b_str, SysText("abbruch")) << "after the pause the call goes on";
  EXPECT_EQ(pause_mode_S, 0);
}

TEST_F(KeyboardTest, PauseAlsoRunsWhileFrozenAndTheFreezeHoldsAfterIt) {
  pause_mode_S = 1;
  // With the freeze on and right Shift held, P still runs the pause, which ends after a single
  // pump on the one typed space; Esc stays unanswered because the freeze stops the commands.
  Hold({kKeyP, kKeyRightShift, kKeyEsc});  // right Shift does not toggle
  SysHeadlessType(" ");
  const double before = MyGetTime();

  Keytest();

  EXPECT_NEAR(MyGetTime() - before, 1.0 + 2 / 60.0, 1e-3);
  EXPECT_EQ(pause_mode_S, 1);
  EXPECT_TRUE(b_str.empty());
}

TEST_F(KeyboardTest, AMoveOrDigEndsTheCallBeforeTheCommands) {
  d_SA(5, 5) = TILE_BOULDER;
  // Left is a legal move from 10, 10, so R, Esc and ] are all held but never reached.
  Hold({kKeyLeft, kKeyR, kKeyEsc, kKeyRightBracket});

  Keytest();

  EXPECT_EQ(Meise_S, 100);
  EXPECT_EQ(a_SA(5, 5), 0) << "no restart";
  EXPECT_EQ(level_S, 1);
  EXPECT_TRUE(b_str.empty());
}

TEST_F(KeyboardTest, RestartKeepsTheLivesAndTakesThePlayerAway) {
  Fill_Level(TILE_DIRT);
  // The kept layer is made equal to the board, and then one cell differs, so the restart's copy
  // shows at 5, 5.
  for (int x = 0; x <= 39; ++x) {
    for (int y = 0; y <= 21; ++y) d_SA(x, y) = a_SA(x, y);
  }
  d_SA(5, 5) = TILE_BOULDER;
  Daimonds_S = 4;
  Hold({kKeyR});

  Keytest();

  EXPECT_EQ(Meise_S, 0);
  EXPECT_EQ(Daimonds_S, 0);
  EXPECT_EQ(lives_S, 1000);
  // The restart copies the kept level into both the current and the next board.
  EXPECT_EQ(a_SA(5, 5), TILE_BOULDER);
  EXPECT_EQ(b_SA(5, 5), TILE_BOULDER);
  // A restart is no level change: abort_S stays 0.
  EXPECT_EQ(abort_S, 0);
}

TEST_F(KeyboardTest, LevelKeysEscAndF) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int16_t level, joker;
    // want_abort of 1 marks a level change, which the loop below also expects to take the player
    // away, clear the diamonds, stamp timeff_D and reset the rate to 60.
    int16_t want_level, want_joker, want_abort;
    bool want_esc;
    bool want_rate_reset;
  };
  // On level 13 "next" does nothing, while "previous" and Esc still act; the joker moves on one
  // level and counts up to 3, after which it acts no more; "next" beats the joker and "previous",
  // and any level key beats Esc.
  const Case cases[] = {
      {"next", {kKeyRightBracket}, 5, 0, 6, 0, 1, false, true},
      {"next to the last level", {kKeyRightBracket}, 12, 0, 13, 0, 1, false, true},
      {"next on the last level", {kKeyRightBracket}, 13, 0, 13, 0, 0, false, false},
      {"next on the last level: previous acts",
       {kKeyRightBracket, kKeySlash},
       13,
       0,
       12,
       0,
       1,
       false,
       true},
      {"joker on the last level uses none: Esc acts",
       {kKeyJ, kKeyEsc},
       13,
       1,
       13,
       1,
       0,
       true,
       false},
      {"next from the level file", {kKeyRightBracket}, 0, 0, 1, 0, 1, false, true},
      {"previous", {kKeySlash}, 5, 0, 4, 0, 1, false, true},
      {"previous at 1: Esc acts", {kKeySlash, kKeyEsc}, 1, 0, 1, 0, 0, true, false},
      {"previous at 0", {kKeySlash}, 0, 0, 0, 0, 0, false, false},
      {"joker", {kKeyJ}, 5, 2, 6, 3, 1, false, true},
      {"joker used up: Esc acts", {kKeyJ, kKeyEsc}, 5, 3, 5, 3, 0, true, false},
      {"next before joker", {kKeyJ, kKeyRightBracket}, 5, 0, 6, 0, 1, false, true},
      {"next before previous", {kKeySlash, kKeyRightBracket}, 5, 0, 6, 0, 1, false, true},
      {"a level key before Esc", {kKeyEsc, kKeyRightBracket}, 5, 0, 6, 0, 1, false, true},
      {"Esc", {kKeyEsc}, 5, 0, 5, 0, 0, true, false},
      {"F", {kKeyF}, 5, 0, 5, 0, 0, false, true},
      {"Esc and F", {kKeyEsc, kKeyF}, 5, 0, 5, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SysHeadlessReleaseAllKeys();
    for (int key : c.keys) SysHeadlessSetKey(key, true);
    // Each case starts from the same player, diamonds and markers, so the expectations below see
    // only this call's changes.
    Meise_S = 100;
    Daimonds_S = 3;
    level_S = c.level;
    joker_S = c.joker;
    abort_S = 0;
    b_str = "";
    waitz_D = 7;
    timeff_D = 0;

    Keytest();

    EXPECT_EQ(level_S, c.want_level);
    EXPECT_EQ(joker_S, c.want_joker);
    EXPECT_EQ(abort_S, c.want_abort);
    EXPECT_EQ(b_str == "abbruch", c.want_esc);
    EXPECT_EQ(waitz_D, c.want_rate_reset ? 60 : 7);
    // Only the cases that changed level set abort_S, so the same flag decides the player and
    // diamond expectations.
    const bool level_key = c.want_abort == 1;
    EXPECT_EQ(Meise_S, level_key ? 0 : 100);
    EXPECT_EQ(Daimonds_S, level_key ? 0 : 3);
    if (level_key) {
      // A level change stamps timeff_D with the current clock; otherwise it keeps the 0 set above.
      EXPECT_NEAR(timeff_D, MyGetTime(), 1e-6);
    } else {
      EXPECT_EQ(timeff_D, 0);
    }
  }
}

TEST_F(KeyboardTest, RestartAndALevelKeyTogetherBothAct) {
  d_SA(5, 5) = TILE_BOULDER;
  level_S = 4;
  Hold({kKeyR, kKeyRightBracket});

  Keytest();

  // The kept boulder reached a_SA, and the level still moved from 4 to 5, so both keys acted in
  // one call.
  EXPECT_EQ(a_SA(5, 5), TILE_BOULDER) << "restarted";
  EXPECT_EQ(level_S, 5);
  EXPECT_EQ(abort_S, 1);
  EXPECT_EQ(Meise_S, 0);
}

}  // namespace
