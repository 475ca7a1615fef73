// Loads every picture of both sets through the platform's headless mode, the
// way each game draws it: Brightvein renders a picture into an offscreen
// image of its drawn size and copies that into the window; Rubblerun draws
// it at its natural size. What lands in the window must be the picture
// itself, pixel for pixel, and nothing beyond its size.
#include <gtest/gtest.h>

#include <string>

#include "picture_table.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class PictureLoadTest : public ::testing::Test {
 protected:
  void Open(const std::string& game) {
    SysHeadlessOptions options;
    options.pictures = std::string(DIG_PICTURES_DIR) + "/" + game + "_pictures";
    SysHeadlessBegin(options);
    SysInit();
    SysWindow(1, "Pictures", SysRect{0, 0, 700, 400}, 1);
  }
  void TearDown() override { SysHeadlessEnd(); }

  // The window's top-left w x h against the picture file, pixel by pixel.
  static int Mismatches(const Image& png) {
    int wrong = 0;
    for (int y = 0; y < png.h; ++y) {
      for (int x = 0; x < png.w; ++x) {
        const uint8_t* p = png.At(x, y);
        uint32_t want = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        wrong += SysHeadlessPixel(x, y) != want;
      }
    }
    return wrong;
  }
};

TEST_F(PictureLoadTest, BrightveinRendersEachPictureIntoAnImageOfItsDrawnSize) {
  Open("brightvein");
  for (const Drawn& d : kBrightveinDrawn) {
    for (int n = d.first; n <= d.last; ++n) {
      SCOPED_TRACE("brightvein picture " + std::to_string(n));
      Image png = Decode(ReadFile(PicturePath("brightvein", n)));
      ASSERT_FALSE(png.rgba.empty());
      SysImage* image = SysNewImage(d.w, d.h);
      ASSERT_TRUE(SysRenderPicture(image, n));
      SysCls();
      SysCopyImage(image, SysRect{0, 0, d.w, d.h}, SysRect{0, 0, d.w, d.h});
      EXPECT_EQ(Mismatches(png), 0);
    }
  }
}

TEST_F(PictureLoadTest, RubblerunDrawsEachPictureAtItsNaturalSize) {
  Open("rubblerun");
  for (const Drawn& d : kRubblerunDrawn) {
    for (int n = d.first; n <= d.last; ++n) {
      SCOPED_TRACE("rubblerun picture " + std::to_string(n));
      Image png = Decode(ReadFile(PicturePath("rubblerun", n)));
      ASSERT_FALSE(png.rgba.empty());
      ASSERT_TRUE(SysPictureExists(n));
      SysCls();
      SysPicture(SysRect{0, 0, 0, 32768}, n);
      EXPECT_EQ(Mismatches(png), 0);
      EXPECT_EQ(SysHeadlessPixel(d.w, 0), kWhite) << "drawn wider than its size";
      EXPECT_EQ(SysHeadlessPixel(0, d.h), kWhite) << "drawn taller than its size";
    }
  }
}

}  // namespace
