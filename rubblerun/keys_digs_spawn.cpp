// keys_digs_spawn.cpp -- the player's side of a frame besides the moves: the
// one typed key read per frame, the four digs, the level's restart from its
// loaded copy, the spawn sequence and the opening of the exit.
#include "rubblerun/rubblerun.h"

// The read is the frame's only pump: while the player is active each frame
// lasts at least its two ticks; while the player is dead or spawning nothing is
// read and the frames run unpaced.
void Keytest() {
  if (Meise_S <= 99) {
    catd_S = 0;
    return;
  }
  a_str = SysInkey();
  if (a_str.empty()) lmd_S = 0;
  // The moves and digs each key asks for come with the player's actions.
}

// Stand-ins until the player's actions are written.
void Dig_Left() {}
void Dig_Right() {}
void Dig_Up() {}
void Dig_Down() {}
void Board_Again() {}
void New_Meise() {}
void Make_Exit() {}
