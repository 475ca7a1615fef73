// blasts.cpp -- the five blasts, the explosion's steps and the loss of a life.
#include "rubblerun/rubblerun.h"

// Stand-ins until the blasts are written: nothing blows up.
void Explode() {}
void Explode2() {}
void Explode3() {}
void Explode5() {}
void Explode6() {}
void Explosion() {}
