// display.cpp -- the display pass: the frame, the steel border, every
// interior cell of the next board through the camera, and the diamonds still
// needed. It also steps the effects that exist only on screen (sparkles, the
// bubble's wobble, the follower's pulse, the diamond's landing squash), so
// they slow down with the display rate.
#include "brightvein/shell/shell.h"

int16_t dirt_S;
int16_t dirt_SA[8];
int16_t d_S;
int16_t mitte_S;

namespace {

bool Due(double elapsed, double rate) {
  return elapsed >= 1 / rate;
}

// The sparkle's phase picture: up to 8004 and back.
constexpr int16_t kSparklePicture[] = {8000, 8001, 8002, 8003, 8004, 8003, 8002, 8001, 8000};
constexpr int16_t kSparkleFirst = 8000;
constexpr int16_t kSparkleLast = 8008;

// The landing squash, one step per pass: phase e goes to kSquash[e].next and
// the picture is pressed down by kSquash[e].inset rows.
struct SquashStep {
  int16_t next;
  double inset;
};
constexpr SquashStep kSquash[] = {
    // e   next  inset
    /* 0 */ {0, 0},  // idle: not used
    /* 1 */ {2, 3},
    /* 2 */ {3, 6},
    /* 3 */ {4, 9},
    /* 4 */ {5, 12},
    /* 5 */ {6, 10},
    /* 6 */ {7, 8},
    /* 7 */ {8, 6},
    /* 8 */ {9, 4},
    /* 9 */ {10, 2},
    /* 10 */ {11, 1},
    /* 11 */ {0, 0},
};
constexpr int kSquashLast = 11;

// Examine_Boulder's picture by edge mask (1 up, 2 right, 4 down, 8 left
// holds dirt); any other mask (0, 1, 2, 4, 5, 8, 10) shows the boulder.
struct BoulderEdge {
  int16_t mask;
  int16_t picture;
};
// clang-format off
constexpr BoulderEdge kBoulderEdges[] = {
    // mask  picture
    {15,     5000},
    {14,     5001},
    {6,      5002},
    {12,     5003},
    {9,      5004},
    {3,      5005},
    {11,     5006},
    {7,      5007},
    {13,     5008},
};
// clang-format on

// Dirt for the edge pictures: dirt itself and the blast wall.
bool Holds_Dirt(int x, int y) {
  const int16_t t = b_SA(x, y);
  return t == TILE_DIRT || t == TILE_BLASTWALL;
}

// Draw_Status's digit set by level.
struct DigitSet {
  int16_t levels[4];
  int16_t base;
};
constexpr DigitSet kDigitSets[] = {
    // levels          base
    {{1, 5, 9, 13}, 9010},
    {{3, 7, 11, 15}, 9020},
    {{4, 8, 12, 16}, 9030},
};
constexpr int16_t kDigitSetOther = 9000;  // 2, 6, 10, 14 and the level file's 0

void Draw_Cell() {
  const int x = x_S;
  const int y = y_S;
  emz_D = 0;
  const int16_t b = b_SA(x, y);
  if (b == TILE_BUBBLE) Examine_Bubble();
  if (b == TILE_DIRT) {
    Examine_Dirt();
    return;
  }
  const int16_t e = e_SA(x, y);
  if (b == TILE_SPACE && e >= kSparkleFirst && e <= kSparkleLast) {
    Make_Space();
    return;
  }
  // One roll for every cell that gets this far, whatever it holds.
  const int r = SysRnd(500);
  if (Due(timerxs_D, waits_D) && r == 1 && e == 0 && b == TILE_SPACE) {
    e_SA(x, y) = kSparkleFirst;
    Make_Space();
    return;
  }
  if (b == TILE_BOULDER) {
    Examine_Boulder();
    return;
  }
  if (Is_Diamond(b)) Examine_Daimond();
  if (Is_Follower(b)) Examine_Follower();
  Pic(b, x_S, y_S);
}

}  // namespace

void Display_Pass() {
  Background();
  for (int16_t x = 0; x <= 39; ++x) {
    Pic(TILE_STEEL, x, 0);
    Pic(TILE_STEEL, x, 21);
  }
  for (int16_t y = 1; y <= 20; ++y) {
    Pic(TILE_STEEL, 0, y);
    Pic(TILE_STEEL, 39, y);
  }
  Clip(32, 32, 640, 384);
  for (y_S = kInteriorTop; y_S <= kInteriorBottom; ++y_S) {
    for (x_S = kInteriorLeft; x_S <= kInteriorRight; ++x_S) Draw_Cell();
  }
  Clip(0, 0, 672, 416);
  Draw_Status();
  timerz_D = MyGetTime();
  first_painted_S = 1;
}

void Make_Space() {
  int16_t& e = e_SA(x_S, y_S);
  if (Due(timerxq_D, waitq_D)) {
    timerq_D = MyGetTime();
    ++e;
    if (e == kSparkleLast + 1) {
      e = 0;
      Pic(TILE_SPACE, x_S, y_S);
      // Holds back new sparkles across the board for one tick s.
      timers_D = MyGetTime();
      return;
    }
  }
  // The pass calls it only with a phase; anything else has no picture.
  if (e >= kSparkleFirst && e <= kSparkleLast) Pic(kSparklePicture[e - kSparkleFirst], x_S, y_S);
}

// The wobble runs 0..5 and back, one value per due tick u.
void Examine_Bubble() {
  if (!Due(timerxu_D, waitu_D)) return;
  timeru_D = MyGetTime();
  int16_t& m = m_SA(x_S, y_S);
  int16_t& e = e_SA(x_S, y_S);
  if (e == 0) {
    ++m;
    if (m == 6) {
      m = 4;
      e = 1;
      return;
    }
  }
  if (e == 1) {
    --m;
    if (m == -1) {
      m = 1;
      e = 0;
    }
  }
}

// The pulse runs 0..3 and back with the follower's own animation tick, which
// Follower stamps; a follower growing in from 32 counts down first.
void Examine_Follower() {
  if (!Due(timexaa_D, waiaa_D)) return;
  int16_t& m = m_SA(x_S, y_S);
  int16_t& e = e_SA(x_S, y_S);
  if (e == 0) {
    ++m;
    if (m > 3) {
      m = 2;
      e = 1;
      return;
    }
  }
  if (e == 1) {
    --m;
    if (m < 0) {
      m = 1;
      e = 0;
    }
  }
}

// One squash step per pass, once the diamond rests on something.
void Examine_Daimond() {
  if (b_SA(x_S, y_S + 1) == TILE_SPACE) return;
  int16_t& e = e_SA(x_S, y_S);
  if (e < 1 || e > kSquashLast) return;
  emz_D = kSquash[e].inset;
  e = kSquash[e].next;
}

void Examine_Dirt() {
  const int x = x_S;
  const int y = y_S;
  const int neighbour[8][2] = {
      {x, y - 1},     {x + 1, y},     {x, y + 1},     {x - 1, y},  // up, right, down, left
      {x - 1, y - 1}, {x + 1, y - 1}, {x - 1, y + 1}, {x + 1, y + 1},
  };
  d_S = 0;
  for (int i = 0; i < 8; ++i) {
    dirt_SA[i] = Holds_Dirt(neighbour[i][0], neighbour[i][1]) ? 1 : 0;
    d_S = static_cast<int16_t>(d_S + dirt_SA[i]);
  }
  Pic(d_S == 8 ? TILE_DIRT : static_cast<int16_t>(PIC_DIRT_EDGE + 7 - d_S), x_S, y_S);
}

void Examine_Boulder() {
  const int x = x_S;
  const int y = y_S;
  dirt_S = 0;
  if (Holds_Dirt(x, y - 1)) dirt_S += 1;
  if (Holds_Dirt(x + 1, y)) dirt_S += 2;
  if (Holds_Dirt(x, y + 1)) dirt_S += 4;
  if (Holds_Dirt(x - 1, y)) dirt_S += 8;
  int16_t picture = TILE_BOULDER;
  for (const BoulderEdge& edge : kBoulderEdges) {
    if (edge.mask == dirt_S) picture = edge.picture;
  }
  Pic(picture, x_S, y_S);
}

// The text starts with a space, so its first digit stands at mitte_S + 30.
void Draw_Status() {
  int16_t base = kDigitSetOther;
  for (const DigitSet& set : kDigitSets) {
    for (int16_t level : set.levels) {
      if (level == level_S) base = set.base;
    }
  }
  const int length = a_str.size();
  mitte_S = static_cast<int16_t>(321 - (15 * length) / 2);
  for (int i = 1; i <= length; ++i) {
    const int ch = a_str[i - 1];
    if (ch < '0' || ch > '9') continue;
    Spr(static_cast<int16_t>(base + (ch - '0')), static_cast<int16_t>(mitte_S + 15 * i), 393, 15,
        16);
  }
}
