// blasts.cpp -- the blasts set off by falling objects and creatures, the
// explosion cells they leave, and the loss of a life.
#include "brightvein/rules/rules.h"

void Explode() {}

void Explode2() {}

void Explode3() {}

void Explode5() {}

void Explode6() {}

void Explosion() {}
