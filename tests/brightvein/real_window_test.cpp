// real_window_test.cpp -- the real program, end to end, in an X server of its
// own (Xvfb): keys typed and held with xdotool, the window read back with xwd
// and checked by pixels against what the headless platform draws with the
// same code. Skipped where no X server can start.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/brightvein/fixture.h"

namespace {

const std::string kProgram = BRIGHTVEIN_PROGRAM;

// ---------------------------------------------------------------------------
// Clocks and commands
// ---------------------------------------------------------------------------

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Calls check until it holds or the time is up; the machine may be slow and
// shared, so every wait is a poll with a generous limit, never a fixed sleep.
template <typename Check>
bool Poll_Until(double seconds, Check check) {
  const double end = Now() + seconds;
  for (;;) {
    if (check()) return true;
    if (Now() > end) return false;
    usleep(20000);
  }
}

// Runs a shell command; its standard output.
std::string Output_Of(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

bool On_Path(const char* tool) {
  return !Output_Of(std::string("command -v ") + tool + " 2>/dev/null").empty();
}

// Starts argv with the environment variables ("NAME=value") set; the
// child's pid or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            int keep_fd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  if (keep_fd != 1) dup2(null, 1);
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != keep_fd) close(fd);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// Ends a child started here: a polite signal first, then a hard one. Its
// exit status, or -1 when it had to be killed.
int Stop(pid_t pid, double patience) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = 0;
  const bool ended = Poll_Until(patience, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (ended) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// ---------------------------------------------------------------------------
// The X server
// ---------------------------------------------------------------------------

struct XServer {
  pid_t pid = -1;
  std::string display;  // ":N"

  // Lets Xvfb pick a free display and waits until it says which.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp"},
                {}, fds[1]);
    close(fds[1]);
    std::string number;
    const double end = Now() + 30;
    while (Now() < end) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) pid = -1;
        if (pid < 0) break;
        continue;
      }
      char c;
      if (read(fds[0], &c, 1) != 1) break;
      if (c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) return false;
    display = ":" + number;
    return true;
  }
  ~XServer() { Stop(pid, 5); }

  // A command with this server as its display.
  std::string On(const std::string& command) const {
    return "DISPLAY=" + display + " timeout 20 " + command + " 2>/dev/null";
  }
};

// ---------------------------------------------------------------------------
// Screens: pixels 0xRRGGBB
// ---------------------------------------------------------------------------

struct Screen {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

uint32_t Big32(const std::string& d, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(d[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(d[at + 3]));
}

int Shift_Of(uint32_t mask) {
  int s = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++s;
  }
  return s;
}

// An xwd dump of a true-colour window of 32 bits per pixel.
bool Parse_Xwd(const std::string& d, Screen& out) {
  if (d.size() < 100) return false;
  const uint32_t header = Big32(d, 0);
  const uint32_t w = Big32(d, 16), h = Big32(d, 20);
  const uint32_t byte_order = Big32(d, 28), bpp = Big32(d, 44), line = Big32(d, 48);
  const uint32_t red = Big32(d, 56), green = Big32(d, 60), blue = Big32(d, 64);
  const uint32_t colours = Big32(d, 76);
  const size_t data = header + colours * 12ull;
  if (bpp != 32 || w == 0 || h == 0 || w > 4096 || h > 4096) return false;
  if (d.size() < data + static_cast<size_t>(line) * h) return false;
  out.w = static_cast<int>(w);
  out.h = static_cast<int>(h);
  out.px.assign(static_cast<size_t>(w) * h, 0);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const size_t at = data + static_cast<size_t>(y) * line + x * 4ull;
      uint32_t v = 0;
      for (int b = 0; b < 4; ++b) {
        const uint32_t byte = static_cast<unsigned char>(d[at + static_cast<size_t>(b)]);
        v |= byte_order == 0 ? byte << (8 * b) : byte << (8 * (3 - b));
      }
      const uint32_t r = (v & red) >> Shift_Of(red);
      const uint32_t g = (v & green) >> Shift_Of(green);
      const uint32_t b = (v & blue) >> Shift_Of(blue);
      out.px[static_cast<size_t>(y) * w + x] = r << 16 | g << 8 | b;
    }
  }
  return true;
}

void Save(const Screen& s, const std::string& name) {
  const std::string folder = kProgram + "_screens";
  std::filesystem::create_directories(folder);
  std::vector<uint32_t> argb(s.px.size());
  for (size_t i = 0; i < s.px.size(); ++i) argb[i] = 0xFF000000 | s.px[i];
  SysHeadlessWritePng((folder + "/" + name + ".png").c_str(), s.w, s.h, argb.data());
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int ca = static_cast<int>(a >> shift & 0xFF), cb = static_cast<int>(b >> shift & 0xFF);
    if (std::abs(ca - cb) > 24) return false;
  }
  return true;
}

// The share of pixels of the rectangle that look alike on both screens.
double Likeness(const Screen& a, const Screen& b, SysRect r) {
  if (a.w != b.w || a.h != b.h) return 0;
  long same = 0, all = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      ++all;
      if (Near(a.At(x, y), b.At(x, y))) ++same;
    }
  }
  return all == 0 ? 0 : static_cast<double>(same) / static_cast<double>(all);
}

// How many different colours the rectangle holds, up to limit: a drawn
// picture has many, an empty window one.
int Colours(const Screen& s, SysRect r, int limit) {
  std::vector<uint32_t> seen;
  for (int y = r.top; y < r.bottom; y += 3) {
    for (int x = r.left; x < r.right; x += 3) {
      const uint32_t c = s.At(x, y);
      bool known = false;
      for (uint32_t k : seen) known = known || k == c;
      if (!known) seen.push_back(c);
      if (static_cast<int>(seen.size()) >= limit) return limit;
    }
  }
  return static_cast<int>(seen.size());
}

// ---------------------------------------------------------------------------
// What the screens should show: the game's own procedures on the headless
// platform, stopped at a chosen pump with the window buffer taken.
// ---------------------------------------------------------------------------

Screen Headless_Window() {
  Screen s;
  s.w = SysHeadlessWindowWidth();
  s.h = SysHeadlessWindowHeight();
  s.px.resize(static_cast<size_t>(s.w) * s.h);
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) s.px[static_cast<size_t>(y * s.w + x)] = SysHeadlessPixel(x, y);
  }
  return s;
}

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

// The share of the cell's pixels that the screen shows at (left, top).
double Cell_Likeness(const Screen& s, const Screen& cell, int left, int top) {
  if (left < 0 || top < 0 || left + 32 > s.w || top + 32 > s.h) return 0;
  int same = 0;
  for (int y = 0; y < 32; y += 2) {
    for (int x = 0; x < 32; x += 2) {
      if (Near(s.At(left + x, top + y), cell.At(x, y))) ++same;
    }
  }
  return same / 256.0;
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
  }
  void TearDown() override {
    if (HasFailure() && last.w > 0) Save(last, "failed");
    Stop(program, 5);
  }

  // The id of the visible window "Title Screen", or "".
  std::string Find_Window() {
    std::string id = Output_Of(xserver.On("xdotool search --onlyvisible --name '^Title Screen$'"));
    if (const size_t end = id.find_first_of("\r\n"); end != std::string::npos) id.erase(end);
    return id;
  }

  // Starts the program; false when its window never shows.
  bool Start_Program() {
    // Under the leak checker: the window system's message bus library,
    // loaded by the video layer, keeps a buffer to the end; not ours.
    const std::string suppressions = kProgram + "_leaks.supp";
    if (FILE* f = std::fopen(suppressions.c_str(), "w")) {
      std::fputs("leak:libdbus-1.so\n", f);
      std::fclose(f);
    }
    started = Now();
    program = Spawn({kProgram},
                    {"DISPLAY=" + xserver.display, "LSAN_OPTIONS=suppressions=" + suppressions});
    return Poll_Until(60, [&] {
      window = Find_Window();
      return !window.empty();
    });
  }

  // The video layer may show a window of that name and replace it while it
  // starts: when a window cannot be read, it is looked up again.
  bool Take(Screen& s) {
    if (Parse_Xwd(Output_Of(xserver.On("xwd -silent -id " + window)), s)) return true;
    window = Find_Window();
    return false;
  }

  // Polls the window until check holds for a screenshot; the last one taken
  // is left in last.
  template <typename Check>
  bool Wait_For_Screen(double seconds, Check check) {
    return Poll_Until(seconds, [&] { return Take(last) && check(last); });
  }

  void Type(const char* key) {
    Output_Of(xserver.On("xdotool windowfocus --sync " + window));
    Output_Of(xserver.On(std::string("xdotool key --delay 30 ") + key));
  }
  void Hold(const char* key, bool down) {
    Output_Of(xserver.On("xdotool windowfocus --sync " + window));
    Output_Of(xserver.On(std::string("xdotool ") + (down ? "keydown " : "keyup ") + key));
  }

  XServer xserver;
  pid_t program = -1;
  double started = 0;
  std::string window;
  Screen last;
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
  const double title_ms = (Now() - started) * 1000;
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
  EXPECT_EQ(Stop(program, 20), 0) << "the quit request ends the program with status 0";
  program = -1;
}

}  // namespace
