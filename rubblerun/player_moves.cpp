// player_moves.cpp -- the player's four one-cell moves: walking, taking a
// diamond, pushing a boulder sideways, the step repeat of a held key.
#include "rubblerun/rubblerun.h"

// Stand-ins until the moves are written: the player stays put.
void Move_Left() {}
void Move_Right() {}
void Move_Up() {}
void Move_Down() {}
