// rubblerun_levelmap.cpp -- a built-in Rubblerun level as a map, straight
// from the level table the game compiles, in the characters the level source
// is written in.
#include <cstdio>

#include "rubblerun/level_table.h"
#include "tools/usage.h"

namespace {

// Prints one built-in Rubblerun level as a character map and counts each cell code. Run checks
// LEVEL, finds that level's block of two-character codes in the compiled table, and prints a
// column ruler, then each row. Index_Of gives each cell's position in kSymbols, which picks both
// its character and the counter it adds to. The legend then lists every symbol with its count, and
// lists unmatched codes only when there are any.
struct MapSymbol {
  char code[3];
  char symbol;
  const char* name;
};

constexpr MapSymbol kSymbols[] = {
    // code symbol name
    {"00", '.', "space"},
    {"01", ':', "dirt"},
    {"02", 'X', "steel"},
    {"03", 'O', "boulder"},
    {"04", 'd', "diamond"},
    {"05", 'W', "wall"},
    {"06", 'f', "firefly"},
    {"07", 'b', "butterfly"},
    {"08", 'a', "amoeba"},
    {"09", 'm', "magic wall"},
    {"10", 'S', "space (start marker)"},
};
// Sets the size of counts, so each kSymbols entry has a counter at the same index.
constexpr int kSymbolCount = sizeof(kSymbols) / sizeof(kSymbols[0]);
constexpr char kUnknown = '?';

// Returns the index rather than the symbol, so Run can count cells as well as print them. Returns
// -1 for a code not in kSymbols.
int Index_Of(const char* record) {
  for (int i = 0; i < kSymbolCount; ++i) {
    if (record[0] == kSymbols[i].code[0] && record[1] == kSymbols[i].code[1]) return i;
  }
  return -1;
}

int Usage(FILE* out, int status) {
  std::fprintf(out,
               "usage: rubblerun_levelmap LEVEL\n"
               "Prints built-in Rubblerun level LEVEL (1 to %d) as a map of one character\n"
               "per cell under a ruler of column numbers, in the characters the level\n"
               "source is written in, then the legend with the count of each code.\n"
               "  -h, --help  this text\n"
               "Example:\n"
               "  rubblerun_levelmap 5\n",
               kLevelCount);
  return status;
}

int Run(int argc, char** argv) {
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  if (argc != 2) {
    Wrong_Argument("rubblerun_levelmap", "one LEVEL is wanted");
    return Usage(stderr, 2);
  }
  int level = 0;
  if (!Whole_Number("rubblerun_levelmap", "LEVEL", argv[1], 1, kLevelCount, level))
    return Usage(stderr, 2);

  // Cells take two characters each and levels are stored back to back, so level 3 starts 2 * 2 *
  // kLevelCells characters in.
  const char* records = Level_Table_Records() + 2 * (level - 1) * kLevelCells;
  // Every cell adds to exactly one of counts or unknown, so together they total kLevelWidth *
  // kLevelHeight.
  int counts[kSymbolCount] = {};
  int unknown = 0;
  std::printf("Level %d\n\n   ", level);
  for (int x = 0; x <= (kLevelWidth - 1) / 10 * 10; ++x)
    std::putchar(x % 10 == 0 ? '0' + x / 10 : ' ');
  std::printf("\n   ");
  for (int x = 0; x < kLevelWidth; ++x) std::putchar('0' + x % 10);
  std::putchar('\n');
  for (int y = 0; y < kLevelHeight; ++y) {
    std::printf("%2d ", y);
    for (int x = 0; x < kLevelWidth; ++x) {
      const int i = Index_Of(records + 2 * (kLevelWidth * y + x));
      if (i < 0) {
        ++unknown;
        std::putchar(kUnknown);
      } else {
        ++counts[i];
        std::putchar(kSymbols[i].symbol);
      }
    }
    std::putchar('\n');
  }
  std::printf("\nLegend:\n");
  for (int i = 0; i < kSymbolCount; ++i) {
    // Each name is padded to 22 columns, wider than the longest name, so the counts line up.
    std::printf("  '%c'  %s  %-22s %4d\n", kSymbols[i].symbol, kSymbols[i].code, kSymbols[i].name,
                counts[i]);
  }
  if (unknown > 0) std::printf("  '%c'  any other code      %4d\n", kUnknown, unknown);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Exit_Status("rubblerun_levelmap", Run(argc, argv));
}
