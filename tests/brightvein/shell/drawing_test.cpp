// drawing_test.cpp -- board cells through the camera, the insets of the
// destination table, the four picture caches, the frame pieces, the clip and
// the refresh, read back from the headless window.
#include <algorithm>
#include <iterator>
#include <set>

#include "platform/internal.h"
#include "tests/brightvein/shell/solid_pictures.h"

namespace {

// Every test starts from Reset_With_Solid_Pictures, where each picture fills its area with one
// flat colour (Solid_Colour). A drawing can then be found again by that colour.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_With_Solid_Pictures(); }
};

// The bounding box of a colour inside a rectangle, and how many pixels of it.
struct Found {
  SysRect box;
  int count = 0;
};
// Scans the half-open rectangle, left to right and top to bottom, counting the pixels of one
// colour and widening the box to hold each of them. For example, a single match at (5, 7) gives
// count 1 and box {5, 7, 6, 8}.
Found Find(uint32_t colour, SysRect in) {
  // The box starts inside out, with left at in.right and top at in.bottom, so the first match sets
  // all four edges. With no match the count stays 0 and the box stays inverted.
  Found f{{in.right, in.bottom, in.left, in.top}, 0};
  for (int y = in.top; y < in.bottom; ++y) {
    for (int x = in.left; x < in.right; ++x) {
      if (SysHeadlessPixel(x, y) != colour) continue;
      ++f.count;
      f.box.left = std::min(f.box.left, x);
      f.box.top = std::min(f.box.top, y);
      // Right and bottom are exclusive, like the rectangles passed in, hence the +1.
      f.box.right = std::max(f.box.right, x + 1);
      f.box.bottom = std::max(f.box.bottom, y + 1);
    }
  }
  return f;
}

// Compares the four edges one by one.
bool Same(const SysRect& a, const SysRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// At camera 0, cell (x, y) starts at (93 + 32x, 95 + 32y) and is 32 pixels square, so cell 0
// covers {93, 95, 125, 127}. Clip takes left, top, right and bottom, with right and bottom
// exclusive.
TEST_F(DrawingTest, CameraAtZeroPutsCellZeroAt93_95AndThePlayAreaClipCutsTheRest) {
  Clip(32, 32, 640, 384);
  Pic(TILE_BOULDER, 0, 0);
  EXPECT_TRUE(Same(Find(Solid_Colour(500), {0, 0, 672, 416}).box, {93, 95, 125, 127}));

  // Column 17 starts at x 637: three columns of it lie inside the play area.
  Pic(TILE_WALL, 17, 0);
  const Found wall = Find(Solid_Colour(513), {0, 0, 672, 416});
  EXPECT_TRUE(Same(wall.box, {637, 95, 640, 127}));

  // Row 9 starts at y 383: one row of it shows.
  Pic(TILE_DIRT, 0, 9);
  EXPECT_TRUE(Same(Find(Solid_Colour(511), {0, 0, 672, 416}).box, {93, 383, 125, 384}));
}

// With the clip set to the whole 672 by 416 window, a cell starting at x 669 or y 415 draws
// nothing. This holds even though three columns or one row of it would fit.
TEST_F(DrawingTest, CellsPastTheWindowsEdgeAreSkippedBeforeAnyDrawing) {
  Clip(0, 0, 672, 416);
  Pic(TILE_WALL, 17, 0);  // x 637: drawn, reaching past the play area
  EXPECT_TRUE(Same(Find(Solid_Colour(513), {0, 0, 672, 416}).box, {637, 95, 669, 127}));
  Pic(TILE_BOULDER, 18, 0);  // x 669
  Pic(TILE_BOULDER, 0, 10);  // y 415
  EXPECT_EQ(Find(Solid_Colour(500), {0, 0, 672, 416}).count, 0);
  // No black anywhere shows that the skipped cells drew no underlay either.
  EXPECT_EQ(Find(kBlack, {0, 0, 672, 416}).count, 0) << "not even an underlay";

  // A camera far to the right moves the left columns off the window.
  h1_D = 1000;  // x = 32 * 0 + 93 - 1000 + 367.2 < 0
  Pic(TILE_BOULDER, 0, 0);
  EXPECT_EQ(Find(Solid_Colour(500), {0, 0, 672, 416}).count, 0);
}

// Screen x is 32 * column + 93 - h1_D + h1_D / 2.7234, and screen y is 32 * row + 95 - h2_D + h2_D
// / 3.52. A cell therefore moves about 0.63 of a horizontal camera move and 0.72 of a vertical
// one. 185.9 lands on 185, so the fraction is dropped, not rounded.
TEST_F(DrawingTest, TheCameraPansByAFractionOfItsMove) {
  Clip(0, 0, 672, 416);
  h1_D = 32 * 20;
  h2_D = 32 * 10;
  Pic(TILE_BOULDER, 20, 10);
  // x = 640 + 93 - 640 + 640 / 2.7234 = 328.0..., y = 320 + 95 - 320 + 320 / 3.52 = 185.9...
  EXPECT_TRUE(Same(Find(Solid_Colour(500), {0, 0, 672, 416}).box, {328, 185, 360, 217}));
}

// The cell (2, 2) at camera 0 lies at (157, 159).
constexpr SysRect kCell{157, 159, 189, 191};

// Each case draws one tile at (2, 2) and checks where its colour shows inside the cell, what fills
// the rest, and that nothing outside the cell changed. For example, amoeba with m 14 is inset 14
// on every side, leaving a 4 by 4 picture. Bubble with m 0 is inset 5 left and right, while m 5
// insets it top and bottom. Diamond takes its top inset from emz_D. Boulder ignores both m and
// emz.
TEST_F(DrawingTest, TheDestinationTableInsetsEachKindAsItsCellSays) {
  struct Case {
    const char* what;
    int16_t tile;
    int16_t m;
    double emz;
    SysRect picture;     // relative to the cell; empty: not shown
    uint32_t elsewhere;  // what the rest of the cell shows
  };
  const uint32_t space = Solid_Colour(PIC_SPACE);
  const Case cases[] = {
      {"amoeba just grown", TILE_AMOEBA, 32, 0, {0, 0, 0, 0}, space},
      {"amoeba growing", TILE_AMOEBA + 3, 14, 0, {14, 14, 18, 18}, space},
      {"amoeba grown", TILE_AMOEBA, 0, 0, {0, 0, 32, 32}, space},
      {"bubble tall", TILE_BUBBLE, 0, 0, {5, 0, 27, 32}, kBlack},
      {"bubble wide", TILE_BUBBLE, 5, 0, {0, 5, 32, 27}, kBlack},
      {"bubble on a leftover 16", TILE_BUBBLE, 16, 0, {0, 0, 0, 0}, kBlack},
      {"bubble on a leftover 500", TILE_BUBBLE, 500, 0, {0, 0, 0, 0}, kBlack},
      {"follower pulse", TILE_FOLLOWER + 2, 3, 0, {3, 3, 29, 29}, kBlack},
      {"follower growing in", TILE_FOLLOWER, 20, 0, {0, 0, 0, 0}, kBlack},
      {"follower past 32", TILE_FOLLOWER, 40, 0, {0, 0, 32, 32}, kBlack},
      {"diamond squashed", TILE_DIAMOND + 5, 0, 12, {0, 12, 32, 32}, kBlack},
      {"diamond squashed by its own m", TILE_DIAMOND, 200, 3, {0, 3, 32, 32}, kBlack},
      {"boulder with a falling mark", TILE_BOULDER, 500, 0, {0, 0, 32, 32}, kBlack},
      {"bubble's m on a boulder", TILE_BOULDER, 3, 4, {0, 0, 32, 32}, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Colour 0 over the whole window paints everything white, which the last check counts, before
    // the play-area clip is set again.
    SysColor(0);
    Clip(0, 0, 672, 416);
    SysBox(0, 0, 672, 416, 1);
    Clip(32, 32, 640, 384);
    // The scan cell, which the insets are read from, is the drawn cell here; a later test shows
    // they can differ.
    x_S = 2;
    y_S = 2;
    m_SA(2, 2) = c.m;
    emz_D = c.emz;
    Pic(c.tile, 2, 2);
    const Found shown = Find(Solid_Colour(c.tile), kCell);
    // An empty picture rectangle gives area 0, so the whole cell must show the elsewhere colour.
    const int area = (c.picture.right - c.picture.left) * (c.picture.bottom - c.picture.top);
    EXPECT_EQ(shown.count, area);
    if (area > 0) {
      const SysRect want{kCell.left + c.picture.left, kCell.top + c.picture.top,
                         kCell.left + c.picture.right, kCell.top + c.picture.bottom};
      EXPECT_TRUE(Same(shown.box, want));
    }
    EXPECT_EQ(Find(c.elsewhere, kCell).count, 32 * 32 - area);
    // Only the 32 by 32 cell may differ from the white window.
    EXPECT_EQ(Find(kWhite, {0, 0, 672, 416}).count, 672 * 416 - 32 * 32) << "outside the cell";
  }
}

// The amoeba is drawn at (2, 2), where m is 0, yet it is inset by the 14 at the scan cell (7, 7).
// That leaves 32 - 2 * 14 = 4 pixels a side.
TEST_F(DrawingTest, InsetsComeFromTheScanCellNotTheDrawnCell) {
  Clip(32, 32, 640, 384);
  m_SA(2, 2) = 0;
  m_SA(7, 7) = 14;
  x_S = 7;
  y_S = 7;
  Pic(TILE_AMOEBA, 2, 2);
  EXPECT_EQ(Find(Solid_Colour(TILE_AMOEBA), kCell).count, 4 * 4);
}

// The bubble draw sets emz3_D, and a later boulder draw leaves it alone. emz2_D, emz4_D and emz5_D
// follow the scan cell's m of 9, and emz5_D is 0 once m is 33.
TEST_F(DrawingTest, TheBubblesSideInsetKeepsItsValueWhenTheScanCellHoldsNoWobble) {
  Clip(32, 32, 640, 384);
  x_S = 2;
  y_S = 2;
  m_SA(2, 2) = 2;
  Pic(TILE_BUBBLE, 2, 2);
  EXPECT_DOUBLE_EQ(emz3_D, 3);
  m_SA(2, 2) = 9;
  Pic(TILE_BOULDER, 2, 2);
  EXPECT_DOUBLE_EQ(emz3_D, 3);
  EXPECT_DOUBLE_EQ(emz2_D, 9);
  EXPECT_DOUBLE_EQ(emz4_D, 9);
  EXPECT_DOUBLE_EQ(emz5_D, 9);
  m_SA(2, 2) = 33;
  Pic(TILE_BOULDER, 2, 2);
  EXPECT_DOUBLE_EQ(emz5_D, 0);
}

// The dormant magic wall is drawn and cached as the wall picture, and a space tile as PIC_SPACE.
// Their own slots stay empty, and only two renders happen.
TEST_F(DrawingTest, TheDormantMagicWallAndSpaceAreCachedUnderTheirPictures) {
  Clip(32, 32, 640, 384);
  Pic(TILE_MAGIC_DORMANT, 2, 2);
  EXPECT_EQ(Picture_At(170, 170), TILE_WALL);
  Pic(TILE_SPACE, 3, 2);
  EXPECT_EQ(Picture_At(202, 170), PIC_SPACE);
  EXPECT_NE(Pic_Cache.sGWorld_A[TILE_WALL], nullptr);
  EXPECT_EQ(Pic_Cache.sGWorld_A[TILE_MAGIC_DORMANT], nullptr);
  EXPECT_NE(Pic_Cache.sGWorld_A[PIC_SPACE], nullptr);
  EXPECT_EQ(Pic_Cache.sGWorld_A[TILE_SPACE], nullptr);
  EXPECT_EQ(SysHeadlessRenderCount(), 2);
}

// Pic, Spr, Paint_Space and Pic2 each keep a cache. Steel in Pic, then in Spr, gives 2 renders.
// The amoeba adds itself and a space picture under it (4). Space drawn by Pic adds 5, and steel in
// Pic2 adds 6. Repeated draws reuse the cached image.
TEST_F(DrawingTest, EachCacheRendersANumberOnceAndNoneSharesAnother) {
  Clip(32, 32, 640, 384);
  for (int i = 0; i < 3; ++i) Pic(TILE_STEEL, 2, 2);
  EXPECT_EQ(SysHeadlessRenderCount(), 1);
  for (int i = 0; i < 3; ++i) Spr(TILE_STEEL, 264, 154, 32, 32);
  EXPECT_EQ(SysHeadlessRenderCount(), 2) << "Spr renders the steel picture into its own cache";
  Pic(TILE_AMOEBA, 2, 2);
  EXPECT_EQ(SysHeadlessRenderCount(), 4) << "the amoeba, and space for Paint_Space";
  Pic(TILE_AMOEBA, 3, 2);
  Pic(TILE_SPACE, 2, 2);
  EXPECT_EQ(SysHeadlessRenderCount(), 5) << "space again, now for Pic";
  Pic(TILE_SPACE, 4, 2);
  static_cast<void>(Cached_Picture(Pic2_Cache, TILE_STEEL, 32, 32));
  static_cast<void>(Cached_Picture(Pic2_Cache, TILE_STEEL, 32, 32));
  EXPECT_EQ(SysHeadlessRenderCount(), 6);

  const SysImage* steel = Pic_Cache.sGWorld_A[TILE_STEEL];
  std::set<const SysImage*> images{
      steel, Spr_Cache.sGWorld_A[TILE_STEEL], Pic2_Cache.sGWorld_A[TILE_STEEL],
      Paint_Space_Cache.sGWorld_A[PIC_SPACE], Pic_Cache.sGWorld_A[PIC_SPACE]};
  // Five distinct pointers: the same picture number in two caches is two images.
  EXPECT_EQ(images.size(), 5u);
  Pic(TILE_STEEL, 5, 5);
  EXPECT_EQ(Pic_Cache.sGWorld_A[TILE_STEEL], steel) << "a slot is never made again";
}

// Every headless run empties the caches: their images are freed, so runs
// without end hold no more than one, and each run draws as the first did.
TEST_F(DrawingTest, EmptyingTheCachesFreesTheirImagesAndTheNextRunMakesThemAgain) {
  // Images held before the test are counted so that only the caches' own images are compared.
  const int before = sys::ImageCount();
  Clip(32, 32, 640, 384);
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    Pic(TILE_BOULDER, 0, 0);
    Pic(TILE_AMOEBA, 1, 0);
    Spr(TILE_STEEL, 264, 154, 32, 32);
    static_cast<void>(Cached_Picture(Pic2_Cache, TILE_STEEL, 32, 32));
    EXPECT_EQ(sys::ImageCount(), before + 5) << "boulder, amoeba, space, steel twice";
    EXPECT_EQ(Picture_At(100, 100), TILE_BOULDER);
    EXPECT_EQ(Picture_At(270, 160), TILE_STEEL);
    Empty_Picture_Caches();
    EXPECT_EQ(sys::ImageCount(), before);
    // Every slot of all four caches is null again after emptying.
    for (const PictureCache* cache : {&Pic_Cache, &Paint_Space_Cache, &Spr_Cache, &Pic2_Cache}) {
      EXPECT_EQ(std::count(std::begin(cache->sGWorld_A), std::end(cache->sGWorld_A), nullptr),
                kPictureSlots);
    }
    // Repaints the window so the next run's Picture_At checks see only that run's drawing.
    SysColor(0);
    SysBox(0, 0, 672, 416, 1);
  }
}

// Number 1234 has no picture, yet its slot is filled without rendering anything and without an
// alert.
TEST_F(DrawingTest, ANumberWithoutAPictureGetsABlankSlotAndNoComplaint) {
  Clip(32, 32, 640, 384);
  Pic(1234, 2, 2);
  EXPECT_NE(Pic_Cache.sGWorld_A[1234], nullptr);
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
  EXPECT_EQ(SysHeadlessRenderCount(), 0);
}

// A negative number, or one above 33000, raises one "Array bounds error" alert and ends the
// program with SysProgramEnd.
TEST_F(DrawingTest, APictureNumberOutsideZeroTo33000IsAnArrayBoundsError) {
  struct Case {
    const char* what;
    void (*draw)();
  };
  const Case cases[] = {
      {"Pic -1", [] { Pic(-1, 2, 2); }},
      {"Spr -1", [] { Spr(-1, 0, 0, 10, 10); }},
      {"Spr -9000", [] { Spr(-9000, 0, 0, 10, 10); }},
      {"a cache at 33001", [] { static_cast<void>(Cached_Picture(Pic2_Cache, 33001, 32, 32)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared per case so that each case must raise exactly one alert.
    SysHeadlessClearAlerts();
    EXPECT_THROW(c.draw(), SysProgramEnd);
    ASSERT_EQ(SysHeadlessAlertCount(), 1);
    EXPECT_EQ(SysHeadlessAlert(0).title, "Array bounds error");
  }
  // The last numbers inside the bounds draw.
  Pic(32767, 2, 2);
  static_cast<void>(Cached_Picture(Pic2_Cache, 33000, 32, 32));
  // Still 1: the last case's alert is kept, so the in-bound draws added none.
  EXPECT_EQ(SysHeadlessAlertCount(), 1);
}

// Spr copies the 15 by 16 picture unscaled with its top-left at (100, 200) and draws no black
// around it.
TEST_F(DrawingTest, SprCopiesOneToOneAtItsPlace) {
  Clip(0, 0, 672, 416);
  Spr(PIC_DIGITS + 7, 100, 200, 15, 16);
  EXPECT_TRUE(Same(Find(Solid_Colour(9007), {0, 0, 672, 416}).box, {100, 200, 115, 216}));
  EXPECT_EQ(Find(kBlack, {0, 0, 672, 416}).count, 0) << "no underlay";
}

// From level 1 up, the frame set is 6000 + 3 * ((level - 1) mod 4); for example, level 11 gives 10
// mod 4 = 2, so 6006. Levels 0 and -3 also use 6000. The set's first picture is the top, the next
// the bottom, and the third both sides. The left piece covers the bottom one up to x 94.
TEST_F(DrawingTest, BackgroundDrawsTheLevelsFrameSetAndLeavesThePlayAreaClip) {
  struct Case {
    int16_t level;
    int base;
  };
  const Case cases[] = {{0, 6000},  {1, 6000},  {2, 6003},  {3, 6006},  {4, 6009},
                        {5, 6000},  {6, 6003},  {11, 6006}, {12, 6009}, {13, 6000},
                        {14, 6003}, {16, 6009}, {17, 6000}, {-3, 6000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    level_S = c.level;
    Background();
    EXPECT_EQ(Picture_At(5, 5), c.base) << "top";
    EXPECT_EQ(Picture_At(671, 94), c.base) << "top";
    EXPECT_EQ(Picture_At(300, 400), c.base + 1) << "bottom";
    EXPECT_EQ(Picture_At(300, 338), c.base + 1) << "bottom";
    EXPECT_EQ(Picture_At(10, 200), c.base + 2) << "left";
    EXPECT_EQ(Picture_At(94, 345), c.base + 2) << "left over the bottom piece";
    EXPECT_EQ(Picture_At(95, 345), c.base + 1);
    EXPECT_EQ(Picture_At(602, 200), c.base + 2) << "right";
    EXPECT_EQ(Picture_At(671, 200), c.base + 2) << "right";
    EXPECT_EQ(Picture_At(300, 200), -1) << "the middle stays as it was";
    // The clip is the play area again.
    SysColor(7);
    SysBox(0, 0, 672, 416, 1);
    EXPECT_EQ(SysHeadlessPixel(31, 31), Solid_Colour(c.base));
    EXPECT_EQ(SysHeadlessPixel(32, 32), kBlack);
    EXPECT_EQ(SysHeadlessPixel(640, 384), Solid_Colour(c.base + 1));
    // Restores a white window under the full clip for the next level.
    SysColor(0);
    SysBox(0, 0, 672, 416, 1);
    Clip(0, 0, 672, 416);
    SysBox(0, 0, 672, 416, 1);
  }
}

// With first_painted_S at 0, Refresh neither flushes nor touches the clip. Once it is 1, Refresh
// flushes once and leaves the play area clipped.
TEST_F(DrawingTest, RefreshDoesNothingBeforeTheLevelsFirstDisplayPass) {
  const int flushes = SysHeadlessFlushCount();
  Advance_Clock(1);
  first_painted_S = 0;
  Clip(0, 0, 672, 416);
  Refresh();
  EXPECT_EQ(SysHeadlessFlushCount(), flushes);
  SysColor(7);
  SysBox(0, 0, 10, 10, 1);
  EXPECT_EQ(SysHeadlessPixel(0, 0), kBlack) << "the clip stayed the whole window";

  first_painted_S = 1;
  Refresh();
  EXPECT_EQ(SysHeadlessFlushCount(), flushes + 1);
  SysBox(0, 20, 10, 30, 1);
  EXPECT_EQ(SysHeadlessPixel(0, 20), kWhite) << "clipped to the play area";
}

}  // namespace
