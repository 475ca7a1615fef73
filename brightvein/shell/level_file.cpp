// level_file.cpp -- the level file "Level.dat": the editor saves its level
// there and loads it back; the menu plays it as level 0. Every failing file
// operation has shown its alert in the platform already.
#include "brightvein/shell/shell.h"

SysText d_str;

namespace {

constexpr int kPrefix = 5;  // "Data ", dropped unread

// The line just read, without its first five characters and without any
// comma or space: the codes back to back in a_str.
void Read_Level_Line() {
  a_str = SysLineInput(1);
  a_str = a_str.from(kPrefix);
  b_str = "";
  for (int i = 0; i < a_str.size(); ++i) {
    if (a_str[i] != ',' && a_str[i] != ' ') b_str += static_cast<char>(a_str[i]);
  }
  a_str = b_str;
}

// The code of column x in the line: two characters, fewer where the line
// ran out.
void Take_Code(int x) {
  b_str = a_str.mid(2 * x, 2);
}

// The editor keeps only level codes in c_SA; anything else would not read
// back as a code, so it is written as space.
SysText Two_Digits(int code) {
  if (code < 0 || code > 99) code = 0;
  const char digits[2] = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
  return SysText(digits, 2);
}

}  // namespace

// The lookup's "not found" is the usual answer before the first save.
void Opens(const SysText& mode, const char* name) {
  const int err = SysFileLookup(SysAppFolder(18), SysAppFolder(19), name);
  if (err != 0 && err != kSysFileNotFound) {
    const SysText message = SysText("Unexpected FSMakeFSSpec error ") + SysStr(err);
    SysStopMessage(message.c_str(), 1368);
  }
  if (mode == "O") {
    SysOpenOutput(1, name);
  } else if (mode == "I") {
    SysOpenInput(1, name);
  }
}

void Save_Level_File() {
  Opens("O", kLevelFileName);
  d_str = "Data ";
  for (int y = 0; y <= kLevelHeight - 1; ++y) {
    for (int x = 0; x <= kLevelWidth - 1; ++x) {
      b_str = Two_Digits(c_SA(x, y));
      if (d_str.size() != kPrefix) d_str += ',';
      d_str += b_str;
    }
    SysRoute(1);
    SysPrintToFile(d_str, true);
    SysRoute(0);
    d_str = "Data ";
  }
  SysClose(1);
}

// Clears no layer: a cell whose code is missing or unknown keeps its tile.
// The exit hides as a copy of its right-hand neighbour until it opens.
void Load_Level() {
  Opens("I", kLevelFileName);
  rd_S = 0;
  for (y_S = 0; y_S <= kLevelHeight - 1; ++y_S) {
    Read_Level_Line();
    for (x_S = 0; x_S <= kLevelWidth - 1; ++x_S) {
      Take_Code(x_S);
      if (const LevelCodeRow* row = Level_Code_By_Text(b_str)) Load_Cell(row->file);
    }
  }
  SysClose(0);
  a_SA(xziel_S, yziel_S) = TILE_DIRT;
  b_SA(xziel_S, yziel_S) = TILE_DIRT;
  b_SA(xziel_S, yziel_S) = b_SA(xziel_S + 1, yziel_S);
  Daimonds_S = 0;
  Meise_S = 0;
  level_S = 0;
}

void Load_Editor_Level() {
  Opens("I", kLevelFileName);
  for (y_S = 0; y_S <= kLevelHeight - 1; ++y_S) {
    Read_Level_Line();
    for (x_S = 0; x_S <= kLevelWidth - 1; ++x_S) {
      Take_Code(x_S);
      const LevelCodeRow* row = Level_Code_By_Text(b_str);
      if (row == nullptr || row->editor.tile == kLoadNoMatch) continue;
      b_SA(x_S, y_S) = row->editor.tile;
      c_SA(x_S, y_S) = row->number;
    }
  }
  SysClose(0);
}
