// followers_bubbles.cpp -- followers that chase the player and bubbles that
// rise and burst.
#include "brightvein/rules/rules.h"

void Follower() {}

void Bubbles() {}
