// whole_run_test.cpp -- the whole program on the headless platform, scripted
// like a player: a key on the title, the built-in levels from the menu, a
// walk through level 1 to a diamond, Esc back to the menu.
#include "tests/brightvein/fixture.h"

namespace {

struct Stuck {};

// What the run looked like when it came back to the menu.
struct Seen {
  bool in_menu = false;
  Picture board;
  int16_t typ_x = 0, typ_y = 0, diamonds = 0, lives = 0, level = 0, meise = 0, menue = 0;
  int16_t player_tile = 0;
};

// The walk, one held arrow at a time, from the start cell (13, 13): up its
// column to row 4, right through the dirt to column 17, down onto the
// diamond at (17, 5). Then Esc until the menu shows.
struct Walk {
  int leg = 0;
  int calls = 0;
  Seen seen;
};

void Hold_Only(int key) {
  SysHeadlessReleaseAllKeys();
  if (key >= 0) SysHeadlessSetKey(key, true);
}

void Walk_To_The_Diamond(void* user) {
  auto* walk = static_cast<Walk*>(user);
  if (++walk->calls > 2000000) throw Stuck{};
  if (menue_S != 2 || walk->seen.in_menu) return;  // title and first menu: typed keys
  switch (walk->leg) {
    case 0:  // the spawn sequence: no key acts yet
      if (Meise_S > 99) walk->leg = 1;
      break;
    case 1:
      Hold_Only(kKeyUp);
      if (typ_y_S == 4) walk->leg = 2;
      break;
    case 2:
      Hold_Only(kKeyRight);
      if (typ_x_S == 17) walk->leg = 3;
      break;
    case 3:
      Hold_Only(kKeyDown);
      if (Daimonds_S == 1) walk->leg = 4;
      break;
    case 4:
      Hold_Only(kKeyEsc);
      // The menu starts on its first item; during the game it stood on the
      // second.
      if (wahl_S == 0) {
        Hold_Only(-1);
        const Legend legend = Tile_Legend_With({{'@', TILE_PLAYER_RIGHT, TILE_PLAYER_UP_LAST},
                                                {'@', TILE_PLAYER, TILE_PLAYER_BLINK_LAST}});
        walk->seen = {true,       Rows(a_SA, 11, 2, 9, 5, legend),
                      typ_x_S,    typ_y_S,
                      Daimonds_S, lives_S,
                      level_S,    Meise_S,
                      menue_S,    a_SA(typ_x_S, typ_y_S)};
        SysHeadlessRequestQuit();  // ends the program after this menu pass
      }
      break;
  }
}

using WholeRunTest = BrightveinTest;

TEST_F(WholeRunTest, TitleMenuLevelOneADiamondAndBackToTheMenu) {
  SysHeadlessOptions options;
  options.us_per_clock_read = 20;
  Reset_Brightvein(options);
  SysHeadlessType(" \x1f\r");           // leave the title, down to the built-in levels, choose
  SysHeadlessSetMouse(100, 100, true);  // every frame pumps once: 2 ticks a frame
  Walk walk;
  SysHeadlessSetHook(Walk_To_The_Diamond, &walk);

  int status = -1;
  try {
    Run_Program();
  } catch (const SysProgramEnd& end) {
    status = end.status;
  } catch (const Stuck&) {
    ADD_FAILURE() << "the walk never ended; it stopped on leg " << walk.leg;
  }
  SysHeadlessSetHook(nullptr, nullptr);

  EXPECT_EQ(status, 0);
  ASSERT_TRUE(walk.seen.in_menu);
  EXPECT_EQ(walk.seen.menue, 2);
  EXPECT_EQ(walk.seen.level, 1);
  EXPECT_EQ(walk.seen.lives, 1000);
  EXPECT_EQ(walk.seen.diamonds, 1);
  EXPECT_EQ(walk.seen.meise, 100);
  EXPECT_EQ(walk.seen.typ_x, 17);
  EXPECT_EQ(walk.seen.typ_y, 5);
  EXPECT_TRUE(Is_Player(walk.seen.player_tile));
  // Columns 11 to 19, rows 2 to 6: the walked cells are empty, the dirt
  // dug, the diamond taken, its neighbours in place.
  EXPECT_EQ(walk.seen.board, (Picture{
                                 "         ",  // row 2
                                 "         ",  // row 3
                                 "       ..",  // row 4
                                 "    .o@**",  // row 5
                                 "    .o22.",  // row 6
                             }));
}

}  // namespace
