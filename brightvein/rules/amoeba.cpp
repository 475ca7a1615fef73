// amoeba.cpp -- the amoeba: animation, growth and its turning into boulders
// or diamonds.
#include "brightvein/rules/rules.h"

void Amoeba() {}

void Examine_Amoeba() {}

void Converttoboulders() {}

void Converttodaimonds() {}
