// menu_test.cpp -- the title screen and the menu: the cursor, the order of
// its tests, the editor item only before the first game, the quit request.
#include <string>
#include <utility>

#include "tests/brightvein/fixture.h"
#include "tests/brightvein/shell/solid_pictures.h"

namespace {

struct Stuck {};

// Types the script's characters, one per pump of the title and the menu.
// A game shows itself by setting 1000 lives: it is counted and left at once
// with Esc. A runaway script stops the test instead of hanging it.
struct MenuScript {
  explicit MenuScript(std::string keys) : typed(std::move(keys)) {}
  std::string typed;
  size_t next = 0;
  int pumps = 0;
  int games = 0;
  std::string wahl_at_games;
};

void Drive_Menu(void* user) {
  auto* script = static_cast<MenuScript*>(user);
  if (++script->pumps > 1000) throw Stuck{};
  if (lives_S == 1000) {
    ++script->games;
    script->wahl_at_games += static_cast<char>('0' + wahl_S);
    lives_S = 7;
    b_str = "abbruch";
    return;
  }
  if (script->next < script->typed.size()) {
    const char one[2] = {script->typed[script->next++], '\0'};
    SysHeadlessType(one);
  }
}

class MenuTest : public BrightveinTest {
 protected:
  // Runs the menu with the script until Esc leaves it.
  void Run_Menu_With(MenuScript& script) {
    SysHeadlessSetMouse(100, 100, true);  // so a game pumps, and the hook sees it
    SysHeadlessSetHook(Drive_Menu, &script);
    try {
      Run_Menu();
    } catch (const Stuck&) {
      ADD_FAILURE() << "the menu never returned";
    }
    SysHeadlessSetHook(nullptr, nullptr);
  }
};

TEST_F(MenuTest, ArrowsMoveTheCursorOneItemWithoutWrapping) {
  struct Case {
    const char* typed;  // all followed by Esc
    int16_t wahl;
  };
  const Case cases[] = {
      {"", 0},
      {"\x1f", 1},
      {"\x1f\x1f", 2},
      {"\x1f\x1f\x1f", 2},
      {"\x1e", 0},
      {"\x1f\x1f\x1e", 1},
      {"\x1f\x1f\x1e\x1e\x1e", 0},
      {"\x1f"
       "ax\x1c\x1d\t",
       1},  // other characters do nothing
      {"\x1f"
       "\x10\x7f\x01\x04\x05\x0b\x0c"
       "5*",
       1},              // nor do the function, editing and keypad keys
      {"\x1f\x1a", 1},  // nor a character beyond ASCII (ö, ф)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
    MenuScript script{std::string(c.typed) + "\x1b"};
    Run_Menu_With(script);
    EXPECT_EQ(wahl_S, c.wahl);
    EXPECT_EQ(script.games, 0);
  }
}

TEST_F(MenuTest, OnlyTheLastKeyOfAPumpCounts) {
  struct Case {
    const char* same_pump;
    int16_t wahl;
  };
  const Case cases[] = {
      {"\x1f\x1f", 1},
      {"\x1f\x10", 0},  // an arrow, then F5: nothing moves
      {"\x1f\x7f", 0},  // then forward Delete
      {"\x10\x1f", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.same_pump)));
    SysHeadlessTypeInSamePump(c.same_pump);
    MenuScript script{"\x1b"};
    Run_Menu_With(script);
    EXPECT_EQ(wahl_S, c.wahl);
  }
}

TEST_F(MenuTest, ReturnStartsTheBuiltInLevelsOrTheLevelFile) {
  for (const char* typed : {"\x1f\r", "\x1f\x1f\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(typed)));
    Reset_Brightvein();
    MenuScript script{std::string(typed) + "\x1b"};
    Run_Menu_With(script);
    EXPECT_EQ(script.games, 1);
    EXPECT_EQ(menue_S, 2);
    EXPECT_EQ(wahl_S, 0) << "back from the game on the first item";
  }
}

TEST_F(MenuTest, AfterAGameTheEditorItemDoesNothingAndNewGamesStart) {
  // Game, Return on the editor item, two more games, each from the first item.
  MenuScript script{"\x1f\r\r\x1f\r\x1f\x1f\r\x1b"};
  Run_Menu_With(script);
  EXPECT_EQ(script.games, 3);
  EXPECT_EQ(script.wahl_at_games, "112");
  EXPECT_EQ(menue_S, 2);
}

// Once the editor runs, the system asks the program to quit.
void Quit_From_The_Editor(void* user) {
  Drive_Menu(user);
  if (menue_S == 1) SysHeadlessRequestQuit();
}

TEST_F(MenuTest, ReturnOnTheEditorItemBeforeAnyGameOpensTheEditorForGood) {
  MenuScript script{"\r\x1b"};
  SysHeadlessSetHook(Quit_From_The_Editor, &script);
  try {
    Run_Menu();
    ADD_FAILURE() << "the menu returned";
  } catch (const SysProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  } catch (const Stuck&) {
    ADD_FAILURE() << "the editor never ended";
  }
  SysHeadlessSetHook(nullptr, nullptr);
  EXPECT_EQ(script.games, 0);
  EXPECT_EQ(menue_S, 1);
  EXPECT_STREQ(SysHeadlessWindowTitle(), "Level Editor");
  EXPECT_EQ(SysHeadlessWindowWidth(), 1280);
  EXPECT_EQ(SysHeadlessWindowHeight(), 704);
}

TEST_F(MenuTest, TheQuitRequestEndsTheMenuAfterItsPass) {
  SysHeadlessRequestQuit();
  MenuScript script{"\x1f"};
  SysHeadlessSetHook(Drive_Menu, &script);
  try {
    Run_Menu();
    ADD_FAILURE() << "the menu returned";
  } catch (const SysProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  SysHeadlessSetHook(nullptr, nullptr);
  EXPECT_EQ(script.pumps, 1);
  EXPECT_EQ(wahl_S, 1) << "the pass's key acted first";
}

TEST_F(MenuTest, TheTitleWaitsForAnyKeyAndKeepsItFromTheMenu) {
  // Pumps with nothing typed, then a down arrow: the title ends and the
  // arrow is gone; the menu that follows starts on the first item.
  MenuScript script{std::string("\0\0\0\x1f", 4)};
  SysHeadlessRequestQuit();  // not looked at while the title waits
  SysHeadlessSetHook(Drive_Menu, &script);
  Show_Title_Screen();
  EXPECT_EQ(script.pumps, 4);
  script.typed += "x";
  try {
    Run_Menu();
    ADD_FAILURE() << "the menu returned";
  } catch (const SysProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  SysHeadlessSetHook(nullptr, nullptr);
  EXPECT_EQ(script.pumps, 5) << "the quit request acts at the end of the first pass";
  EXPECT_EQ(wahl_S, 0);
}

TEST_F(MenuTest, AnyTypingKeyLeavesTheTitle) {
  // F5, forward Delete, Home, Page Down, keypad 7, a letter, and one beyond
  // ASCII (ö, ф).
  for (const char* key : {"\x10", "\x7f", "\x01", "\x0c", "7", "q", "\x1a"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(key)));
    MenuScript script{std::string("\0", 1) + key};
    SysHeadlessSetHook(Drive_Menu, &script);
    Show_Title_Screen();
    SysHeadlessSetHook(nullptr, nullptr);
    EXPECT_EQ(script.pumps, 2);
  }
}

// What the window shows at a pump: the picture at each of a few places.
struct ScreenScript {
  const char* typed;  // one character per pump before the look
  int pump = 0;
  int title = -1, menu_inside = -1, border = -1;
  int cursor[3] = {-1, -1, -1};
};
struct Looked {};

void Look_At_Pump(void* user) {
  auto* script = static_cast<ScreenScript*>(user);
  const char c = script->typed[script->pump++];
  if (c != '\0') {
    const char one[2] = {c, '\0'};
    SysHeadlessType(one);
    return;
  }
  script->title = Picture_At(32, 32);
  script->menu_inside = Picture_At(639, 383);
  script->border = Picture_At(31, 31) == -1 && SysHeadlessPixel(31, 31) == kWhite ? 0 : 1;
  for (int row = 0; row < 3; ++row) {
    // The cursor's corners, and just outside them.
    const int top = 154 + 36 * row;
    const bool inside =
        Picture_At(264, top) == TILE_STEEL && Picture_At(295, top + 31) == TILE_STEEL;
    const bool outside = Picture_At(263, top) != TILE_STEEL && Picture_At(296, top) != TILE_STEEL;
    script->cursor[row] = inside && outside ? 1 : 0;
  }
  throw Looked{};
}

TEST(MenuScreenTest, TitleThenMenuWithTheCursorOnItsRow) {
  Reset_With_Solid_Pictures();
  ScreenScript title{""};
  SysHeadlessSetHook(Look_At_Pump, &title);
  EXPECT_THROW(Show_Title_Screen(), Looked);
  EXPECT_EQ(title.title, PIC_TITLE);
  EXPECT_EQ(title.menu_inside, PIC_TITLE) << "608 x 352 from (32, 32)";
  EXPECT_EQ(title.border, 0) << "the window's edge stays white";

  struct Case {
    const char* typed;
    int row;
  };
  for (const Case& c :
       {Case{"", 0}, Case{"\x1f", 1}, Case{"\x1f\x1f", 2}, Case{"\x1f\x1f\x1e", 1}}) {
    SCOPED_TRACE(c.row);
    ScreenScript menu{c.typed};
    SysHeadlessSetHook(Look_At_Pump, &menu);
    EXPECT_THROW(Run_Menu(), Looked);
    EXPECT_EQ(menu.menu_inside, PIC_MENU);
    EXPECT_EQ(menu.border, 0) << "cleared to white";
    for (int row = 0; row < 3; ++row) EXPECT_EQ(menu.cursor[row], row == c.row ? 1 : 0) << row;
  }
  SysHeadlessSetHook(nullptr, nullptr);
}

}  // namespace
