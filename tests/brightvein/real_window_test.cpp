// real_window_test.cpp -- the real program, end to end, in an X server of its
// own (Xvfb): keys typed and held with xdotool, the window read back with xwd
// and checked by pixels against what the headless platform draws with the
// same code; and the signals that end it wherever it is. Skipped where no X
// server can start.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/brightvein/fixture.h"
#include "tests/shared/x_session.h"

namespace {

const std::string kProgram = BRIGHTVEIN_PROGRAM;

void Save(const Screen& s, const std::string& name) {
  Save_Screen(s, kProgram + "_screens", name);
}

// ---------------------------------------------------------------------------
// What the screens should show: the game's own procedures on the headless
// platform, stopped at a chosen pump with the window buffer taken.
// ---------------------------------------------------------------------------
struct Taken {};

struct Capture {
  int pump = 0;
  int at_pump;        // the pump at which the window is taken
  const char* typed;  // one character per pump before it
  Screen screen;
};

void Capture_At_Pump(void* user) {
  auto* c = static_cast<Capture*>(user);
  ++c->pump;
  if (c->pump == c->at_pump) {
    c->screen = Headless_Window();
    throw Taken{};
  }
  if (c->typed[c->pump - 1] != '\0') {
    const char one[2] = {c->typed[c->pump - 1], '\0'};
    SysHeadlessType(one);
  }
}

// The title as it waits for its key, or the menu with its cursor moved by
// the typed arrows.
Screen Expected(void (*step)(), const char* typed) {
  SysHeadlessOptions options;
  options.pictures = kProgram + "_pictures";
  Reset_Brightvein(options);
  Capture capture{0, static_cast<int>(std::strlen(typed)) + 1, typed, {}};
  SysHeadlessSetHook(Capture_At_Pump, &capture);
  try {
    step();
  } catch (const Taken&) {
  }
  SysHeadlessSetHook(nullptr, nullptr);
  SysHeadlessEnd();
  return capture.screen;
}

// A 32 x 32 cell picture as Pic draws it, black underlay included.
struct Cell {
  int16_t tile;
  Screen screen;
};

std::vector<Cell> Cell_Pictures(std::initializer_list<std::pair<int16_t, int16_t>> ranges) {
  SysHeadlessOptions options;
  options.pictures = kProgram + "_pictures";
  Reset_Brightvein(options);
  std::vector<Cell> cells;
  for (const auto& [first, last] : ranges) {
    for (int16_t tile = first; tile <= last; ++tile) {
      h1_D = h2_D = 320;
      x_S = y_S = 10;
      m_SA(10, 10) = 0;
      emz_D = 0;
      Clip(0, 0, 672, 416);
      SysColor(0);
      SysBox(0, 0, 672, 416, 1);
      Pic(tile, 10, 10);
      const Screen window = Headless_Window();
      Cell cell{tile, {}};
      cell.screen.w = cell.screen.h = 32;
      const int left = static_cast<int>(xmz_D), top = static_cast<int>(ymz_D);
      for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) cell.screen.px.push_back(window.At(left + x, top + y));
      }
      cells.push_back(cell);
    }
  }
  SysHeadlessEnd();
  return cells;
}

// The frame pieces of the level's group, alone in the window.
Screen Expected_Frame(int16_t level) {
  SysHeadlessOptions options;
  options.pictures = kProgram + "_pictures";
  Reset_Brightvein(options);
  level_S = level;
  Background();
  Screen s = Headless_Window();
  SysHeadlessEnd();
  return s;
}

// Where the camera settles for the player on board cell (x, y): Pic's
// position of that cell once the camera stands on it.
int Settled_Left(int x) {
  return static_cast<int>(93 + 32.0 * x / 2.7234);
}
int Settled_Top(int y) {
  return static_cast<int>(95 + 32.0 * y / 3.52);
}

struct Found {
  bool found = false;
  int left = 0, top = 0;
  int16_t tile = 0;
};

// Looks for any of the cells within reach pixels of (left, top).
Found Find_Cell(const Screen& s, const std::vector<Cell>& cells, int left, int top, int reach) {
  Found best;
  double best_likeness = 0.9;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      for (const Cell& cell : cells) {
        const double likeness = Cell_Likeness(s, cell.screen, left + dx, top + dy);
        if (likeness > best_likeness) {
          best_likeness = likeness;
          best = {true, left + dx, top + dy, cell.tile};
        }
      }
    }
  }
  return best;
}

// ---------------------------------------------------------------------------
// The program under test
// ---------------------------------------------------------------------------

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "timeout"}) {
      if (!On_Path(tool)) GTEST_SKIP() << "no " << tool << " here: the real window is not tested";
    }
    if (!xserver.Start()) GTEST_SKIP() << "no X server could start: the real window is not tested";
    game.xserver = &xserver;
  }
  void TearDown() override {
    if (HasFailure() && game.last.w > 0) Save(game.last, "failed");
    Stop(game.pid, 5);
  }

  // Starts the program; false when its window never shows.
  bool Start_Program() { return game.Start({kProgram}, "Title Screen", kProgram + "_leaks.supp"); }
  template <typename Check>
  bool Wait_For_Screen(double seconds, Check check) {
    return game.Wait_For_Screen(seconds, check);
  }
  void Type(const char* key) { game.Type(key); }
  void Hold(const char* key, bool down) { game.Hold(key, down); }

  XServer xserver;
  XProgram game;
  Screen& last = game.last;
};

constexpr SysRect kWholeWindow{0, 0, 672, 416};
constexpr SysRect kPlayArea{32, 32, 640, 384};

TEST_F(RealWindowTest, TitleMenuAndPlay) {
  const Screen title = Expected(Show_Title_Screen, "");
  const Screen menu_first = Expected(Run_Menu, "");
  const Screen menu_second = Expected(Run_Menu, "\x1f");
  Save(title, "expected_title");
  ASSERT_EQ(title.w, 672);
  ASSERT_EQ(title.h, 416);
  if (Colours(title, kPlayArea, 16) < 16) {
    GTEST_SKIP() << "this build draws no title picture yet: nothing to look for on the screen";
  }

  ASSERT_TRUE(Start_Program()) << "the window \"Title Screen\" never showed";

  // The title, as soon as it is on the screen.
  ASSERT_TRUE(Wait_For_Screen(60, [&](const Screen& s) {
    return Likeness(s, title, kWholeWindow) > 0.995;
  })) << "the title never showed";
  const double title_ms = (Now() - game.started) * 1000;
  Save(last, "1_title");
  std::printf("[ timing ] first title frame seen %.0f ms after the program started\n", title_ms);
  RecordProperty("first_title_frame_ms", static_cast<int>(title_ms));
  EXPECT_GE(Colours(last, kPlayArea, 16), 16) << "the title picture is drawn";

  // Any key leaves it for the menu, cursor on the first item.
  Type("space");
  ASSERT_TRUE(Wait_For_Screen(30, [&](const Screen& s) {
    return Likeness(s, menu_first, kWholeWindow) > 0.995;
  })) << "the menu with its cursor on the first item never showed";
  Save(last, "2_menu");

  Type("Down");
  ASSERT_TRUE(Wait_For_Screen(30, [&](const Screen& s) {
    return Likeness(s, menu_second, kWholeWindow) > 0.995;
  })) << "the cursor never reached the built-in levels";
  Save(last, "3_menu_second_item");

  // Return: level 1. The digger appears on its start cell, with the camera
  // settled on it, inside the frame of the level's group.
  SysHeadlessOptions level_options;
  level_options.pictures = kProgram + "_pictures";
  Reset_Brightvein(level_options);
  level_S = 1;
  Load_Data_Level();
  const int start_x = xstart_S, start_y = ystart_S;
  SysHeadlessEnd();
  const std::vector<Cell> digger = Cell_Pictures(
      {{TILE_PLAYER_RIGHT, TILE_PLAYER_UP_LAST}, {TILE_PLAYER, TILE_PLAYER_BLINK_LAST}});
  const std::vector<Cell> steel = Cell_Pictures({{TILE_STEEL, TILE_STEEL}});
  const Screen frame = Expected_Frame(1);

  Type("Return");
  ASSERT_TRUE(Wait_For_Screen(
      60,
      [&](const Screen& s) {
        return Find_Cell(s, digger, Settled_Left(start_x), Settled_Top(start_y), 3).found;
      }))
      << "the digger never showed on its start cell (" << start_x << ", " << start_y << ")";
  Save(last, "4_play");
  for (SysRect strip :
       {SysRect{0, 0, 672, 32}, SysRect{0, 32, 32, 384}, SysRect{640, 32, 672, 384}}) {
    EXPECT_GT(Likeness(last, frame, strip), 0.99)
        << "the frame at (" << strip.left << ", " << strip.top << ")";
  }

  // Up, held: the digger walks up its column until the block in row 1 stops
  // it in row 2, and the camera settles there with the steel border of row 0
  // in view above it.
  auto border_in_view = [&](const Screen& s, const Found& player, int* cells) {
    int seen = 0, steel_cells = 0;
    for (int column = 0; column <= 39; ++column) {
      const int left = player.left + 32 * (column - start_x);
      const int top = player.top - 32 * 2;
      if (left < 32 || left + 32 > 640 || top < 32 || top + 32 > 384) continue;
      ++seen;
      if (Cell_Likeness(s, steel[0].screen, left, top) > 0.9) ++steel_cells;
    }
    if (cells != nullptr) *cells = seen;
    return seen >= 10 && steel_cells == seen;
  };
  Hold("Up", true);
  const bool walked = Wait_For_Screen(60, [&](const Screen& s) {
    const Found player = Find_Cell(s, digger, Settled_Left(start_x), Settled_Top(2), 3);
    return player.found && border_in_view(s, player, nullptr);
  });
  Hold("Up", false);
  Save(last, "5_moved_up");
  ASSERT_TRUE(walked) << "the digger never stood in row 2 under the steel border";
  const Found player = Find_Cell(last, digger, Settled_Left(start_x), Settled_Top(2), 3);

  // Esc, held until the game has gone, leaves for the menu.
  Hold("Escape", true);
  const bool left_game = Wait_For_Screen(
      30, [&](const Screen& s) { return !Find_Cell(s, digger, player.left, player.top, 3).found; });
  Hold("Escape", false);
  ASSERT_TRUE(left_game) << "Esc never left the game";
  // Keys pressed during play stay there: the menu, not the title, follows.
  ASSERT_TRUE(Wait_For_Screen(30, [&](const Screen& s) {
    return Likeness(s, menu_first, kWholeWindow) > 0.995;
  })) << "the menu never came back after Esc";
  Save(last, "7_menu_again");
  EXPECT_EQ(Stop(game.pid, 20), 0) << "SIGTERM ends the program with status 0";
  game.pid = -1;
}

// Screens of other depths draw the same title: 16 bits a pixel through the
// window's own surface, 30 bits (no surface there) through a renderer.
TEST_F(RealWindowTest, TheTitleShowsOnScreensOf16And30Bits) {
  const Screen title = Expected(Show_Title_Screen, "");
  if (Colours(title, kPlayArea, 16) < 16) GTEST_SKIP() << "this build draws no title picture yet";
  for (const int depth : {16, 30}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    XServer deep;
    deep.depth = depth;
    ASSERT_TRUE(deep.Start(1024, 768)) << "no X server of that depth could start";
    XProgram program;
    program.xserver = &deep;
    ASSERT_TRUE(program.Start({kProgram}, "Title Screen", kProgram + "_leaks.supp"))
        << "the window \"Title Screen\" never showed";
    const bool shown = program.Wait_For_Screen(
        60, [&](const Screen& s) { return Likeness(s, title, kWholeWindow) > 0.995; });
    Save(program.last, "title_at_depth_" + std::to_string(depth));
    EXPECT_TRUE(shown) << "the title never showed";
    EXPECT_EQ(Stop(program.pid, 20), 0) << "SIGTERM ends the program with status 0";
  }
}

// Keys that type no printable character still type, and so do the letters of
// other layouts (ф on a Russian keyboard, ö on a German one): each leaves the
// title for the menu, and Esc there brings the title back for the next.
TEST_F(RealWindowTest, FunctionEditingAndNonLatinKeysLeaveTheTitle) {
  if (!On_Path("xmodmap")) GTEST_SKIP() << "no xmodmap here: no other layout can be set";
  const Screen title = Expected(Show_Title_Screen, "");
  const Screen menu = Expected(Run_Menu, "");
  if (Colours(title, kPlayArea, 16) < 16) GTEST_SKIP() << "this build draws no title picture yet";
  ASSERT_TRUE(Start_Program()) << "the window \"Title Screen\" never showed";
  // Given to real keys (A and ;) while the program runs, as a layout switch
  // does; a symbol on no key would reach the program as no symbol at all.
  Output_Of(xserver.On("xmodmap -e 'keycode 38 = Cyrillic_ef' -e 'keycode 47 = odiaeresis'"));
  for (const char* key : {"F5", "Delete", "KP_7", "Cyrillic_ef", "odiaeresis"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(Wait_For_Screen(60, [&](const Screen& s) {
      return Likeness(s, title, kWholeWindow) > 0.995;
    })) << "the title never showed";
    Type(key);
    ASSERT_TRUE(Wait_For_Screen(30, [&](const Screen& s) {
      return Likeness(s, menu, kWholeWindow) > 0.995;
    })) << "the key never left the title";
    Type("Escape");
  }
  EXPECT_EQ(Stop(game.pid, 20), 0) << "SIGTERM ends the program with status 0";
  game.pid = -1;
}

// The close button is the window system's quit request, which the title does
// not look at: the program goes on until a key leaves the title, and the
// menu's first pass ends it.
TEST_F(RealWindowTest, TheCloseButtonAtTheTitleWaitsForAKey) {
  const Screen title = Expected(Show_Title_Screen, "");
  const Screen menu = Expected(Run_Menu, "");
  if (Colours(title, kPlayArea, 16) < 16) GTEST_SKIP() << "this build draws no title picture yet";
  ASSERT_TRUE(Start_Program()) << "the window \"Title Screen\" never showed";
  ASSERT_TRUE(Wait_For_Screen(60, [&](const Screen& s) {
    return Likeness(s, title, kWholeWindow) > 0.995;
  })) << "the title never showed";

  ASSERT_TRUE(game.Close_Window());
  EXPECT_EQ(Wait_Exit(game.pid, 2.0), -1) << "the title waits for its key";
  ASSERT_TRUE(Wait_For_Screen(5, [&](const Screen& s) {
    return Likeness(s, title, kWholeWindow) > 0.995;
  })) << "the title is still there";

  Type("space");
  EXPECT_EQ(Wait_Exit(game.pid, 10), 0) << "the menu's first pass quits, with status 0";
  game.pid = -1;
}

// ---------------------------------------------------------------------------
// SIGTERM, SIGINT and SIGHUP end the program at once wherever it is, with
// status 0, and leave its folder as it was.
// ---------------------------------------------------------------------------

namespace fs = std::filesystem;

struct Signal {
  int number;
  const char* name;
};
constexpr Signal kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// A level file of our own: steel border, dirt, a few diamonds, start and exit.
std::string Known_Level() {
  std::string file;
  for (int y = 0; y < 22; ++y) {
    file += "Data ";
    for (int x = 0; x < 40; ++x) {
      const bool border = x == 0 || x == 39 || y == 0 || y == 21;
      const char* code = border                 ? "02"
                         : (x == 3 && y == 3)   ? "98"
                         : (x == 36 && y == 18) ? "99"
                         : (x + y) % 7 == 0     ? "04"
                                                : "01";
      file += code;
      if (x < 39) file += ",";
    }
    file += "\r";
  }
  return file;
}

class SignalWindowTest;
// A place in the program and how to get there from a fresh start.
struct Place {
  const char* name;
  bool (SignalWindowTest::*reach)();
};
void PrintTo(const Place& place, std::ostream* out) {
  *out << place.name;
}

// The program runs as a copy in a folder of its own, its pictures and a known
// "Level.dat" beside it.
class SignalWindowTest : public RealWindowTest, public ::testing::WithParamInterface<Place> {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (IsSkipped()) return;
    title = Expected(Show_Title_Screen, "");
    menu = Expected(Run_Menu, "");
    menu_second = Expected(Run_Menu, "\x1f");
    if (Colours(title, kPlayArea, 16) < 16) GTEST_SKIP() << "this build draws no title picture yet";
    folder = fs::path(::testing::TempDir()) / "brightvein_signals" / GetParam().name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(kProgram, folder / "brightvein");
    fs::copy(kProgram + "_pictures", folder / "brightvein_pictures", fs::copy_options::recursive);
    std::ofstream(folder / "Level.dat", std::ios::binary) << Known_Level();
    names = Names_In(folder);
  }

 public:
  // The places, each reached from a fresh start of the program.
  bool At_Title() {
    return game.Start({(folder / "brightvein").string()}, "Title Screen", kProgram + "_leaks.supp",
                      folder.string()) &&
           Wait_For_Screen(
               60, [&](const Screen& s) { return Likeness(s, title, kWholeWindow) > 0.995; });
  }
  bool At_Menu() {
    if (!At_Title()) return false;
    Type("space");
    return Wait_For_Screen(
        30, [&](const Screen& s) { return Likeness(s, menu, kWholeWindow) > 0.995; });
  }
  // Level 1 chosen: the menu has gone and the digger's spawn runs.
  bool At_Spawn() {
    if (!At_Menu()) return false;
    Type("Down");
    if (!Wait_For_Screen(
            30, [&](const Screen& s) { return Likeness(s, menu_second, kWholeWindow) > 0.995; })) {
      return false;
    }
    Type("Return");
    return Wait_For_Screen(30,
                           [&](const Screen& s) { return Likeness(s, menu, kWholeWindow) < 0.9; });
  }
  bool At_Play() {
    if (!At_Spawn()) return false;
    return Wait_For_Screen(60, [&](const Screen& s) {
      return Find_Cell(s, Digger(), Settled_Left(start_x), Settled_Top(start_y), 3).found;
    });
  }
  // P held: the game sleeps, then waits for a space; Up held all the while
  // leaves the digger on its start cell, where in play it would walk away.
  bool At_Pause() {
    if (!At_Play()) return false;
    Hold("p", true);
    Hold("Up", true);
    const bool walked = Poll_Until(2.5, [&] {
      return game.Take(last) &&
             !Find_Cell(last, Digger(), Settled_Left(start_x), Settled_Top(start_y), 3).found;
    });
    Hold("Up", false);
    Hold("p", false);
    return !walked;
  }
  bool At_Editor() {
    if (!At_Menu()) return false;
    Type("Return");
    if (!Poll_Until(10, [&] { return !game.Find_Window("Level Editor").empty(); })) {
      editor_missing = true;
      return false;
    }
    return true;
  }

 protected:
  const std::vector<Cell>& Digger() {
    if (digger.empty()) {
      SysHeadlessOptions options;
      options.pictures = kProgram + "_pictures";
      Reset_Brightvein(options);
      level_S = 1;
      Load_Data_Level();
      start_x = xstart_S;
      start_y = ystart_S;
      SysHeadlessEnd();
      digger = Cell_Pictures(
          {{TILE_PLAYER_RIGHT, TILE_PLAYER_UP_LAST}, {TILE_PLAYER, TILE_PLAYER_BLINK_LAST}});
    }
    return digger;
  }

  fs::path folder;
  std::set<std::string> names;
  Screen title, menu, menu_second;
  std::vector<Cell> digger;
  int start_x = 0, start_y = 0;
  bool editor_missing = false;
};

TEST_P(SignalWindowTest, EachSignalEndsTheProgramAtOnce) {
  Digger();  // worked out before any clock runs
  for (const Signal& signal : kSignals) {
    SCOPED_TRACE(signal.name);
    const bool there = (this->*GetParam().reach)();
    if (editor_missing) GTEST_SKIP() << "no level editor window in this build yet";
    ASSERT_TRUE(there) << "the program never got to the " << GetParam().name;
    Save(last, std::string("signal_") + GetParam().name);
    kill(game.pid, signal.number);
    const int status = Wait_Exit(game.pid, 1.0);
    if (status == -1) Stop(game.pid, 5);
    game.pid = -1;
    EXPECT_EQ(status, 0) << "gone within a second with status 0";
    EXPECT_EQ(Read_File(folder / "Level.dat"), Known_Level()) << "\"Level.dat\" is unchanged";
    EXPECT_EQ(Names_In(folder), names) << "nothing added to the folder, nothing taken";
  }
}

constexpr Place kPlaces[] = {
    {"title", &SignalWindowTest::At_Title}, {"menu", &SignalWindowTest::At_Menu},
    {"spawn", &SignalWindowTest::At_Spawn}, {"play", &SignalWindowTest::At_Play},
    {"pause", &SignalWindowTest::At_Pause}, {"editor", &SignalWindowTest::At_Editor},
};
INSTANTIATE_TEST_SUITE_P(Places, SignalWindowTest, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& place) {
                           return std::string(place.param.name);
                         });

// ---------------------------------------------------------------------------
// The level editor
// ---------------------------------------------------------------------------

// A level as the editor holds it: the tile painted into each cell.
using EditorLevel = std::vector<std::vector<int16_t>>;  // [y][x]

EditorLevel Framed(int16_t inside) {
  EditorLevel level(kLevelHeight, std::vector<int16_t>(kLevelWidth, inside));
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      if (x == 0 || y == 0 || x == kLevelWidth - 1 || y == kLevelHeight - 1)
        level[y][x] = TILE_STEEL;
    }
  }
  return level;
}

// The editor's window as the headless platform draws that level.
Screen Expected_Editor(const EditorLevel& level) {
  SysHeadlessOptions options;
  options.pictures = kProgram + "_pictures";
  options.folder = testing::TempDir();
  Reset_Brightvein(options);
  Start_Level_Editor();
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) b_SA(x, y) = level[y][x];
  }
  Level_Editor_Pass();
  Screen s = Headless_Window();
  SysHeadlessEnd();
  return s;
}

struct Brushed {
  const char* key;  // as xdotool names it
  int16_t tile;
  const char* code;
};
// clang-format off
constexpr Brushed kPainted[] = {
    {"2", TILE_STEEL, "02"},     {"3", TILE_BOULDER, "03"},     {"4", TILE_DIAMOND, "04"},
    {"q", TILE_BLASTWALL, "17"}, {"e", TILE_EXIT_OPEN, "99"},   {"m", TILE_PLAYER, "98"},
    {"minus", TILE_BUBBLE, "15"}, {"9", TILE_MAGIC_ACTIVE, "09"}, {"equal", TILE_FOLLOWER, "16"},
};
// clang-format on
constexpr int kPaintRow = 5;
constexpr int kFirstPainted = 10;  // the cells x = 10 to 18 of row 5

class EditorWindowTest : public RealWindowTest {
 protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (IsSkipped()) return;
    // A copy of the program in a folder of its own: the level file goes
    // beside it, never beside the build.
    folder_ = testing::TempDir() + "brightvein_editor_" + std::to_string(getpid());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    program_ = folder_ + "/brightvein";
    std::filesystem::copy_file(kProgram, program_);
    std::filesystem::create_directory_symlink(kProgram + "_pictures", program_ + "_pictures");
  }
  void TearDown() override {
    RealWindowTest::TearDown();
    if (!folder_.empty() && !HasFailure()) std::filesystem::remove_all(folder_);
  }

  bool Start_Copy() {
    return game.Start({program_}, "Title Screen", folder_ + "/leaks.supp", folder_);
  }
  // The program again, with a second try when its window never showed (a
  // busy machine may lose the first).
  bool Start_Copy_Again() {
    if (Start_Copy()) return true;
    Stop(game.pid, 5);
    return Start_Copy();
  }

  void X(const std::string& command) { Output_Of(xserver.On("xdotool " + command)); }
  // Keys held together until the check holds (the editor reads keys only
  // every third pass, and a busy machine makes passes slow).
  template <typename Check>
  bool Hold_Keys_Until(std::initializer_list<const char*> keys, Check check, double seconds = 20) {
    Mouse_To(640, 690);  // the pointer over the window, its button up
    Focus();
    for (const char* key : keys) X(std::string("keydown ") + key);
    const bool held = Poll_Until(seconds, check);
    for (const char* key : keys) X(std::string("keyup ") + key);
    usleep(150000);
    return held;
  }
  // Keys go to the window with the input focus; the game window that had it
  // is gone.
  void Focus() {
    Poll_Until(10, [&] {
      X("windowfocus --sync " + game.window);
      std::string focus = Output_Of(xserver.On("xdotool getwindowfocus"));
      if (const size_t end = focus.find_first_of("\r\n"); end != std::string::npos)
        focus.erase(end);
      if (focus != game.window)
        std::fprintf(stderr, "[ focus ] %s, not %s\n", focus.c_str(), game.window.c_str());
      return focus == game.window;
    });
  }
  // The pointer at window coordinates (x, y), which may lie outside it.
  void Mouse_To(int x, int y) {
    if (origin_x_ < 0) {
      const std::string geometry =
          Output_Of(xserver.On("xdotool getwindowgeometry " + game.window));
      if (std::sscanf(geometry.c_str(), "Window %*s Position: %d,%d", &origin_x_, &origin_y_) != 2)
        origin_x_ = origin_y_ = -1;
    }
    if (origin_x_ < 0) {
      X("mousemove --window " + game.window + " " + std::to_string(x) + " " + std::to_string(y));
      return;
    }
    X("mousemove " + std::to_string(origin_x_ + x) + " " + std::to_string(origin_y_ + y));
  }
  int origin_x_ = -1, origin_y_ = -1;
  void Button(bool down) { X(down ? "mousedown 1" : "mouseup 1"); }
  bool Cell_Shows(const Screen& expected, int x, int y) {
    return Take(last) &&
           Likeness(last, expected, SysRect{32 * x, 32 * y, 32 * x + 32, 32 * y + 32}) > 0.99;
  }
  bool Take(Screen& s) { return game.Take(s); }
  // The button held on cell (x, y) until the cell shows as expected.
  bool Click_Cell_Until(int x, int y, const Screen& expected, double seconds = 5) {
    Mouse_To(32 * x + 16, 32 * y + 16);
    Button(true);
    const bool shown = Poll_Until(seconds, [&] { return Cell_Shows(expected, x, y); });
    Button(false);
    usleep(100000);
    return shown;
  }
  // Chooses the brush and paints cell (x, y) with it; tries again with the
  // key held longer when a slow pass missed it.
  bool Paint(const char* key, int x, int y, const Screen& expected) {
    for (int attempt = 1; attempt <= 5; ++attempt) {
      Hold_Keys_Until(
          {key}, [] { return false; }, 0.3 * attempt);
      if (Click_Cell_Until(x, y, expected)) return true;
    }
    return false;
  }
  // A click that should paint nothing: the button held for a while.
  void Click_Cell(int x, int y) {
    Mouse_To(32 * x + 16, 32 * y + 16);
    Button(true);
    usleep(500000);
    Button(false);
    usleep(500000);
  }
  bool Shows(const Screen& expected, double seconds = 20) {
    return Wait_For_Screen(seconds, [&](const Screen& s) {
      return Likeness(s, expected, SysRect{0, 0, 1280, 704}) > 0.995;
    });
  }
  std::string Level_File() {
    std::ifstream in(folder_ + "/Level.dat", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Running() { return waitpid(game.pid, nullptr, WNOHANG) == 0; }

  std::string folder_;
  std::string program_;
};

// ---------------------------------------------------------------------------
// A save that cannot be finished: the file-size limit stops it on the ninth
// of its 22 lines, and its file-error alert waits on the screen.
// ---------------------------------------------------------------------------

class EditorSaveFaultTest : public EditorWindowTest {
 protected:
  // The editor, Shift+S, and the save's first alert on the screen while its
  // new file is half written beside "Level.dat". False when it never came.
  bool Save_Until_The_Alert() {
    std::ofstream(folder_ + "/Level.dat", std::ios::binary) << Known_Level();
    game.file_size_limit = 1024;
    if (!Start_Copy()) return false;
    names_ = Names_In(folder_);
    if (!Wait_For_Screen(60, [](const Screen& s) { return s.w == 672; })) return false;
    Type("space");
    usleep(300000);
    Type("Return");  // the cursor starts on the editor
    game.title = "Level Editor";
    if (!Poll_Until(30, [&] { return !(game.window = game.Find_Window("Level Editor")).empty(); }))
      return false;
    if (!Shows(Expected_Editor(Framed(TILE_SPACE)), 30)) return false;
    return Hold_Keys_Until({"Shift_L", "s"}, [&] { return !Alert().empty(); });
  }
  std::string Alert() { return xserver.Showing_Window("The program has returned a file error."); }
  bool Half_File_Beside() {
    for (const std::string& name : Names_In(folder_)) {
      if (name.rfind(".Level.dat.", 0) == 0) return true;
    }
    return false;
  }
  void Expect_Folder_As_It_Was() {
    EXPECT_EQ(Level_File(), Known_Level()) << "\"Level.dat\" is as it was, byte for byte";
    EXPECT_EQ(Names_In(folder_), names_) << "no half-written file is left";
  }
  std::set<std::string> names_;
};

// "Continue" (Return) at each alert: the save is given up and the editor
// goes on painting.
TEST_F(EditorSaveFaultTest, ContinueAtEachAlertAndTheEditorGoesOn) {
  EditorLevel painted = Framed(TILE_SPACE);
  painted[3][3] = TILE_BOULDER;
  const Screen expected_painted = Expected_Editor(painted);
  ASSERT_TRUE(Save_Until_The_Alert()) << "the save's alert never showed";
  EXPECT_TRUE(Half_File_Beside()) << "the alert is up in the middle of the save";
  // Answered until no alert has shown for three seconds.
  int answered = 0;
  double quiet_since = Now();
  const bool settled = Poll_Until(120, [&] {
    if (!Running()) return true;
    if (const std::string box = Alert(); !box.empty()) {
      xserver.Press_Return_In(box);
      ++answered;
      quiet_since = Now();
    }
    return Now() - quiet_since > 3;
  });
  ASSERT_TRUE(settled) << "the alerts never stopped coming";
  ASSERT_TRUE(Running()) << "the program ended";
  EXPECT_GE(answered, 1);
  Expect_Folder_As_It_Was();
  game.window = game.Find_Window("Level Editor");
  ASSERT_NE(game.window, "") << "the editor's window is back";
  EXPECT_TRUE(Paint("3", 3, 3, expected_painted)) << "the editor paints again";
  Save(last, "editor_save_limit");
  EXPECT_EQ(Stop(game.pid, 20), 0);
  game.pid = -1;
  Expect_Folder_As_It_Was();
}

// The X server goes while the alert waits: the window library ends the
// program, and the half-written file goes with it.
TEST_F(EditorSaveFaultTest, TheXServerGoingAwayLeavesNothingBehind) {
  ASSERT_TRUE(Save_Until_The_Alert()) << "the save's alert never showed";
  EXPECT_TRUE(Half_File_Beside()) << "the alert is up in the middle of the save";
  Stop(xserver.pid, 5);
  xserver.pid = -1;
  int status = -1;
  const bool ended =
      Poll_Until(30, [&] { return waitpid(game.pid, &status, WNOHANG) == game.pid; });
  if (ended) game.pid = -1;
  ASSERT_TRUE(ended) << "the program outlived its X server";
  EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  Expect_Folder_As_It_Was();
}

TEST_F(EditorWindowTest, PaintFillSaveChangeLoadAndDragOutside) {
  const EditorLevel fresh = Framed(TILE_SPACE);
  EditorLevel saved = Framed(TILE_DIRT);
  for (int i = 0; i < static_cast<int>(std::size(kPainted)); ++i) {
    saved[kPaintRow][kFirstPainted + i] = kPainted[i].tile;
  }
  EditorLevel changed = saved;
  changed[kPaintRow][kFirstPainted] = TILE_SPACE;
  changed[kPaintRow + 1][kFirstPainted] = TILE_SPACE;
  const Screen expected_fresh = Expected_Editor(fresh);
  const Screen expected_saved = Expected_Editor(saved);
  const Screen expected_changed = Expected_Editor(changed);

  const std::filesystem::path beside_build =
      std::filesystem::path(kProgram).parent_path() / "Level.dat";
  const bool existed_beside_build = std::filesystem::exists(beside_build);

  ASSERT_TRUE(Start_Copy()) << "the window \"Title Screen\" never showed";
  ASSERT_TRUE(Wait_For_Screen(60, [](const Screen& s) { return s.w == 672; }));
  Type("space");
  usleep(300000);
  Type("Return");  // the cursor starts on the editor
  game.title = "Level Editor";
  ASSERT_TRUE(Poll_Until(30, [&] {
    game.window = game.Find_Window("Level Editor");
    return !game.window.empty();
  })) << "the editor's window never showed";
  EXPECT_TRUE(game.Find_Window("Title Screen").empty()) << "the game window closed";
  ASSERT_TRUE(Shows(expected_fresh, 30)) << "a steel frame round space";
  Save(last, "editor_1_fresh");
  EXPECT_EQ(last.w, 1280);
  EXPECT_EQ(last.h, 704);

  // Fill with dirt, then one cell of each of several brushes.
  ASSERT_TRUE(Hold_Keys_Until({"Shift_L", "1"}, [&] { return Cell_Shows(expected_saved, 20, 10); }))
      << "the fill never came";
  for (int i = 0; i < static_cast<int>(std::size(kPainted)); ++i) {
    ASSERT_TRUE(Paint(kPainted[i].key, kFirstPainted + i, kPaintRow, expected_saved))
        << "the brush " << kPainted[i].key << " never painted";
  }
  ASSERT_TRUE(Shows(expected_saved)) << "the filled and painted level";
  Save(last, "editor_2_painted");

  // Save: the file beside the program, byte for byte.
  std::string expected_file;
  for (int y = 0; y < kLevelHeight; ++y) {
    expected_file += "Data ";
    for (int x = 0; x < kLevelWidth; ++x) {
      std::string code =
          (x == 0 || y == 0 || x == kLevelWidth - 1 || y == kLevelHeight - 1) ? "02" : "01";
      if (y == kPaintRow && x >= kFirstPainted &&
          x < kFirstPainted + static_cast<int>(std::size(kPainted))) {
        code = kPainted[x - kFirstPainted].code;
      }
      expected_file += (x == 0 ? "" : ",") + code;
    }
    expected_file += "\r";
  }
  ASSERT_TRUE(Hold_Keys_Until({"Shift_L", "s"}, [&] { return Level_File() == expected_file; }))
      << "Level.dat holds:\n"
      << Level_File();
  EXPECT_EQ(Level_File().size(), 2750u);
  EXPECT_EQ(std::filesystem::exists(beside_build), existed_beside_build)
      << "nothing was written beside the build";

  // After the save there is no brush: a click paints nothing.
  Click_Cell(20, 15);
  // Change two cells with the space brush, then load the file back.
  ASSERT_TRUE(Paint("0", kFirstPainted, kPaintRow, expected_changed));
  ASSERT_TRUE(Click_Cell_Until(kFirstPainted, kPaintRow + 1, expected_changed));
  ASSERT_TRUE(Shows(expected_changed)) << "the changed level";
  Save(last, "editor_3_changed");
  ASSERT_TRUE(Hold_Keys_Until({"Shift_L", "l"}, [&] {
    return Take(last) && Likeness(last, expected_saved, SysRect{0, 0, 1280, 704}) > 0.995;
  })) << "the loaded level";
  Save(last, "editor_4_loaded");
  Click_Cell(20, 15);  // no brush after a load either
  ASSERT_TRUE(Shows(expected_saved, 5)) << "a click after the load painted";

  // A drag with a brush from inside out past the window's edges, released
  // outside: the editor goes on.
  EditorLevel painted = saved;
  painted[3][3] = TILE_WALL;
  painted[15][25] = TILE_WALL;
  const Screen expected_painted = Expected_Editor(painted);
  ASSERT_TRUE(Paint("5", 3, 3, expected_painted));
  Mouse_To(32 * 3 + 16, 32 * 3 + 16);
  Button(true);
  for (const auto& [x, y] : {std::pair{-60, 40}, std::pair{-60, -60}, std::pair{600, -60},
                             std::pair{1400, 300}, std::pair{1400, 800}, std::pair{300, 800}}) {
    Mouse_To(x, y);
    usleep(150000);
  }
  Button(false);
  usleep(500000);
  EXPECT_TRUE(Running()) << "the program ended";
  EXPECT_TRUE(game.Find_Window("Array bounds error").empty());
  // The brush still paints where the level is.
  EXPECT_TRUE(Click_Cell_Until(25, 15, expected_painted, 20)) << "the editor stopped painting";
  Save(last, "editor_5_after_drag");

  EXPECT_EQ(Stop(game.pid, 20), 0) << "the quit request ends the editor with status 0";
  game.pid = -1;
  EXPECT_EQ(Level_File(), expected_file) << "quitting leaves the saved file";

  // The menu's third item plays what the editor saved: the digger on the
  // start cell painted with M.
  const std::vector<Cell> digger = Cell_Pictures(
      {{TILE_PLAYER_RIGHT, TILE_PLAYER_UP_LAST}, {TILE_PLAYER, TILE_PLAYER_BLINK_LAST}});
  ASSERT_TRUE(Start_Copy_Again()) << "the program never showed its window again";
  ASSERT_TRUE(Wait_For_Screen(60, [](const Screen& s) { return s.w == 672; }));
  Type("space");
  usleep(300000);
  Type("Down");
  usleep(200000);
  Type("Down");
  usleep(200000);
  Type("Return");
  const int start_x = kFirstPainted + 5;  // the M cell
  ASSERT_TRUE(Wait_For_Screen(60, [&](const Screen& s) {
    return Find_Cell(s, digger, Settled_Left(start_x), Settled_Top(kPaintRow), 3).found;
  })) << "the digger never showed on the saved start cell";
  Save(last, "editor_6_played");
  // In play the quit request waits for a pumped event, which only a held
  // mouse button brings: the end of this run is not what is tested here.
  Stop(game.pid, 5);
  game.pid = -1;
}

}  // namespace
