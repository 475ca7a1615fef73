// fixture.h -- a clean Brightvein for every test: the headless platform, every
// global as the program starts with it, and boards drawn as text rows.
//
//   Set_Board({"#####",
//              "#o  #",
//              "#.P*#",
//              "#####"});
//   Run_Frame();
//   EXPECT_EQ(Rows(b_SA, 0, 0, 5, 4), (Picture{"#####", ...}));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "brightvein/shell/shell.h"
#include "platform/headless.h"
#include "tests/shared/board_pictures.h"

// The tiles:
//   #  steel             .  dirt              ' ' space          w  wall
//   o  boulder           *  diamond (100)     P  player 506..510
//   >  walking right     <  walking left      v  walking down    ^  walking up
//   B  butterfly (300)   F  firefly (724)     A  amoeba (570)    M  dormant magic wall
//   m  active magic wall X  explosion (8100)  b  bubble          f  follower (5010)
//   E  open exit         q  blast wall        1..4  blocks       0  no tile (code 0)
const Legend& Tile_Legend();
// extra first, then the tile legend, so extra entries win.
Legend Tile_Legend_With(std::initializer_list<LegendEntry> extra);

// The headless platform (started with these options), the program's start-up
// (SysInit and the game window) and every global at its program-start value.
void Reset_Brightvein(const SysHeadlessOptions& options = {});
// Every global of the rules and the shell as at program start: layers and
// counters 0, stamps, rates and elapsed times 0, texts empty. A new global
// belongs here too.
void Reset_Globals();
// What Start_Game sets before it loads a level: rates, lives, walk frames.
void Start_Test_Game();

// Writes the rows into the layer with the first character at (x0, y0)
// (tests/shared/board_pictures.h, here with Brightvein's tiles by default).
void Set_Rows(Layer& layer, const Picture& rows, int x0 = 0, int y0 = 0,
              const Legend& legend = Tile_Legend());
// A committed board: the rows go into both a_SA and b_SA; a player character
// also sets the player cell.
void Set_Board(const Picture& rows, int x0 = 0, int y0 = 0, const Legend& legend = Tile_Legend());
// The whole level (x 0..39, y 0..21) in a_SA and b_SA: steel frame, this
// tile inside.
void Fill_Level(int16_t interior);
// w x h cells of the layer from (x0, y0) as rows; a code the legend lacks
// shows as '?' (tests/shared/board_pictures.h, with Brightvein's tiles).
Picture Rows(const Layer& layer, int x0, int y0, int w, int h,
             const Legend& legend = Tile_Legend());

// A new, empty folder of this test's own, for the program's files.
std::string Fresh_Test_Folder();

// Seconds of uptime at which Start_Test_Level begins: any stamp of 0 lies
// long past.
constexpr double kTestUptime = 3600;
// A new game's level after kTestUptime of uptime: a steel frame round dirt,
// the player's tile and the start cell at (x, y), the exit cell at (30, 10),
// the level started (the player not yet active).
void Start_Test_Level(int x, int y);

// A new game at 10 s, the level a steel frame round dirt, the player active
// (wherever a test puts it).
void New_Player_Game();

class BrightveinTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Brightvein(); }
};
