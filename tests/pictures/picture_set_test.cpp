// Checks the picture sets the build puts beside the programs: every number
// each game draws is there, at the size the game draws it, fully opaque (the
// games copy pictures opaquely onto white offscreen images), and every
// animation phase differs visibly from the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_table.h"

namespace {

void ExpectSet(const std::string& game, const Drawn* table, size_t rows) {
  for (size_t r = 0; r < rows; ++r) {
    for (int n = table[r].first; n <= table[r].last; ++n) {
      SCOPED_TRACE(game + " picture " + std::to_string(n));
      std::vector<uint8_t> bytes = ReadFile(PicturePath(game, n));
      ASSERT_FALSE(bytes.empty()) << "missing";
      Image img = Decode(bytes);
      ASSERT_FALSE(img.rgba.empty()) << "not a readable RGBA PNG";
      EXPECT_EQ(img.w, table[r].w);
      EXPECT_EQ(img.h, table[r].h);
      int clear = 0;
      for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) clear += img.At(x, y)[3] != 255;
      EXPECT_EQ(clear, 0) << "pixels not fully opaque";
    }
  }
}

TEST(PictureSet, BrightveinHasEveryPictureAtItsDrawnSize) {
  ExpectSet("brightvein", kBrightveinDrawn, std::size(kBrightveinDrawn));
}

TEST(PictureSet, RubblerunHasEveryPictureAtItsDrawnSize) {
  ExpectSet("rubblerun", kRubblerunDrawn, std::size(kRubblerunDrawn));
}

// ---------------------------------------------------------------------------
// Animation: each phase shown must differ visibly from the one shown next,
// and pictures chosen by a neighbour count or a digit must not repeat.
// ---------------------------------------------------------------------------

// Pixels whose colour differs by more than `faint` (summed over the channels;
// 48 is plainly visible, 12 a quiet change of shade).
int VisiblyChanged(const Image& a, const Image& b, int faint = 48) {
  int changed = 0;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      const uint8_t* p = a.At(x, y);
      const uint8_t* q = b.At(x, y);
      int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
      changed += d > faint;
    }
  }
  return changed;
}

struct Cycle {
  const char* game;
  std::vector<int> shown;  // in the order the game shows them; the last is followed by the first
  bool loops;
  const char* what;
};

const Cycle kCycles[] = {
    {"brightvein", {100, 101, 102, 103, 104, 105, 106, 107}, true, "diamond"},
    {"brightvein", {200, 201, 202, 203, 204, 205, 206, 207}, true, "walking right"},
    {"brightvein", {208, 209, 210, 211, 212, 213, 214, 215}, true, "walking left"},
    {"brightvein", {216, 217}, true, "walking down"},
    {"brightvein", {218, 219}, true, "walking up"},
    {"brightvein", {300, 302, 304, 306}, true, "butterfly, the phases shown"},
    {"brightvein", {300, 301, 302, 303, 304, 305, 306, 307}, true, "butterfly, every phase"},
    {"brightvein", {506, 507, 508, 509, 510}, false, "blink"},
    {"brightvein", {520, 521, 522, 523}, true, "active magic wall"},
    {"brightvein", {570, 571, 572, 573, 574, 575, 576, 577}, true, "amoeba"},
    {"brightvein", {724, 725, 726, 727, 728, 729, 730, 731}, true, "firefly"},
    {"brightvein", {5010, 5011, 5012, 5013, 5014, 5015, 5016, 5017}, true, "follower"},
    {"brightvein", {8000, 8001, 8002, 8003, 8004}, false, "sparkle"},
    {"brightvein", {8100, 8101, 8102, 8103, 8104, 8105, 8106, 8107}, false, "explosion"},
    {"rubblerun", {100, 101, 102, 103, 104, 105, 106, 107}, true, "diamond"},
    {"rubblerun", {200, 201, 202, 203, 204, 205, 206, 207}, true, "walking right"},
    {"rubblerun", {208, 209, 210, 211, 212, 213, 214, 215}, true, "walking left"},
    {"rubblerun", {300, 301, 302, 303, 304, 305, 306, 307}, true, "butterfly"},
    {"rubblerun", {506, 507, 508, 509, 510}, false, "blink"},
    {"rubblerun", {520, 521, 522, 523}, true, "active magic wall"},
    {"rubblerun", {524, 525, 526, 527}, true, "firefly"},
    {"rubblerun", {528, 529, 530}, false, "explosion"},
    {"rubblerun", {531, 532, 533, 534}, true, "amoeba"},
};

TEST(PictureSet, EveryAnimationPhaseDiffersVisiblyFromTheNext) {
  for (const Cycle& cycle : kCycles) {
    size_t steps = cycle.shown.size() - (cycle.loops ? 0 : 1);
    for (size_t i = 0; i < steps; ++i) {
      int from = cycle.shown[i], to = cycle.shown[(i + 1) % cycle.shown.size()];
      SCOPED_TRACE(std::string(cycle.game) + " " + cycle.what + ": " + std::to_string(from) +
                   " to " + std::to_string(to));
      Image a = Decode(ReadFile(PicturePath(cycle.game, from)));
      Image b = Decode(ReadFile(PicturePath(cycle.game, to)));
      ASSERT_FALSE(a.rgba.empty());
      ASSERT_FALSE(b.rgba.empty());
      // At least 3% of a tile: more than a pixel or two of flicker.
      EXPECT_GE(VisiblyChanged(a, b), 32);
    }
  }
}

// Pictures that stand for different things side by side: no two alike.
TEST(PictureSet, PicturesOfAFamilyAreAllDistinct) {
  struct Family {
    std::vector<int> numbers;
    int minChanged;
    int faint;
    const char* what;
  };
  // Dirt with many dirt neighbours changes only its shading at the rim, so a
  // field of dirt stays one mass; a quiet change of shade is enough there.
  std::vector<Family> families = {
      {{511, 7000, 7001, 7002, 7003, 7004, 7005, 7006, 7007}, 24, 12, "dirt and its edges"},
      {{500, 5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008},
       16,
       48,
       "boulder and its edges"},
      {{4000, 4001, 4002, 4003, 511, 513, 505, 7010}, 100, 48, "blocks and walls"},
  };
  for (int set = 0; set < 4; ++set) {
    Family digits{{}, 8, 48, "digits"};
    for (int d = 0; d < 10; ++d) digits.numbers.push_back(9000 + 10 * set + d);
    families.push_back(digits);
  }
  for (const Family& f : families) {
    for (size_t i = 0; i < f.numbers.size(); ++i) {
      for (size_t j = i + 1; j < f.numbers.size(); ++j) {
        SCOPED_TRACE(std::string(f.what) + ": " + std::to_string(f.numbers[i]) + " and " +
                     std::to_string(f.numbers[j]));
        Image a = Decode(ReadFile(PicturePath("brightvein", f.numbers[i])));
        Image b = Decode(ReadFile(PicturePath("brightvein", f.numbers[j])));
        ASSERT_FALSE(a.rgba.empty());
        ASSERT_FALSE(b.rgba.empty());
        EXPECT_GE(VisiblyChanged(a, b, f.faint), f.minChanged);
      }
    }
  }
}

}  // namespace
