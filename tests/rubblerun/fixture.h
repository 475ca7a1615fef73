// fixture.h -- a clean Rubblerun for every test: the headless platform, every
// global as the program starts with it, and boards drawn as text rows in the
// legend of the level maps.
//
//   Set_Board({"XXXXX",
//              "X:O.X",
//              "X:PdX",
//              "XXXXX"});
//   Run_Frame();
//   EXPECT_EQ(Rows(b_SA, 0, 0, 5, 4), (Picture{"XXXXX", ...}));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/headless.h"
#include "rubblerun/rubblerun.h"
#include "tests/shared/board_pictures.h"
#include "tests/shared/solid_pictures.h"

// The tiles, as the level maps show them and more:
//   X  steel            :  dirt             .  space           W  wall
//   O  boulder          d  diamond (100)    f  firefly (524)   b  butterfly (300)
//   a  amoeba (531)     m  dormant magic wall                  M  active magic wall (520)
//   P  player 506..510  >  walking right    <  walking left    E  open exit
//   x  explosion (528)  0  no tile (code 0)
const Legend& Tile_Legend();
// extra first, then the tile legend, so extra entries win.
Legend Tile_Legend_With(std::initializer_list<LegendEntry> extra);

// The headless platform (started with these options), the program's start-up
// (SysInit, the game window and its pump) and every global at its
// program-start value.
void Reset_Rubblerun(const SysHeadlessOptions& options = {});
// Every global as at program start: layers, counters, rates, stamps, elapsed
// times and the camera 0, texts empty. A new global belongs here too.
void Reset_Globals();

// Writes the rows into the layer with the first character at (x0, y0)
// (tests/shared/board_pictures.h, here with Rubblerun's tiles by default).
void Set_Rows(Layer& layer, const Picture& rows, int x0 = 0, int y0 = 0,
              const Legend& legend = Tile_Legend());
// A committed board: the rows go into both a_SA and b_SA; a player character
// also sets the player cell.
void Set_Board(const Picture& rows, int x0 = 0, int y0 = 0, const Legend& legend = Tile_Legend());
// The whole level (x 0..39, y 0..21) in a_SA and b_SA: steel ring, this tile
// inside.
void Fill_Level(int16_t interior);
// w x h cells of the layer from (x0, y0) as rows; a code the legend lacks
// shows as '?' (tests/shared/board_pictures.h, with Rubblerun's tiles).
Picture Rows(const Layer& layer, int x0, int y0, int w, int h,
             const Legend& legend = Tile_Legend());

// Seconds of uptime at which Start_Test_Game begins: a stamp of 0 lies long
// past.
constexpr double kTestUptime = 3600;
// Start_Game after kTestUptime of uptime, the records in place, level 1 not
// yet loaded.
void Start_Test_Game(const SysHeadlessOptions& options = {});

// A picture set of one flat colour for every number the game draws, and for
// 512 and 535, which it must never fetch (tests/shared/solid_pictures.h).
const std::string& Solid_Pictures();
// The picture number whose solid colour the window shows at (x, y), or -1.
int Picture_At(int x, int y);

// The end a call came to: the program's exit status, or -1 when it returned.
template <typename Call>
int End_Status(Call call) {
  try {
    call();
  } catch (const SysProgramEnd& end) {
    return end.status;
  }
  return -1;
}

class RubblerunTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_Rubblerun(); }
};
