// falling.cpp -- boulders and diamonds: falling, rolling, crushing and their
// passage through magic walls.
#include "brightvein/rules/rules.h"

void Boulders() {}

void Daimonds() {}
