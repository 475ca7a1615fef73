// levelmap.cpp -- a built-in Brightvein level as a map, straight from the
// level table the game compiles.
#include <cstdio>
#include <cstring>

#include "brightvein/shell/shell.h"
#include "tools/usage.h"

namespace {

// Prints one built-in level as a character map: Run checks the LEVEL argument, finds that level's
// block of two-character cell codes in the compiled table, and prints a column ruler, then each
// row under its number. Symbol_Of maps each code to a character through kSymbols, which also
// supplies the legend printed at the end.
struct MapSymbol {
  char code[3];
  char symbol;
  const char* name;
};

constexpr MapSymbol kSymbols[] = {
    // code symbol name
    {"00", ' ', "space"},      {"01", '.', "dirt"},       {"02", '#', "steel"},
    {"03", 'O', "boulder"},    {"04", '*', "diamond"},    {"05", '=', "wall"},
    {"06", 'F', "firefly"},    {"07", 'B', "butterfly"},  {"08", 'A', "amoeba"},
    {"09", 'M', "magic wall"}, {"10", '_', "space (10)"}, {"11", '1', "block 1"},
    {"12", '2', "block 2"},    {"13", '3', "block 3"},    {"14", '4', "block 4"},
    {"15", 'o', "bubble"},     {"16", 'f', "follower"},   {"17", 'x', "blast wall"},
    {"98", 'S', "start cell"}, {"99", 'E', "exit cell"},
};
constexpr char kUnknown = '?';

// Compares only the record's first two characters, so records need no terminator. A code not
// listed in kSymbols gives kUnknown.
char Symbol_Of(const char* record) {
  for (const MapSymbol& s : kSymbols) {
    if (record[0] == s.code[0] && record[1] == s.code[1]) return s.symbol;
  }
  return kUnknown;
}

int Usage(FILE* out, int status) {
  std::fprintf(out,
               "usage: levelmap LEVEL\n"
               "Prints built-in Brightvein level LEVEL (1 to %d) as a map of one character\n"
               "per cell under a ruler of column numbers, then the legend of characters\n"
               "and level file codes.\n"
               "  -h, --help  this text\n"
               "Example:\n"
               "  levelmap 5\n",
               kLevelCount);
  return status;
}

int Run(int argc, char** argv) {
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  if (argc != 2) {
    Wrong_Argument("levelmap", "one LEVEL is wanted");
    return Usage(stderr, 2);
  }
  int level = 0;
  if (!Whole_Number("levelmap", "LEVEL", argv[1], 1, kLevelCount, level)) return Usage(stderr, 2);

  // Levels lie one after another at two characters per cell, so level 5 starts 2 * 4 * kLevelCells
  // characters in. Whole_Number has already limited level to 1 through kLevelCount.
  const char* records = Level_Table_Records() + 2 * (level - 1) * kLevelCells;
  std::printf("Level %d\n\n   ", level);
  // Prints the tens digit at every tenth column. With a width of 40 the loop stops at 30 and
  // prints 0, 1, 2 and 3 ten places apart. The three leading spaces line up with the row labels.
  for (int x = 0; x <= (kLevelWidth - 1) / 10 * 10; ++x)
    std::putchar(x % 10 == 0 ? '0' + x / 10 : ' ');
  std::printf("\n   ");
  for (int x = 0; x < kLevelWidth; ++x) std::putchar('0' + x % 10);
  std::putchar('\n');
  for (int y = 0; y < kLevelHeight; ++y) {
    std::printf("%2d ", y);
    for (int x = 0; x < kLevelWidth; ++x)
      std::putchar(Symbol_Of(records + 2 * (kLevelWidth * y + x)));
    std::putchar('\n');
  }
  std::printf("\nLegend:\n");
  for (const MapSymbol& s : kSymbols) std::printf("  '%c'  %s  %s\n", s.symbol, s.code, s.name);
  std::printf("  '%c'  any other code\n", kUnknown);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Exit_Status("levelmap", Run(argc, argv));
}
