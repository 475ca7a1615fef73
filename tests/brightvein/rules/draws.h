// draws.h -- steering the seeded generator for the rules that draw: where in
// its sequence the next draws give the values a case needs, and the draw
// that follows a rule, which shows how many draws the rule made.
//
//   const int skip = Skip_For({{4, 1}});  // the next SysRnd(4) gives 1
//   Draws_From(skip);
//   Follower();
//   const int next = Probe();  // before Probe_After, which restarts the generator
//   EXPECT_EQ(next, Probe_After(skip, 1));
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/brightvein/fixture.h"

// SysRnd(n) gives value; 0 stands for any value, -v for any but v.
struct Draw {
  int n;
  int value;
};

inline bool Gives(const Draw& d, int drawn) {
  if (d.value == 0) return true;
  return d.value > 0 ? drawn == d.value : drawn != -d.value;
}

// The generator from its seed again, moved on by skip draws. Every draw takes
// one step of the generator, whatever its n.
inline void Draws_From(int skip) {
  SysInit();
  for (int i = 0; i < skip; ++i) static_cast<void>(SysRnd(2));
}

// The first skip after which the next draws give the values in order; -1
// (and a failure) when there is none within the limit.
inline int Skip_For(const std::vector<Draw>& draws, int limit = 20000) {
  for (int skip = 0; skip < limit; ++skip) {
    Draws_From(skip);
    bool all = true;
    for (const Draw& d : draws) {
      if (!Gives(d, SysRnd(d.n))) {
        all = false;
        break;
      }
    }
    if (all) return skip;
  }
  ADD_FAILURE() << "no place in the generator's sequence gives these draws";
  return -1;
}

// The value SysRnd(n) gives as draw `index` after skip (0 = the first).
inline int Draw_At(int skip, int index, int n) {
  Draws_From(skip + index);
  return SysRnd(n);
}

// A wide draw: what the generator gives next.
inline int Probe() {
  return SysRnd(1000000);
}
// What Probe gives after skip and then count more draws.
inline int Probe_After(int skip, int count) {
  Draws_From(skip + count);
  return Probe();
}
