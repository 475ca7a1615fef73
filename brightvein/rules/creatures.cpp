// creatures.cpp -- butterflies and fireflies: animation, patrol and what
// they do to the player and the amoeba.
#include "brightvein/rules/rules.h"

void Butflies() {}

void Firflies() {}
