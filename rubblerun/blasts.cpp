// blasts.cpp -- the five blasts, the explosion's steps and the loss of a life.
// A blast rewrites a block of 3 x 3 cells round the scan cell at once: into
// explosion tiles, or into diamonds where a butterfly dies.
#include <cstdint>

#include "rubblerun/rubblerun.h"

namespace {

// One blast: its block, what it writes and what it leaves for the rest of
// the frame.
struct BlastKind {
  int top;             // the block's first row from the scan cell: 0 below, -1 centred
  int16_t tile;        // written into every changed cell
  bool claims;         // the changed cells are claimed
  bool clears_now;     // the changed cells' current tile becomes space at once
  bool changes_steel;  // steel inside the frame is changed too
  bool spares_player;  // player tiles are left alone
  bool takes_life;     // the player's cell becomes space and a life is lost
};

// clang-format off
//                               top  tile            claims clears steel  spares kills
constexpr BlastKind kExplode  = { 0,  TILE_EXPLOSION, false, true,  false, false, false};
constexpr BlastKind kExplode2 = { 0,  TILE_EXPLOSION, true,  false, false, false, true};
constexpr BlastKind kExplode3 = {-1,  TILE_EXPLOSION, true,  false, false, false, true};
constexpr BlastKind kExplode5 = {-1,  TILE_EXPLOSION, false, false, false, false, false};
constexpr BlastKind kExplode6 = {-1,  TILE_DIAMOND,   true,  false, true,  true,  false};
// clang-format on

// The cells inside the steel border: no blast changes a cell outside them.
constexpr int kFrameLeft = 1;
constexpr int kFrameRight = 38;
constexpr int kFrameTop = 1;
constexpr int kFrameBottom = 20;

bool Changes(const BlastKind& blast, int x, int y) {
  if (x < kFrameLeft || x > kFrameRight || y < kFrameTop || y > kFrameBottom) return false;
  const int16_t tile = a_SA(x, y);
  if (tile == TILE_STEEL && !blast.changes_steel) return false;
  return !(blast.spares_player && Is_Player(tile));
}

// The death time starts the 4 s before the level restarts; the last life
// ends the program here and now.
void Lose_Life() {
  --lives_S;
  Meise_S = 0;
  if (lives_S < 1) End_Program();
  timerr = MyGetTime();
}

// Column by column from the left, each from the top; each cell is tested as
// it stands now and overwrites whatever this frame has written there.
void Blast(const BlastKind& blast) {
  if (blast.takes_life) Daimonds_S = 0;
  for (q1_S = static_cast<int16_t>(x_S - 1); q1_S <= x_S + 1; ++q1_S) {
    for (q2_S = static_cast<int16_t>(y_S + blast.top); q2_S <= y_S + blast.top + 2; ++q2_S) {
      if (!Changes(blast, q1_S, q2_S)) continue;
      b_SA(q1_S, q2_S) = blast.tile;
      if (blast.claims) c_SA(q1_S, q2_S) = 1;
      if (blast.clears_now) a_SA(q1_S, q2_S) = TILE_SPACE;
    }
  }
  if (!blast.takes_life) return;
  // The player's cell, always inside the block, shows no explosion.
  b_SA(typ_x_S, typ_y_S) = TILE_SPACE;
  c_SA(typ_x_S, typ_y_S) = 1;
  Lose_Life();
}

}  // namespace

// A boulder resting on a firefly: no life is lost, and a player inside the
// block stays in play where it stood.
void Explode() {
  Blast(kExplode);
}

// A falling boulder or diamond lands on the player.
void Explode2() {
  Blast(kExplode2);
}

// A butterfly or firefly touches the player; the block is round the creature.
void Explode3() {
  Blast(kExplode3);
}

// A firefly touches the amoeba.
void Explode5() {
  Blast(kExplode5);
}

// A butterfly dies: under a boulder, or touching the amoeba.
void Explode6() {
  Blast(kExplode6);
}

// 528, 529, 530, then space, one step per due step of the explosion clock. It
// never spreads and claims nothing.
void Explosion() {
  if (!Is_Due(timerxh, waith)) return;
  const int16_t tile = a_SA(x_S, y_S);
  b_SA(x_S, y_S) = tile >= TILE_EXPLOSION_LAST ? TILE_SPACE : static_cast<int16_t>(tile + 1);
}
