// Tiles that stand side by side must be told apart at a glance: in every
// built-in Brightvein level, as the game's own display pass draws it, and for
// the blast wall beside whatever digging and blasts put next to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "picture_table.h"
#include "platform/headless.h"
#include "tools/levelshot/board_shot.h"

namespace {

// ---------------------------------------------------------------------------
// The measure: both cells blurred into 8 x 8-pixel blocks, the colours a
// glance takes in once the grain of a texture is lost, and the mean CIE76
// colour difference of corresponding blocks. Shape still counts (a sprite on
// space differs from plain space where its body is), grain does not (two
// speckled textures of one hue stay close).
// ---------------------------------------------------------------------------

// Flat colour patches differ visibly side by side from about 2.3; up to about
// 10 a difference shows only to an eye that looks for it, and a player
// scanning a maze of textured tiles needs more than that. A teal blast wall
// in teal dirt, a maze nobody could read, scores 6; neighbours that read
// clearly score 13 and more.
constexpr double kClearlyDifferent = 12;

constexpr int kCell = 32;
constexpr int kBlock = 8;
constexpr int kBlocks = (kCell / kBlock) * (kCell / kBlock);

using Cell = std::array<uint32_t, kCell * kCell>;  // 0xRRGGBB, row by row

struct Lab {
  double l, a, b;
};

double Linear(uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear sRGB (D65) to CIE L*a*b*.
Lab To_Lab(double r, double g, double b) {
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Each block's mean colour, averaged as light mixes: in linear terms.
std::array<Lab, kBlocks> Block_Colours(const Cell& cell) {
  std::array<Lab, kBlocks> out{};
  constexpr int across = kCell / kBlock;
  for (int b = 0; b < kBlocks; ++b) {
    double r = 0, g = 0, bl = 0;
    for (int y = 0; y < kBlock; ++y) {
      for (int x = 0; x < kBlock; ++x) {
        const uint32_t p = cell[(b / across * kBlock + y) * kCell + b % across * kBlock + x];
        r += Linear(p >> 16 & 0xFF);
        g += Linear(p >> 8 & 0xFF);
        bl += Linear(p & 0xFF);
      }
    }
    constexpr double n = kBlock * kBlock;
    out[b] = To_Lab(r / n, g / n, bl / n);
  }
  return out;
}

double Glance_Distance(const Cell& p, const Cell& q) {
  const std::array<Lab, kBlocks> a = Block_Colours(p), b = Block_Colours(q);
  double sum = 0;
  for (int i = 0; i < kBlocks; ++i)
    sum += std::sqrt((a[i].l - b[i].l) * (a[i].l - b[i].l) + (a[i].a - b[i].a) * (a[i].a - b[i].a) +
                     (a[i].b - b[i].b) * (a[i].b - b[i].b));
  return sum / kBlocks;
}

Cell Cell_Of(const BoardShot& shot, int x, int y) {
  Cell c{};
  for (int py = 0; py < kCell; ++py)
    for (int px = 0; px < kCell; ++px) c[py * kCell + px] = shot.At(kCell * x + px, kCell * y + py);
  return c;
}

// A picture of the set as the game copies it: opaque, so alpha is dropped.
Cell Cell_Of(int picture) {
  Cell c{};
  const Image img = Decode(ReadFile(PicturePath("brightvein", picture)));
  if (img.w != kCell || img.h != kCell) {
    ADD_FAILURE() << "picture " << picture << " is missing or not 32 x 32";
    return c;
  }
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      const uint8_t* p = img.At(x, y);
      c[y * kCell + x] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
  }
  return c;
}

TEST(NeighbourContrast, TheMeasureIsZeroForOneCellAndLargeForBlackAndWhite) {
  Cell black{}, white{};
  white.fill(0xFFFFFF);
  EXPECT_EQ(Glance_Distance(black, black), 0);
  EXPECT_NEAR(Glance_Distance(black, white), 100, 0.01);
  // A checkerboard of black and white blurs into grey: far from either, and
  // close to a flat grey of the same light.
  Cell checks{}, grey{};
  for (int i = 0; i < kCell * kCell; ++i) checks[i] = (i / kCell + i) % 2 ? 0xFFFFFF : 0;
  grey.fill(0xBCBCBC);  // half the light of white
  EXPECT_GT(Glance_Distance(checks, black), 50);
  EXPECT_LT(Glance_Distance(checks, grey), 1);
}

// ---------------------------------------------------------------------------
// The built-in levels
// ---------------------------------------------------------------------------

// Neighbours that look alike on purpose, each with its reason.
struct LookAlike {
  int16_t tile_a, tile_b;
  const char* why;
};
constexpr LookAlike kLookAlikes[] = {
    {TILE_WALL, TILE_MAGIC_DORMANT,
     "a dormant magic wall is drawn with the wall's picture: it hides among walls until a "
     "boulder or a diamond falls onto one"},
};

const LookAlike* Look_Alike(int16_t a, int16_t b) {
  for (const LookAlike& l : kLookAlikes)
    if ((l.tile_a == a && l.tile_b == b) || (l.tile_a == b && l.tile_b == a)) return &l;
  return nullptr;
}

// Level code of cell (x, y) of a built-in level, straight from the table.
std::string Level_Code(int level, int x, int y) {
  const char* record =
      Level_Table_Records() + 2 * ((level - 1) * kLevelCells + y * kLevelWidth + x);
  return std::string(record, 2);
}

// The least distance met between two kinds of neighbour, and where.
struct Closest {
  double distance = 1e9;
  int level = 0, x = 0, y = 0, x2 = 0, y2 = 0;
  int16_t tile = 0, tile2 = 0;
};

class BoardContrastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Begin_Board_Shots(std::string(DIG_PICTURES_DIR) + "/brightvein_pictures");
    ASSERT_TRUE(SysPictureExists(TILE_STEEL)) << "no picture set to draw with";
  }
  void TearDown() override { SysHeadlessEnd(); }
};

// Pairs come from the levels as loaded, so a new level is covered too. Two
// cells of one level code are the same thing (a diamond's or a follower's
// phases among them), and two cells of one tile code show one picture (the
// exit cell hides as a copy of its right-hand neighbour, and codes 00 and 10
// are both space); neither pair needs to differ.
TEST_F(BoardContrastTest, NeighboursInEveryBuiltInLevelDifferAtAGlance) {
  std::map<std::pair<std::string, std::string>, Closest> closest;
  std::map<const LookAlike*, double> alike;  // the greatest distance met
  int pairs = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    const BoardShot shot = Shoot_Board(level);
    for (int y = 0; y < kLevelHeight; ++y) {
      for (int x = 0; x < kLevelWidth; ++x) {
        for (const auto& [x2, y2] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
          if (x2 >= kLevelWidth || y2 >= kLevelHeight) continue;
          const std::string code = Level_Code(level, x, y), code2 = Level_Code(level, x2, y2);
          const int16_t tile = shot.tile[x][y], tile2 = shot.tile[x2][y2];
          if (code == code2 || tile == tile2) continue;
          const double d = Glance_Distance(Cell_Of(shot, x, y), Cell_Of(shot, x2, y2));
          if (const LookAlike* l = Look_Alike(tile, tile2)) {
            alike[l] = std::max(alike[l], d);
            continue;
          }
          ++pairs;
          Closest& c = closest[std::minmax(code, code2)];
          if (d < c.distance) c = {d, level, x, y, x2, y2, tile, tile2};
        }
      }
    }
  }
  EXPECT_GT(pairs, 1000) << "the levels did not load";
  for (const auto& [codes, c] : closest) {
    EXPECT_GE(c.distance, kClearlyDifferent)
        << "codes " << codes.first << " and " << codes.second << ": level " << c.level
        << ", cells (" << c.x << ", " << c.y << ") tile " << c.tile << " and (" << c.x2 << ", "
        << c.y2 << ") tile " << c.tile2;
  }
  // Once a look-alike's pictures part, its exception must go.
  for (const auto& [l, d] : alike) EXPECT_LT(d, kClearlyDifferent) << l->why;
}

// ---------------------------------------------------------------------------
// The blast wall in play
// ---------------------------------------------------------------------------

// Digging and blasts put space, and dirt cut into any of its edge pictures,
// beside a blast wall that no level starts with there.
TEST(NeighbourContrast, TheBlastWallStandsApartFromWhatPlayPutsBesideIt) {
  const Cell wall = Cell_Of(TILE_BLASTWALL);
  std::vector<int> beside = {PIC_SPACE, TILE_DIRT, TILE_WALL, TILE_STEEL};
  for (int n = PIC_DIRT_EDGE; n <= PIC_DIRT_EDGE + 7; ++n) beside.push_back(n);
  for (int picture : beside) {
    SCOPED_TRACE("picture " + std::to_string(picture));
    EXPECT_GE(Glance_Distance(wall, Cell_Of(picture)), kClearlyDifferent);
  }
}

}  // namespace
