// level_table.cpp -- Rubblerun's 10 built-in caves, kept as maps: one source
// line per board row, one character per cell from x 0 to 39, a column ruler
// every six rows and the row number at the end of each line. The rows are
// packed into the loader's two-digit records when the game compiles, and a
// character outside the legend stops the compile.
//
// Legend: X steel 02, ':' dirt 01, '.' space 00, O boulder 03, d diamond 04,
// W wall 05, f firefly 06, b butterfly 07, a amoeba 08, m magic wall 09,
// S space 10 (marks level 1's start cell).
#include "rubblerun/level_table.h"

#include <array>
#include <cstddef>

namespace {

// Every row of every level, one after another with nothing in between.
// clang-format off
constexpr char kLevelText[] =
  // Level 1: Three bands of dirt and boulders split by two long walls, the upper one open at its
  // right end and the lower one at its left.
  // To win: take 12 of the 18 diamonds: wind east along the top band, drop through the gap on the
  // right, sweep the middle band west, drop through the gap on the left and run east along the floor
  // to the exit; digging under a boulder lets it fall, so step aside rather than down.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X::::::.::d:O.:::::O:O:::::::.::::O::::X"  // 1
    "X:OSO::::::.:::::::::Od::O::::.:::::.::X"  // 2
    "X::::::::::.::O:::::O:O::O::::::::O::::X"  // 3
    "XO:OO:::::::::O::::::O::O::::::::O:::::X"  // 4
    "XO:.O:::::::::.O::O::::::::O::::::O:OO:X"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:::.::O::::::::O:::::O:.O::::::::O:OO:X"  // 6
    "XWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW:::O::O:X"  // 7
    "X:.:::O::d:.::O:O::::::::::d:Od::::::.:X"  // 8
    "X::d:::::O:::::.::::::::OO.O::O::::O:::X"  // 9
    "X:::O::O:O::::::::::::::O.:O::O::::::::X"  // 10
    "X:O:::::O::::::::OOO:::::::O::.:d::::O:X"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:d::.::O:..:::::O:Od::d::::O:::O::d:.:X"  // 12
    "X:.O::::::::::::::O.O::O::::::::d::::::X"  // 13
    "X::::::::WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWX"  // 14
    "X.O:::::::::O:::d::::O:::::O:::O:::::::X"  // 15
    "X.O:::::::::.O::O::::::::O::::::O:OO::.X"  // 16
    "X:.::O::::::::O:::::O:..::::d:::O:OO:::X"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::Od::O::::::::O::::::O:Od::::::O:::X"  // 18
    "X:::.::O:.::O:OO:::::::::O:Od::::::.::OX"  // 19
    "X:d::::.:::::.:::::::::.:O::O::::O:::O:X"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 2: A walled treasury of four boulder-packed floors stands in a moat where a firefly
  // circles, with the exit right under the start.
  // To win: all ten diamonds lie in the treasury. Cross the moat behind the firefly, dig down
  // through the roof ('y') or up through the floor ('w') to reach a floor, take its diamonds (shove
  // boulders into the gaps where one is in the way) and leave by the same kind of hole; every hole
  // in the moat's banks is a door for the firefly. Come home and step down into the exit.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X......................................X"  // 1
    "X::::::::::::::::::::::::::::::::::::::X"  // 2
    "X::::::::::::::::::::::::::::::::::::::X"  // 3
    "X::::::.............f............::::::X"  // 4
    "X::::::.WWWWWWWWWWWWWWWWWWWWWWWW.::::::X"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::::.WO.O.OdOO.O.O.OOd.O.OO.W.::::::X"  // 6
    "X::::::.WWWWWWWWWWWWWWWWWWWWWWWW.::::::X"  // 7
    "X::::::.WO.OdO.O.OO.O.OO.OdO.OdW.::::::X"  // 8
    "X::::::.WWWWWWWWWWWWWWWWWWWWWWWW.::::::X"  // 9
    "X::::::.WdO.O.OO.OdO.O.OOO..OdOW.::::::X"  // 10
    "X::::::.WWWWWWWWWWWWWWWWWWWWWWWW.::::::X"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::::.W.OO.O.OdO.O.O.OO.Od..OW.::::::X"  // 12
    "X::::::.WWWWWWWWWWWWWWWWWWWWWWWW.::::::X"  // 13
    "X::::::..........................::::::X"  // 14
    "X::::::::::::::::::::::::::::::::::::::X"  // 15
    "XOO::::::::::::::::::::::::::::::::::::X"  // 16
    "XOOO::::::::............:::::::::::::::X"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XOOOO::::::::::::W:W:::::::::::::::OOOOX"  // 18
    "XOOOOO:::::::::::W:W::::::::::::::OOOOOX"  // 19
    "XOOOOOO::::::::::W:W:::::::::::::OOOOOOX"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 3: Four honeycombs of brick cells, each cell sealing a diamond under a boulder with two
  // rows of boulders piled on top; nothing moves until you dig.
  // To win: every one of the 24 diamonds is needed. Tunnel under a comb, dig up through a cell's
  // floor ('w'), step in, dig the diamond out above you ('w'), then drop straight back down and step
  // aside before the boulders pour down the hole. The brick divider between the halves opens only at
  // rows 9 and 19, and the exit waits in a brick slot on the right.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X:::::::::::::::::::W::::::::::::::::::X"  // 1
    "X::::OOOOOOOOOOOOO::W::OOOOOOOOOOOOO:::X"  // 2
    "X::::OOOOOOOOOOOOO::W::OOOOOOOOOOOOO:::X"  // 3
    "X::::WOWOWOWOWOWOW::W::WOWOWOWOWOWOW:::X"  // 4
    "X::::WdWdWdWdWdWdW::W::WdWdWdWdWdWdW:::X"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::WWWWWWWWWWWWW::W::WWWWWWWWWWWWW:::X"  // 6
    "X:::::::::::::::::::W::::::::::::::::::X"  // 7
    "X:::::::::::::::::::W::::::::::::::::::X"  // 8
    "X::::::::::::::::::::::::::::::::::::::X"  // 9
    "X:::::::::::::::::::W::::::::::::::::::X"  // 10
    "X:::::::::::::::::::W::::::::::::::::::X"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::OOOOOOOOOOOOO::W::OOOOOOOOOOOOO:::X"  // 12
    "X::::OOOOOOOOOOOOO::W::OOOOOOOOOOOOO:::X"  // 13
    "X::::WOWOWOWOWOWOW::W::WOWOWOWOWOWOW:::X"  // 14
    "X::::WdWdWdWdWdWdW::W::WdWdWdWdWdWdW:::X"  // 15
    "X::::WWWWWWWWWWWWW::W::WWWWWWWWWWWWW:::X"  // 16
    "X:::::::::::::::::::W:::::::::::::::WWWX"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:::::::::::::::::::W::::::::::::::::::X"  // 18
    "X:::::::::::::::::::::::::::::::::::WWWX"  // 19
    "X:::::::::::::::::::W::::::::::::::::::X"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 4: Four butterflies dance in four small hollows, two above and two below a fence of
  // boulders with three gaps, and a single boulder sits on the dirt beside where each hollow's shaft
  // must go.
  // To win: each butterfly must become nine diamonds, all 36 are needed. Stand two cells above a
  // hollow's left column, dig down ('y') and up ('w') to open a three-cell shaft, climb the shaft
  // and go over the boulder to its far side, and push it into the shaft as the butterfly swings into
  // the hollow's left column; you stay outside the blast, so all nine cells turn to diamonds. A miss
  // loses the boulder or lets the butterfly climb the shaft after you: touch a butterfly to start
  // again.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X::::::::::::::::::::::::::::::::::::::X"  // 1
    "X::::::::O::::::::::::::::::::O::::::::X"  // 2
    "X::::::::::::::::::::::::::::::::::::::X"  // 3
    "X::::::::::::::::::::::::::::::::::::::X"  // 4
    "X:::::::..:::::::::::::::::::..::::::::X"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:::::::.b:::::::::::::::::::.b::::::::X"  // 6
    "X::::::::::::::::::::::::::::::::::::::X"  // 7
    "X::::::::::::::::::::::::::::::::::::::X"  // 8
    "X::::::::::::::::::::::::::::::::::::::X"  // 9
    "XOOO:OOOOOOOOOOOOOOO:OOOOOOOOOOOOOO:OOOX"  // 10
    "X::::::::::::::::::::::::::::::::::::::X"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::::::::::::::::::::::::::::::::::::X"  // 12
    "X:::::::::::O::::::::::::::::O:::::::::X"  // 13
    "X::::::::::::::::::::::::::::::::::::::X"  // 14
    "X::::::::::::::::::::::::::::::::::::::X"  // 15
    "X::::::::::..:::::::::::::::..::::O::::X"  // 16
    "X::::O:::::.b::::::O::::::::.b::::O::::X"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:::OOO:::::::::::OOO:::::::::::::O::::X"  // 18
    "X::::::::::::::::::::::::::::::::::::::X"  // 19
    "X::::::::::::::::::::::::::::::::::::::X"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 5: A bare steel vault where one butterfly dances a tight square under a boulder balanced
  // on a single clod of dirt.
  // To win: stand just left of the clod and dig it away ('s') as the butterfly swings into the left
  // half of its square; the boulder drops onto it and eight cells around turn to diamonds, of which
  // six are needed. A missed drop leaves the butterfly alive: touch it to start again.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X..................XXXXXXXXXXXXXXXXXXXXX"  // 1
    "X..................XXXXXXXXXXXXXXXXXXXXX"  // 2
    "X..................XXXXXXXXXXXXXXXXXXXXX"  // 3
    "X........O.........XXXXXXXXXXXXXXXXXXXXX"  // 4
    "X........:.........XXXXXXXXXXXXXXXXXXXXX"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X..................XXXXXXXXXXXXXXXXXXXXX"  // 6
    "X.........b........XXXXXXXXXXXXXXXXXXXXX"  // 7
    "X..................XXXXXXXXXXXXXXXXXXXXX"  // 8
    "X..................XXXXXXXXXXXXXXXXXXXXX"  // 9
    "X..................XXXXXXXXXXXXXXXXXXXXX"  // 10
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 12
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 13
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 14
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 15
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 16
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 18
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 19
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 6: Eight fireflies pace sealed slots in a plain of dirt, each slot with a diamond tucked
  // against it.
  // To win: take four of the eight. Dig each diamond out from two cells away ('w', 'y', 'a' or 's')
  // and run at once: the hole opens the slot, and its firefly follows your tunnels from then on.
  // Keep your tunnels clear of the other slots and take the last diamonds on the way to the exit.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X::::::::::::::::::::::::::::::::::::::X"  // 1
    "X::::::::::::::::f:::::::::::::::::::::X"  // 2
    "X::::.......f::::.::::::::::::::::f::::X"  // 3
    "X:::::::d::::::::.::::::::::::::::.::::X"  // 4
    "X::::::::::::::::.::::::::::::::::.::::X"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::::::::::::::.d:::.......f::::.::::X"  // 6
    "X::::::::::::::::.:::::::d::::::::.::::X"  // 7
    "X::::::::::::::::.:::::::::::::::d.::::X"  // 8
    "X::::::::::::::::.::::::::::::::::.::::X"  // 9
    "X:::::::::::::::::::::::::::::::::.::::X"  // 10
    "X::::::::::::::::::::::::::::::f:::::::X"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:::::::::::::f::::::::::::::::.:::::::X"  // 12
    "X::.......f:::.:::::::::::::::d.:::::::X"  // 13
    "X:::::d:::::::.::::::::::::::::.:::::::X"  // 14
    "X:::::::::::::.d:::::::::::::::.:::::::X"  // 15
    "X:::::::::::::.:::::.......f:::.:::::::X"  // 16
    "X:::::::::::::.:::::::::d::::::.:::::::X"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:::::::::::::.::::::::::::::::.:::::::X"  // 18
    "X:::::::::::::.::::::::::::::::::::::::X"  // 19
    "X::::::::::::::::::::::::::::::::::::::X"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 7: Firefly town: four walled blocks, each with a diamond in its dirt heart, stand in a
  // grid of streets patrolled by eight fireflies, under a band of rubble with four more diamonds
  // among the boulders.
  // To win: take any four. Cross a street between patrols, or dig up through a block's floor and out
  // through its roof ('w'); a firefly turns into any hole on its side of the street. The dirt under
  // a boulder above the top street can be dug to drop the boulder onto a passing firefly. The start
  // and the exit both lie below the town.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X:::::::::::::::::.....................X"  // 1
    "X:O:O:O:O:O:O:O:O::::::::::::::::::::::X"  // 2
    "XO:OO:O:OO:O:OO:O:OO:O:OO:O:OO:O:OO:O:OX"  // 3
    "X:OO:OO:OO:OO:OO:OO:OO:OO:OO:OO:OO:OO::X"  // 4
    "XO:O:OdO:O:O:O:O:OdO:O:O:O:O:OdO:O:OdO:X"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XOO:OO:OO:OO:OO:OO:OO:OO:OO:OO:OO:OO:O:X"  // 6
    "X::::::::::::::::::::::::::::::::::::::X"  // 7
    "X::::::::::::::::::::::::::::::::::::::X"  // 8
    "X:f........f........f........f.........X"  // 9
    "X:.WWWWWWWW.WWWWWWWW.WWWWWWWW.WWWWWWWW.X"  // 10
    "X:.W::::::W.W::::::W.W::::::W.W::::::W.X"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:.W:::d::W.W::d:::W.W:::d::W.W::d:::W.X"  // 12
    "X:.W::::::W.W::::::W.W::::::W.W::::::W.X"  // 13
    "X:.WWWWWWWW.WWWWWWWW.WWWWWWWW.WWWWWWWW.X"  // 14
    "X:.........f........f........f........fX"  // 15
    "X:WWWWWWWWWWWWWWWWWW:::::::::::::::::::X"  // 16
    "X::::::::::::::::::::::::::::::::::::::X"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::::::::::::::::::::::::::::::::::::X"  // 18
    "X::::::::::::::::::::::::::::::::::::::X"  // 19
    "X::::::::::::::::::::::::::::::::::::::X"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 8: A walled seed bed on the floor holds two cells of amoeba, below a tunnel ring where
  // five fireflies circle a boulder island, with the entrance hall and a field of rubble above.
  // To win: the amoeba fills its twelve-cell bed in a few minutes and turns to diamonds three
  // minutes after it last grew. Meanwhile gather the six diamonds in the rubble and on the island's
  // cairns (dirt dug under the rubble's lowest row drops boulders into the ring, onto the
  // fireflies), then cross the ring, dig down through the bed's roof ('y') for at least nine of its
  // twelve diamonds, and climb back to the exit slot at the top right, dug into from above.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X:::::::::.........................::::X"  // 1
    "X:::::::::.........................::::X"  // 2
    "X:::::::::.........................::::X"  // 3
    "X:O::O:::O::O:::O::O:::O::O:::O::O::WWWX"  // 4
    "XOO:O:OdO:OO:O::OO:dO:O:OO:O:O:OdO:W:::X"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XO:OO:OO:OO:OO:OO:OO:O::O::O::O::O::WWWX"  // 6
    "X:O:O:O:O:O:O:O:O:O:O:O:O:O:O:O:O:O:O::X"  // 7
    "X::::::::::::::::::::::::::::::::::::::X"  // 8
    "X.......f.....................f........X"  // 9
    "X.::::::::::::::::::::::::::::::::::::.X"  // 10
    "X.::::d:::::O:::::d:::::O:::::d:::::::.X"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "Xf:::OOO:::OOO:::OOO:::OOO:::OOO::::::fX"  // 12
    "X.::OOOOO:OOOOO:OOOOO:OOOOO:OOOOO:::::.X"  // 13
    "X.::::::::::::::::::::::::::::::::::::.X"  // 14
    "X...................f..................X"  // 15
    "X::::::::::::::::::::::::::::::::::::::X"  // 16
    "X:::::::::::::::WWWWWWWW:::::::::::::::X"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:::::::::::::::WW::::WW:::::::::::::::X"  // 18
    "X::::::::::::::::W:aa:W::::::::::::::::X"  // 19
    "X::::::::::::::::W::::W::::::::::::::::X"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 9: The mill: eight sleeping magic walls lie under a row of boulders held up by one row of
  // dirt, between two firefly cloisters that each guard a walled core of boulders and diamonds.
  // To win: walk the dirt row under the mill's boulders from left to right without stopping: the
  // first boulder to land wakes the walls and is lost, the other seven drop through as diamonds into
  // the bin below, which is open at its sides. Make up the ten from the cores (dig down through a
  // core's roof from the cloister path, between the fireflies) and leave along the roof gallery to
  // the exit at the top left.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X..................::::::::::::::::::::X"  // 1
    "X.:::::::::::::::::::::::::::::::::::::X"  // 2
    "X......::::::::::::::::::O:O::O:O::O:O:X"  // 3
    "X::O:O:O:O:O::::::::::::OO:OO:OO:OO:OO:X"  // 4
    "X:OO:OO:OO:O:::::::::::O:O:O:O:O:O:O:OOX"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::::::::::::::::::::::::::::::::::::::X"  // 6
    "X::O:O:O:O:O::OOOOOOOO::OO:OO:OO:OO:OO:X"  // 7
    "X:OO:OO:OO:O:::::::::::O:O:O:O:O:O:O:OOX"  // 8
    "X::::::::::::W........W::::::::::::::::X"  // 9
    "X::O:O:O:O:::WmmmmmmmmW:OO:OO:OO:OO:OO:X"  // 10
    "X::::::::::::W........W::::::::::::::::X"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:::::::::::::........:::::::::::::::::X"  // 12
    "X:::::::::::::........::::f...........:X"  // 13
    "X:f........::::WWWWWW:::::.WWWWWWWWWW.:X"  // 14
    "X:.WWWWWWW.:::::::::::::::.:O:O:O:O::.:X"  // 15
    "X:.:O:O:O:.:::::::::::::::.:OdO:OdOO:.:X"  // 16
    "X:.:OdOdO:.:::::::::::::::.:OOOdOOOO:.:X"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X:.:OOOOO:.:::::::::::::::.:OOOOOOOO:.:X"  // 18
    "X:.WWWWWWW.:::::::::::::::.WWWWWWWWWW.:X"  // 19
    "X:........f:::::::::::::::...........f:X"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21

  // Level 10: A steel box packed with dirt where eight fireflies sit like mines, each with a boulder
  // two cells above it and a diamond right below it, with safe diamonds in the lanes between them.
  // To win: nothing moves until you dig. Never stand next to a firefly and never open a tunnel
  // beside one. The eight diamonds in the passages between the mines are enough; a diamond under a
  // mine can be dug out from below ('w') if you run at once; and digging out the dirt beside a
  // mine's boulder drops it on the mine, clearing a crater along with what was in it.
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 0
    "X::::::::::::::::::XXXXXXXXXXXXXXXXXXXXX"  // 1
    "X:::OO::OO::OO::OO:XXXXXXXXXXXXXXXXXXXXX"  // 2
    "XO:::O:::O:::O:::O:XXXXXXXXXXXXXXXXXXXXX"  // 3
    "X:d:f:d:f:d:f:d:f::XXXXXXXXXXXXXXXXXXXXX"  // 4
    "XO::d:::d:::d:::d:OXXXXXXXXXXXXXXXXXXXXX"  // 5
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "X::O:::O:::O:::O:::XXXXXXXXXXXXXXXXXXXXX"  // 6
    "X:::O:::O:::O:::O::XXXXXXXXXXXXXXXXXXXXX"  // 7
    "X::f:d:f:d:f:d:f:d:XXXXXXXXXXXXXXXXXXXXX"  // 8
    "X:OdO:OdO:OdO:OdO:OXXXXXXXXXXXXXXXXXXXXX"  // 9
    "X::::::::::::::::::XXXXXXXXXXXXXXXXXXXXX"  // 10
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 11
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 12
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 13
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 14
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 15
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 16
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 17
  //   0         1         2         3
  //   0123456789012345678901234567890123456789
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 18
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 19
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 20
    "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"  // 21
    ;
// clang-format on

static_assert(sizeof(kLevelText) == kLevelCount * kLevelHeight * kLevelWidth + 1,
              "every level needs 22 rows of 40 cells");

struct MapCode {
  char symbol;
  char code[3];
};

constexpr MapCode kLegend[] = {
    {'.', "00"}, {':', "01"}, {'X', "02"}, {'O', "03"}, {'d', "04"}, {'W', "05"},
    {'f', "06"}, {'b', "07"}, {'a', "08"}, {'m', "09"}, {'S', "10"},
};

constexpr const MapCode* Code_Of(char symbol) {
  for (const MapCode& entry : kLegend) {
    if (entry.symbol == symbol) return &entry;
  }
  return nullptr;
}

constexpr bool Every_Cell_In_Legend() {
  for (int i = 0; i < kLevelRecords; ++i) {
    if (Code_Of(kLevelText[i]) == nullptr) return false;
  }
  return true;
}

static_assert(Every_Cell_In_Legend(), "a level map holds a character outside the legend");

constexpr std::array<char, 2 * kLevelRecords> Pack_Records() {
  std::array<char, 2 * kLevelRecords> records{};
  for (int i = 0; i < kLevelRecords; ++i) {
    const MapCode* entry = Code_Of(kLevelText[i]);
    records[static_cast<std::size_t>(2 * i)] = entry->code[0];
    records[static_cast<std::size_t>(2 * i + 1)] = entry->code[1];
  }
  return records;
}

constexpr std::array<char, 2 * kLevelRecords> kRecords = Pack_Records();

}  // namespace

const char* Level_Table_Records() {
  return kRecords.data();
}
