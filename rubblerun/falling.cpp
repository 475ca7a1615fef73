// falling.cpp -- boulders and diamonds: their falls and rolls, the crush of the
// player, the blasts they set off and their way through awake magic walls.
#include "rubblerun/rubblerun.h"

// Stand-ins until the falling rules are written: the cell stays as it is.
void Boulders() {}
void Daimonds() {}
