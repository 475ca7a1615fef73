// creatures.cpp -- butterflies and fireflies: their patrols along the walls
// and the blasts when they touch the player or the amoeba.
#include "rubblerun/rubblerun.h"

// Stand-ins until the creatures' rules are written: they stay where they are.
void Butflies() {}
void Firflies() {}
