// blasts.cpp -- the blasts set off by falling objects and creatures, the
// explosion cells they leave, and the loss of a life.
#include <cstdint>

#include "brightvein/rules/rules.h"

namespace {

// The one way a life is lost. The board is the blast's business.
void Lose_Life() {
  --lives_S;
  Meise_S = 0;
  if (lives_S < 1) Quit();  // at once, in the middle of the scan
  timerr_D = MyGetTime();   // the respawn waits from here
}

// When a blast takes a life.
enum BlastLife : uint8_t {
  kLifeNone,
  kLifePerPlayerCell,  // one for each player cell it changes, as it reaches the cell
  kLifeAfterArea,      // one after the whole area, whatever the area held
};

// One of the five blasts: its 3 x 3 area and what it writes into each cell
// of the area that it changes.
struct BlastKind {
  int top;              // the area's first row, relative to the scan cell
  int16_t tile;         // into b_SA
  bool spares_player;   // player tiles keep their tile
  bool blanks_current;  // a_SA := space: later cells of the scan see it empty
  bool claims;          // c_SA := 1
  bool empties_player;  // the player cell := space, claimed, after each changed cell
  bool clears_effect;   // e_SA := 0
  BlastLife life;
};

// clang-format off
//                                   top  tile            spares  blanks  claims  empties  clears  life
constexpr BlastKind kExplode  = {     0, TILE_EXPLOSION, false,  true,   false,  false,   false,  kLifePerPlayerCell};
constexpr BlastKind kExplode2 = {     0, TILE_EXPLOSION, false,  false,  true,   true,    false,  kLifeAfterArea};
constexpr BlastKind kExplode3 = {    -1, TILE_EXPLOSION, false,  false,  true,   true,    false,  kLifeAfterArea};
constexpr BlastKind kExplode5 = {    -1, TILE_EXPLOSION, false,  false,  false,  false,   false,  kLifeNone};
constexpr BlastKind kExplode6 = {    -1, TILE_DIAMOND,   true,   true,   true,   false,   true,   kLifeNone};
// clang-format on

bool Inside_Interior(int x, int y) {
  return x >= kInteriorLeft && x <= kInteriorRight && y >= kInteriorTop && y <= kInteriorBottom;
}

// Column by column, each from the top. Steel and the level's border never
// change.
void Blast(const BlastKind& blast) {
  for (int x = x_S - 1; x <= x_S + 1; ++x) {
    for (int y = y_S + blast.top; y <= y_S + blast.top + 2; ++y) {
      if (!Inside_Interior(x, y)) continue;
      const int16_t tile = a_SA(x, y);
      if (tile == TILE_STEEL) continue;
      if (blast.spares_player && Is_Player(tile)) continue;
      b_SA(x, y) = blast.tile;
      if (blast.empties_player) b_SA(typ_x_S, typ_y_S) = TILE_SPACE;
      if (blast.blanks_current) a_SA(x, y) = TILE_SPACE;
      if (blast.claims) c_SA(x, y) = 1;
      if (blast.empties_player) c_SA(typ_x_S, typ_y_S) = 1;
      if (blast.clears_effect) e_SA(x, y) = 0;
      if (blast.life == kLifePerPlayerCell && Is_Player(tile)) Lose_Life();
    }
  }
  if (blast.life == kLifeAfterArea) Lose_Life();
}

// What a burning explosion cell sets alight around it, pass by pass; the
// player costs a life each time.
struct Spread {
  int16_t first;
  int16_t last;
  bool takes_life;
};
// clang-format off
constexpr Spread kSpreads[] = {
    // first               last                    takes life
    {TILE_BLASTWALL,       TILE_BLASTWALL,         false},
    {TILE_PLAYER,          TILE_PLAYER_BLINK_LAST, true},
    {TILE_PLAYER_RIGHT,    TILE_PLAYER_UP_LAST,    true},
    {TILE_BUBBLE,          TILE_BUBBLE,            false},
};
// Left, right, above, below.
constexpr int kNeighbours[4][2] = {{-1, 0}, {+1, 0}, {0, -1}, {0, +1}};
// clang-format on

// n_SA of an explosion a bursting bubble started: it burns without spreading.
constexpr int16_t kNoSpreadMark = 150;

}  // namespace

void Explode() {
  Blast(kExplode);
}

void Explode2() {
  Blast(kExplode2);
}

void Explode3() {
  Blast(kExplode3);
}

void Explode5() {
  Blast(kExplode5);
}

void Explode6() {
  Blast(kExplode6);
}

// The last phase only burns out; every earlier one spreads.
void Explosion() {
  if (timerxh_D < 1 / waith_D) return;
  timerh_D = MyGetTime();
  const int x = x_S;
  const int y = y_S;
  const int16_t phase = a_SA(x, y);
  if (phase == TILE_EXPLOSION_LAST) {
    b_SA(x, y) = TILE_SPACE;
    return;
  }
  b_SA(x, y) = static_cast<int16_t>(phase + 1);
  if (n_SA(x, y) == kNoSpreadMark) return;
  for (const Spread& spread : kSpreads) {
    for (const auto& offset : kNeighbours) {
      const int nx = x + offset[0];
      const int ny = y + offset[1];
      const int16_t tile = a_SA(nx, ny);
      if (tile < spread.first || tile > spread.last) continue;
      b_SA(nx, ny) = TILE_EXPLOSION;
      if (spread.takes_life) Lose_Life();
    }
  }
}
