// replay_file_test.cpp -- the replay's text: written and read back the same,
// runs joined, both games' input names, and the faults a reader must name.
#include <gtest/gtest.h>

#include <string>

#include "tools/replay/replay.h"

namespace replay {
namespace {

// Sample fills every field of a replay: two comment lines, one of them empty, a setup, a
// lives-lost count, two also setups and four input runs.
Replay Sample() {
  Replay r;
  r.comments = {"a sample", ""};
  r.setup.game = GameKind::kBrightvein;
  r.setup.level = 7;
  r.setup.seed = 42;
  r.setup.clock = {3600000000, 5000, 1, 33334};
  r.lives_lost = 1;
  // Each also setup differs from the main setup in one field only. The text below shows it as a
  // line naming just that field, such as "also seed 43".
  replay::Setup other_seed = r.setup;
  other_seed.seed = 43;
  replay::Setup other_step = r.setup;
  other_step.clock.pass_us = 5100;
  r.also = {other_seed, other_step};
  // These runs hold 412 + 9 + 1 + 2 = 424 passes, the count checked after the replay is read back.
  r.input = {{412, kNoInput},
             {9, kKeyBitUp},
             {1, static_cast<Input>(kKeyBitControl | kKeyBitLeft)},
             {2, kKeyBitRestart}};
  return r;
}

TEST(ReplayFileTest, WrittenAndReadBackTheSame) {
  const Replay r = Sample();
  const std::string text = Format_Replay(r);
  EXPECT_NE(text.find("also seed 43\n"), std::string::npos);
  EXPECT_NE(text.find("also pass 5100\n"), std::string::npos);
  // A key with a modifier is written as the modifier and the key joined by "+".
  EXPECT_NE(text.find("1 ctrl+left\n"), std::string::npos);
  Replay back;
  std::string error;
  // This is an ASSERT so the test stops if parsing fails; the comparisons below would otherwise
  // read a half-filled replay.
  ASSERT_TRUE(Parse_Replay(text, back, error)) << error;
  EXPECT_EQ(back.comments, r.comments);
  EXPECT_EQ(back.setup, r.setup);
  EXPECT_EQ(back.lives_lost, r.lives_lost);
  // The size is checked first because also[0] and also[1] are indexed next.
  ASSERT_EQ(back.also.size(), 2u);
  EXPECT_EQ(back.also[0], r.also[0]);
  EXPECT_EQ(back.also[1], r.also[1]);
  EXPECT_EQ(back.input, r.input);
  EXPECT_EQ(Pass_Count(back.input), 424u);
}

TEST(ReplayFileTest, LinesOfTheSameInputAreOneRun) {
  Replay r;
  std::string error;
  // The text has no clock line, so the clock must come out as the game's default. "3 s" and "2 s"
  // join into one run of 5. "right" reads as 29 in this game, and "#7" gives the code 7 directly.
  ASSERT_TRUE(
      Parse_Replay("game rubblerun\nlevel 3\ninput\n3 s\n2 s\n1 -\n4 right\n1 #7\nend\n", r, error))
      << error;
  EXPECT_EQ(r.setup.game, GameKind::kRubblerun);
  EXPECT_EQ(r.setup.clock, Default_Clock(GameKind::kRubblerun));
  EXPECT_EQ(r.input, (std::vector<InputRun>{{5, 's'}, {1, kNoInput}, {4, 29}, {1, 7}}));
  std::vector<InputRun> built;
  // A count of 2, then the default single pass, make one run of 3. A count of 0 adds no run at
  // all.
  Append_Pass(built, 's', 2);
  Append_Pass(built, 's');
  Append_Pass(built, kNoInput, 0);
  EXPECT_EQ(built, (std::vector<InputRun>{{3, 's'}}));
}

// A run holds up to the largest count: a read takes runs that reach it, and
// one made pass by pass goes on in a new run rather than start again at 0.
TEST(ReplayFileTest, ARunHoldsUpToTheLargestCount) {
  Replay r;
  std::string error;
  // 4294967290 + 5 reaches kMaxRun exactly, so those two lines join. "1 -" ends that run, and the
  // last line is a full run on its own.
  ASSERT_TRUE(Parse_Replay("game brightvein\ninput\n4294967290 up\n5 up\n1 -\n4294967295 up\nend\n",
                           r, error))
      << error;
  EXPECT_EQ(r.input,
            (std::vector<InputRun>{{kMaxRun, kKeyBitUp}, {1, kNoInput}, {kMaxRun, kKeyBitUp}}));

  std::vector<InputRun> built;
  // kMaxRun - 1 plus one pass fills the first run, and the next 3 open a second run. Adding
  // kMaxRun then tops the second run up to kMaxRun with kMaxRun - 3 passes, and the 3 left over
  // start a third run.
  Append_Pass(built, 's', kMaxRun - 1);
  Append_Pass(built, 's');
  Append_Pass(built, 's', 3);
  Append_Pass(built, 's', kMaxRun);
  EXPECT_EQ(built, (std::vector<InputRun>{{kMaxRun, 's'}, {kMaxRun, 's'}, {3, 's'}}));
  // The widening to uint64_t keeps 2 * kMaxRun + 3 from wrapping round in 32 bits.
  EXPECT_EQ(Pass_Count(built), 2 * uint64_t{kMaxRun} + 3);
}

TEST(ReplayFileTest, InputNamesOfBothGames) {
  struct Case {
    GameKind game;
    const char* name;
    Input input;
  };
  const Case cases[] = {
      {GameKind::kBrightvein, "-", kNoInput},
      {GameKind::kBrightvein, "up", kKeyBitUp},
      {GameKind::kBrightvein, "ctrl+down", static_cast<Input>(kKeyBitControl | kKeyBitDown)},
      {GameKind::kBrightvein, "shift+p", static_cast<Input>(kKeyBitShift | kKeyBitPause)},
      {GameKind::kBrightvein, "next", kKeyBitNextLevel},
      {GameKind::kBrightvein, "esc", kKeyBitEsc},
      {GameKind::kRubblerun, "-", kNoInput},
      {GameKind::kRubblerun, "left", 28},
      {GameKind::kRubblerun, "down", 31},
      {GameKind::kRubblerun, "y", 'y'},
      {GameKind::kRubblerun, "A", 'A'},
      {GameKind::kRubblerun, "space", ' '},
      {GameKind::kRubblerun, "#1", 1},
  };
  for (const Case& c : cases) {
    Input got = 0xFFFF;
    EXPECT_TRUE(Parse_Input(c.game, c.name, got)) << c.name;
    EXPECT_EQ(got, c.input) << c.name;
    // Input_Name must give back the same text, so each name listed is the form a replay is written
    // with.
    EXPECT_EQ(Input_Name(c.game, c.input), c.name);
  }
  Input ignored = 0;
  // Brightvein refuses an empty name, a misspelling, a modifier with no key, a bare "+" and a
  // letter it has no name for.
  for (const char* bad : {"", "upp", "ctrl+", "+", "z"})
    EXPECT_FALSE(Parse_Input(GameKind::kBrightvein, bad, ignored)) << bad;
  // Rubblerun reads "#1" but refuses "#0", "#256" and a "#" with no number after it.
  for (const char* bad : {"", "ab", "#0", "#256", "#x"})
    EXPECT_FALSE(Parse_Input(GameKind::kRubblerun, bad, ignored)) << bad;
}

TEST(ReplayFileTest, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"level 1\n", "line 1: the replay starts with \"game\""},
      {"game tetris\n", "line 1: \"game\" takes brightvein or rubblerun"},
      {"game brightvein\nlevel x\n", "line 2: bad \"level\""},
      {"game brightvein\nlevel 0\n", "line 2: bad \"level\""},
      {"game brightvein\nlevel 14\n", "line 2: bad \"level\""},
      {"game rubblerun\nlevel 11\n", "line 2: bad \"level\""},
      {"game brightvein\nclock pass\n", "line 2: bad \"clock\""},
      {"game brightvein\nclock tick 5\n", "line 2: bad \"clock\""},
      {"game brightvein\nlives-lost -1\n", "line 2: bad \"lives-lost\""},
      {"game brightvein\nspeed 3\n", "line 2: unknown line \"speed\""},
      {"game brightvein\ninput\n0 up\nend\n",
       "line 3: an input line is a number of passes and an input"},
      {"game brightvein\ninput\n4294967296 up\nend\n",
       "line 3: an input line is a number of passes and an input"},
      {"game brightvein\ninput\n4294967295 right\n4294967295 right\nend\n",
       "line 4: the passes of \"right\" in a row add up to more than 4294967295"},
      {"game rubblerun\ninput\n4294967290 -\n\n# five more\n5 -\n1 -\nend\n",
       "line 7: the passes of \"-\" in a row add up to more than 4294967295"},
      {"game brightvein\ninput\n5 sideways\nend\n", "line 3: unknown input \"sideways\""},
      {"game brightvein\ninput\n5 up\n", "line 3: no \"end\" line"},
      {"game brightvein\ninput\nend\n5 up\n", "line 4: text after \"end\""},
      {"game brightvein\nlevel 2\n", "line 2: no \"input\" line"},
      {"# only a comment\n", "line 1: no \"game\" line"},
      {"game brightvein\nalso colour 3\ninput\nend\n", "line 2: bad \"also\" line"},
      {"game brightvein\nalso seed 2\n\nalso seed\ninput\nend\n", "line 4: bad \"also\" line"},
  };
  for (const Case& c : cases) {
    Replay r;
    std::string error;
    EXPECT_FALSE(Parse_Replay(c.text, r, error)) << c.text;
    // The whole message, including its line number, must match the case.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(ReplayFileTest, CarriageReturnsAndBlankLinesAreFine) {
  Replay r;
  std::string error;
  // "\r\n" line endings and an empty line between "game" and "level" must parse as if the text
  // used plain "\n".
  ASSERT_TRUE(
      Parse_Replay("game brightvein\r\n\r\nlevel 4\r\ninput\r\n2 left\r\nend\r\n", r, error))
      << error;
  EXPECT_EQ(r.setup.level, 4);
  EXPECT_EQ(r.input, (std::vector<InputRun>{{2, kKeyBitLeft}}));
}

}  // namespace
}  // namespace replay
