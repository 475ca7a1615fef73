// amoeba.cpp -- the amoeba: its growth into dirt and space, and its conversions
// into boulders when it grows too big and into diamonds when it stalls.
#include "rubblerun/rubblerun.h"

// Stand-ins until the amoeba's rules are written: it neither grows nor counts.
void Amoeba() {}
void Converttoboulders() {}
void Converttodaimonds() {}
