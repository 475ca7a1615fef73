// player_moves.cpp -- the player's four moves: walking, pushing, collecting
// and the walk frames.
#include "brightvein/rules/rules.h"

void Move_Left() {}

void Move_Right() {}

void Move_Up() {}

void Move_Down() {}
