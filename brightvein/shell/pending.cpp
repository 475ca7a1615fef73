// pending.cpp -- stand-ins for the parts of the shell not written yet, so the
// game builds and its frame loop runs meanwhile. Each group belongs to the
// file named above it; whoever writes that file moves the group there.
#include "brightvein/shell/shell.h"

// ---- level_file.cpp --------------------------------------------------------
void Load_Level() {}

// ---- editor.cpp ------------------------------------------------------------
void Run_Level_Editor() {}
