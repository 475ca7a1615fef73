// level_file_fuzz.cpp -- any bytes as "Level.dat", read by the editor's load
// and by the game's, on the headless platform. Each load must end normally
// (no alert may end the program: every one is answered "Continue"), and the
// board must hold what a plain reading of the bytes says.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "brightvein/shell/shell.h"
#include "platform/headless.h"

namespace {

std::string gFolder;
std::string gLevelFile;

// A wrong board or a program end is a finding.
void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// The bytes read the plain way: 22 lines, each up to its carriage return and
// at most 255 bytes long (an absent line is empty), the first five bytes
// dropped, commas and spaces removed, then two bytes per column.
struct Reading {
  const LevelCodeRow* code[kLevelHeight][kLevelWidth] = {};
};

Reading Read_Plainly(const uint8_t* data, size_t size) {
  Reading reading;
  size_t at = 0;
  for (int y = 0; y < kLevelHeight; ++y) {
    char line[255];
    int length = 0;
    while (at < size && data[at] != 13) {
      if (length < 255) line[length++] = static_cast<char>(data[at]);
      ++at;
    }
    if (at < size) ++at;  // the carriage return
    char codes[255];
    int count = 0;
    for (int i = 5; i < length; ++i) {
      if (line[i] != ',' && line[i] != ' ') codes[count++] = line[i];
    }
    for (int x = 0; x < kLevelWidth && 2 * x + 2 <= count; ++x) {
      reading.code[y][x] = Level_Code_By_Text(SysText(codes + 2 * x, 2));
    }
  }
  return reading;
}

// The board before each load: wall in b_SA, marks in the other layers.
struct Board_Layers {
  Layer a, b, c, m, n;
};
Board_Layers gKnown;

void Make_Known_Board() {
  for (int x = 0; x <= Layer::kMaxX; ++x) {
    for (int y = 0; y <= Layer::kMaxY; ++y) {
      gKnown.a(x, y) = 1;
      gKnown.b(x, y) = TILE_WALL;
      gKnown.c(x, y) = 5;
      gKnown.m(x, y) = 9;
    }
  }
}

void Known_Board() {
  a_SA = gKnown.a;
  b_SA = gKnown.b;
  c_SA = gKnown.c;
  m_SA = gKnown.m;
  n_SA = gKnown.n;
  xstart_S = 3;
  ystart_S = 4;
  xziel_S = 5;
  yziel_S = 6;
}

// Every cell of the whole board, level or not, as expected.
bool Same(const Layer& a, const Layer& b) {
  return std::memcmp(&a, &b, sizeof(Layer)) == 0;
}

void Run(void (*load)()) {
  try {
    load();
  } catch (const SysProgramEnd&) {
    Check(false);
  }
}

void Check_Editor_Load(const Reading& reading) {
  Layer b = gKnown.b;
  Layer c = gKnown.c;
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      const LevelCodeRow* row = reading.code[y][x];
      if (row == nullptr || row->editor.tile == kLoadNoMatch) continue;
      b(x, y) = row->editor.tile;
      c(x, y) = row->number;
    }
  }
  Check(Same(b_SA, b) && Same(c_SA, c) && Same(a_SA, gKnown.a) && Same(m_SA, gKnown.m));
}

bool In_Range(int16_t tile, const CellLoad& load) {
  if (load.random > 0) return tile > load.tile && tile <= load.tile + load.random;
  return tile == load.tile;
}

// The random phases are taken from the board itself once they are in range.
void Check_Game_Load(const Reading& reading) {
  int diamonds = 0;
  int start_x = 3, start_y = 4, exit_x = 5, exit_y = 6;
  Layer b = gKnown.b;
  Layer m = gKnown.m;
  Layer n = gKnown.n;
  for (int y = 0; y < kLevelHeight; ++y) {
    for (int x = 0; x < kLevelWidth; ++x) {
      const LevelCodeRow* row = reading.code[y][x];
      if (row == nullptr || row->file.tile == kLoadNoMatch) continue;
      const CellLoad& load = row->file;
      b(x, y) = load.random > 0 && In_Range(b_SA(x, y), load) ? b_SA(x, y) : load.tile;
      switch (load.effect) {
        case kCellCountDiamond:
          ++diamonds;
          break;
        case kCellStart:
          start_x = x;
          start_y = y;
          break;
        case kCellExit:
          exit_x = x;
          exit_y = y;
          break;
        case kCellFireflyLeft:
          m(x, y) = 4;
          break;
        case kCellButterflyDown:
          n(x, y) = 3;
          break;
        case kCellBubbleWobble:
          m(x, y) = m_SA(x, y) >= 1 && m_SA(x, y) <= 5 ? m_SA(x, y) : int16_t{0};
          break;
        case kCellAmoebaGrown:
          m(x, y) = 0;
          break;
        case kCellPlain:
          break;
      }
    }
  }
  Check(rd_S == diamonds && level_S == 0 && Meise_S == 0 && Daimonds_S == 0);
  Check(xstart_S == start_x && ystart_S == start_y && xziel_S == exit_x && yziel_S == exit_y);
  // The exit hides as its right-hand neighbour; the current layer shows dirt.
  b(exit_x, exit_y) = b(exit_x + 1, exit_y);
  Layer a = gKnown.a;
  a(exit_x, exit_y) = TILE_DIRT;
  Check(Same(b_SA, b) && Same(a_SA, a) && Same(c_SA, gKnown.c) && Same(m_SA, m) && Same(n_SA, n));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  gFolder = std::string(base) + "/level_file_fuzz_" + std::to_string(getpid());
  mkdir(gFolder.c_str(), 0700);
  gLevelFile = gFolder + "/Level.dat";
  std::atexit([] {
    unlink(gLevelFile.c_str());
    rmdir(gFolder.c_str());
  });
  Make_Known_Board();
  SysHeadlessOptions options;
  options.folder = gFolder;
  SysHeadlessBegin(options);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SysHeadlessClearAlerts();
  SysInit();  // the same random phases for the same bytes
  const int fd = open(gLevelFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  close(fd);
  const Reading reading = Read_Plainly(data, size);

  Known_Board();
  Run(Load_Editor_Level);
  Check_Editor_Load(reading);

  Known_Board();
  Run(Load_Level);
  Check_Game_Load(reading);
  return 0;
}
