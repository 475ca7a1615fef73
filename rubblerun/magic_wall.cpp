// magic_wall.cpp -- magic walls: woken by a falling boulder or diamond, awake
// for 10 s, turning boulders into diamonds and diamonds into boulders.
#include "rubblerun/rubblerun.h"

// Stand-ins until the magic-wall rules are written: every wall sleeps.
void MagicWall() {}
void Activate_Magic_Walls() {}
