// magic_wall.cpp -- magic walls: waking, animating and going dormant again.
#include "brightvein/rules/rules.h"

void MagicWall() {}

void Activate_Magic_Walls() {}

void Deactivate_Magic_Walls() {}
