// rule_fixture.h -- helpers for the tests of the cell rules: a rule run on one
// cell of a small board picture, the rule clocks made due or not, a seed
// whose first draw is known, and a count of the SysRnd draws a call made.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/rubblerun/fixture.h"

// Every rule clock's elapsed time, for making a kind due or not.
const std::vector<double*>& All_Elapsed_Times();
// Nothing due: every elapsed time 0.
void No_Clock_Due();
// These kinds due: their elapsed times far past their periods. The magic
// walls' awake clock m is left alone unless named, since it puts walls to
// sleep.
void Clocks_Due(std::initializer_list<double*> elapsed);

// The first seed from 1 on whose first SysRnd(n) gives value, or whose first
// draws of SysRnd(n) give the values in order.
uint32_t Seed_Drawing(int n, int value);
uint32_t Seed_Drawing(int n, std::initializer_list<int> values);

// A game started for a rule test: Start_Test_Game with the seed, the level
// all dirt inside its steel ring, no clock due.
void Start_Rule_Test(uint32_t seed = 1);

// A game under way for whole-frame tests: the level all dirt inside its steel
// ring, the player active at (30, 18) (so every frame pumps 2 ticks), every
// rule clock just stamped, the last death long past.
void Start_Frame_Test(uint32_t seed = 1);
constexpr BoardCell kFrameTestPlayer{30, 18};

// Runs the rule on cell (x, y) as the scan would.
void Run_Rule_At(void (*rule)(), int x, int y);

// Counts the SysRnd draws made since the game started from a seed: the
// sequence of the seed is recorded first, then one probe draw after the calls
// shows how far along it the game is.
class DrawCount {
 public:
  explicit DrawCount(uint32_t seed);
  // Draws made since the start; consumes one draw.
  int Made() const;

 private:
  std::vector<int> sequence_;
};
