// drawing_test.cpp -- Pic's place for a cell through the camera, its culling,
// the tiles it draws otherwise than by their own picture, and the display
// pass that redraws and commits the whole board.
#include "tests/rubblerun/fixture.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr SysRect kWholeWindow{0, 0, kWindowWidth, kWindowHeight};

class DrawingTest : public RubblerunTest {
 protected:
  void SetUp() override {
    SysHeadlessOptions options;
    options.pictures = Solid_Pictures();
    Reset_Rubblerun(options);
    Clear(kWholeWindow);
  }

  // The window white, and drawing clipped to clip.
  static void Clear(SysRect clip) {
    SysClip(kWholeWindow);
    SysColor(0);
    SysBox(0, 0, kWindowWidth, kWindowHeight, 1);
    SysClip(clip);
  }

  // Pic sets the pen only for a cell that passes the culling, so a red pen
  // afterwards shows that the cell was dropped before anything was fetched.
  static bool Passes_Culling(int16_t x, int16_t y) {
    SysColor(6);
    Pic(TILE_BOULDER, x, y);
    SysClip(kWholeWindow);
    SysBox(0, 0, 1, 1, 1);
    return SysHeadlessPixel(0, 0) != kRed;
  }
};

TEST_F(DrawingTest, ACellsPlaceThroughTheCameraAndTheCullingAtTheWindowsEdges) {
  struct Case {
    float h1, h2;
    int16_t x, y;
    bool drawn;
    int sx, sy;  // its top-left corner
  };
  // clang-format off
  const Case cases[] = {
      //  h1    h2    x   y  drawn  sx   sy
      {0,    0,    0,  0,  true,  93,  95},
      {0,    0,    17, 0,  true,  637, 95},
      {0,    0,    18, 0,  true,  669, 95},
      {0,    0,    19, 0,  false, 701, 95},
      {0,    0,    0,  9,  true,  93,  383},
      {0,    0,    0,  10, true,  93,  415},
      {0,    0,    0,  11, false, 93,  447},
      {64,   0,    19, 0,  true,  660, 95},   // 660.5, truncated
      {704,  0,    11, 0,  true,  0,   95},   // -0.5 truncates toward zero: drawn at 0
      {704,  0,    10, 0,  false, -32, 95},
      {1664, 0,    51, 0,  true,  672, 95},   // on the window's right edge: still drawn
      {3584, 0,    89, 0,  false, 673, 95},
      {0,    88,   0,  12, true,  93,  416},  // on the bottom edge
      {0,    176,  0,  14, false, 93,  417},
      {0,    176,  0,  0,  false, 93,  -31},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "camera " << c.h1 << "," << c.h2 << " cell " << c.x << "," << c.y);
    h1 = c.h1;
    h2 = c.h2;
    Clear(kWholeWindow);
    EXPECT_EQ(Passes_Culling(c.x, c.y), c.drawn);
    Clear(kWholeWindow);
    Pic(TILE_BOULDER, c.x, c.y);
    if (c.drawn && c.sx < kWindowWidth && c.sy < kWindowHeight) {
      EXPECT_EQ(Picture_At(c.sx, c.sy), TILE_BOULDER);
      if (c.sx > 0) {
        EXPECT_EQ(SysHeadlessPixel(c.sx - 1, c.sy), kWhite);
      }
      if (c.sy > 0) {
        EXPECT_EQ(SysHeadlessPixel(c.sx, c.sy - 1), kWhite);
      }
    }
  }
}

TEST_F(DrawingTest, TheViewMovesByItsOwnFractionsOfTheCamera) {
  // Column 0 at 93 - (81/128) h1, row 0 at 95 - (63/88) h2, kept in single
  // precision.
  struct Case {
    float h1, h2, h3, h4;
  };
  const Case cases[] = {
      {0, 0, 93, 95},
      {128, 88, 12, 32},
      {1152, 616, -636, -346},
      {1248, 672, -696.75f, 95 - 63 * 672 / 88.0f},
  };
  for (const Case& c : cases) {
    h1 = c.h1;
    h2 = c.h2;
    Pic(TILE_DIRT, 0, 0);
    EXPECT_EQ(h3, c.h3) << "h1 " << c.h1;
    EXPECT_FLOAT_EQ(h4, c.h4) << "h2 " << c.h2;
  }
}

TEST_F(DrawingTest, ThePlayAreaClipShowsOnlyWhatLiesInsideIt) {
  Clear(kPlayArea);
  Pic(TILE_DIAMOND, 17, 0);  // at 637: its left 3 pixels
  Pic(TILE_DIAMOND, 18, 0);  // at 669: none
  Pic(TILE_DIAMOND, 0, 9);   // at row 383: its top pixel row
  for (int x : {637, 638, 639}) EXPECT_EQ(Picture_At(x, 100), TILE_DIAMOND) << x;
  for (int x : {640, 669, 671}) EXPECT_EQ(SysHeadlessPixel(x, 100), kWhite) << x;
  EXPECT_EQ(Picture_At(100, 383), TILE_DIAMOND);
  EXPECT_EQ(SysHeadlessPixel(100, 384), kWhite);
}

TEST_F(DrawingTest, SpaceIsABlackBoxTheDormantWallShowsTheWallAndNoTileShowsNothing) {
  // The solid set holds pictures 512 and 535 too: Pic must not fetch them.
  struct Case {
    int16_t tile;
    uint32_t colour;  // of the cell's whole 32 x 32 square
  };
  const Case cases[] = {
      {TILE_SPACE, kBlack},
      {TILE_MAGIC_DORMANT, Solid_Colour(TILE_WALL)},
      {TILE_MAGIC_ACTIVE + 2, Solid_Colour(522)},
      {TILE_NONE, kWhite},
      {9999, kWhite},  // a number without a picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tile " << c.tile);
    Clear(kWholeWindow);
    Pic(c.tile, 2, 2);  // at (157, 159)
    for (int y = 159; y < 159 + 32; y += 31) {
      for (int x = 157; x < 157 + 32; x += 31) EXPECT_EQ(SysHeadlessPixel(x, y), c.colour);
    }
    EXPECT_EQ(SysHeadlessPixel(157 + 32, 159), kWhite);
    EXPECT_EQ(SysHeadlessPixel(157, 159 + 32), kWhite);
  }
}

TEST_F(DrawingTest, TheDisplayPassRedrawsThePlayAreaAndCommitsTheWholeBoardCellByCell) {
  for (int x = 0; x <= 41; ++x) {
    for (int y = 0; y <= 23; ++y) {
      a_SA(x, y) = TILE_WALL;
      b_SA(x, y) = TILE_DIRT;
      c_SA(x, y) = 1;
    }
  }
  b_SA(0, 0) = TILE_STEEL;
  b_SA(2, 1) = TILE_SPACE;
  // The title's end left the play-area clip; the last frame's drawing is there.
  Clear(kPlayArea);
  SysColor(2);
  SysBox(400, 200, 500, 250, 1);

  Display_Pass();

  EXPECT_EQ(SysHeadlessPixel(10, 10), kWhite) << "the frame is left alone";
  EXPECT_EQ(Picture_At(93, 95), TILE_STEEL);
  EXPECT_EQ(SysHeadlessPixel(92, 95), kBlack) << "the play area is cleared";
  EXPECT_EQ(SysHeadlessPixel(93 + 64, 95 + 32), kBlack) << "space";
  EXPECT_EQ(Picture_At(93 + 96, 95 + 64), TILE_DIRT);
  EXPECT_EQ(Picture_At(450, 225), TILE_DIRT) << "drawn over what was there";
  for (int x = 0; x <= 41; ++x) {
    for (int y = 0; y <= 23; ++y) {
      const bool board = x <= kBoardRight && y <= kBoardBottom;
      ASSERT_EQ(a_SA(x, y), board ? b_SA(x, y) : TILE_WALL) << x << "," << y;
      ASSERT_EQ(c_SA(x, y), board ? 0 : 1) << x << "," << y;
    }
  }
  EXPECT_EQ(x_S, 41);
  EXPECT_EQ(y_S, 23);
  // The clip stays on the play area for what is drawn after.
  SysColor(6);
  SysBox(0, 0, kWindowWidth, kWindowHeight, 1);
  EXPECT_EQ(SysHeadlessPixel(10, 10), kWhite);
  EXPECT_EQ(SysHeadlessPixel(32, 32), kRed);
}

}  // namespace
