// dig_spawn_exit.cpp -- digging without moving, the spawn sequence that
// brings the player back, and opening the exit.
#include "brightvein/rules/rules.h"

void Dig_Left() {}

void Dig_Right() {}

void Dig_Up() {}

void Dig_Down() {}

void New_Meise() {}

void Make_Exit() {}
