// window_test.cpp -- the window buffer read back by pixels: colours, boxes,
// clip, pictures, offscreen images and their copies, and the flush rule; and
// the picture files that are no pictures the games could draw.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/internal.h"

namespace {

// Colours are 0xRRGGBB with no alpha byte, as SysHeadlessPixel returns them; the pictures the
// tests write add 0xFF000000 to make each pixel opaque.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kYellow = 0xFFFF00;

class WindowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Rectangles are left, top, right, bottom with right and bottom left out, so {0, 0, 64, 48}
    // makes a 64 x 48 window.
    SysWindow(1, "Title Screen", {0, 0, 64, 48}, 1);
  }
  // The pixels of one row from x0 to x1 (exclusive).
  std::vector<uint32_t> Row(int y, int x0, int x1) {
    std::vector<uint32_t> v;
    for (int x = x0; x < x1; ++x) v.push_back(SysHeadlessPixel(x, y));
    return v;
  }
  // A picture of four quadrants: red, green / blue, yellow (w and h even).
  void WriteQuadrants(int n, int w, int h) {
    // Pixels are stored row by row at y * w + x; the quadrants split at w / 2 and h / 2.
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t c = y < h / 2 ? (x < w / 2 ? kRed : kGreen) : (x < w / 2 ? kBlue : kYellow);
        px[static_cast<size_t>(y) * w + x] = 0xFF000000 | c;
      }
    }
    WritePicture(n, w, h, px);
  }
};

TEST_F(WindowTest, OpensWhiteWithItsTitleAndSize) {
  EXPECT_STREQ(SysHeadlessWindowTitle(), "Title Screen");
  EXPECT_EQ(SysHeadlessWindowWidth(), 64);
  EXPECT_EQ(SysHeadlessWindowHeight(), 48);
  EXPECT_EQ(SysHeadlessPixel(0, 0), kWhite);
  EXPECT_EQ(SysHeadlessPixel(63, 47), kWhite);
  // Reads outside the window give 0, which differs from white, so a read past the edge cannot pass
  // for an empty pixel.
  EXPECT_EQ(SysHeadlessPixel(64, 0), 0u);
  EXPECT_EQ(SysHeadlessPixel(-1, 0), 0u);
}

TEST_F(WindowTest, ClosedWindowDrawsNothingAndReadsZero) {
  // With the window closed, drawing, flushing and erasing change nothing, and reads give 0 and a
  // width of 0; opening another window gives a fresh white buffer at the new size.
  SysWindowClose(1);
  SysColor(7);
  SysBox(0, 0, 10, 10, 1);
  SysFlush();
  SysCls();
  EXPECT_EQ(SysHeadlessPixel(0, 0), 0u);
  EXPECT_EQ(SysHeadlessWindowWidth(), 0);
  SysWindow(2, "Level Editor", {0, 0, 1280, 704}, 0);
  EXPECT_STREQ(SysHeadlessWindowTitle(), "Level Editor");
  EXPECT_EQ(SysHeadlessPixel(1279, 703), kWhite);
}

TEST_F(WindowTest, ColourTableAndOtherNumbersKeepThePen) {
  // Pen numbers 0 to 7 give white, yellow, green, cyan, blue, magenta, red and black.
  const uint32_t table[] = {0xFFFFFF, 0xFFFF00, 0x00FF00, 0x00FFFF,
                            0x0000FF, 0xFF00FF, 0xFF0000, 0x000000};
  for (int n = 0; n < 8; ++n) {
    SysColor(n);
    SysBox(n, 0, n + 1, 1, 1);
    EXPECT_EQ(SysHeadlessPixel(n, 0), table[n]) << n;
  }
  // Numbers outside 0 to 7 leave the pen as it was, so after 6, the calls with 8 and -1 keep it
  // red.
  SysColor(6);
  SysColor(8);
  SysColor(-1);
  SysBox(0, 5, 1, 6, 1);
  EXPECT_EQ(SysHeadlessPixel(0, 5), kRed);
}

TEST_F(WindowTest, RgbColourTakes16BitComponents) {
  // Each component is held to 0 to 65535 and its top eight bits are kept: 32768 gives 0x80, 70000
  // gives 0xFF, -5 gives 0, and 256 gives 1.
  SysRgbColor(65535, 32768, 0);
  SysBox(0, 0, 1, 1, 1);
  EXPECT_EQ(SysHeadlessPixel(0, 0), 0xFF8000u);
  SysRgbColor(70000, -5, 256);
  SysBox(0, 0, 1, 1, 1);
  EXPECT_EQ(SysHeadlessPixel(0, 0), 0xFF0001u);
}

TEST_F(WindowTest, BoxPutsCornersInOrderAndLeavesRightAndBottomOut) {
  SysColor(7);
  // Put in order, the corners are (2, 3) and (8, 6), so the fill covers x 2 to 7 and y 3 to 5.
  SysBox(8, 6, 2, 3, 1);  // corners given the wrong way round
  EXPECT_EQ(Row(3, 1, 9), (std::vector<uint32_t>{kWhite, kBlack, kBlack, kBlack, kBlack, kBlack,
                                                 kBlack, kWhite}));
  EXPECT_EQ(SysHeadlessPixel(4, 2), kWhite);
  EXPECT_EQ(SysHeadlessPixel(4, 5), kBlack);
  EXPECT_EQ(SysHeadlessPixel(4, 6), kWhite);
}

TEST_F(WindowTest, FramedBoxIsOnePixelWide) {
  SysColor(4);
  // The frame draws rows 10 and 13 across x 10 to 14 and columns 10 and 14 between them; row 14
  // and column 15 lie outside it.
  SysBox(10, 10, 15, 14, 0);
  EXPECT_EQ(Row(10, 9, 16),
            (std::vector<uint32_t>{kWhite, kBlue, kBlue, kBlue, kBlue, kBlue, kWhite}));
  EXPECT_EQ(Row(11, 9, 16),
            (std::vector<uint32_t>{kWhite, kBlue, kWhite, kWhite, kWhite, kBlue, kWhite}));
  EXPECT_EQ(Row(13, 9, 16),
            (std::vector<uint32_t>{kWhite, kBlue, kBlue, kBlue, kBlue, kBlue, kWhite}));
  EXPECT_EQ(SysHeadlessPixel(12, 14), kWhite);
  // A box of zero width draws nothing, whether framed or filled.
  SysBox(20, 20, 20, 25, 0);  // no area: nothing
  SysBox(20, 20, 20, 25, 1);
  EXPECT_EQ(SysHeadlessPixel(20, 22), kWhite);
}

TEST_F(WindowTest, DrawingStaysInsideTheClip) {
  // The clip {4, 4, 8, 8} lets through x and y from 4 to 7.
  SysClip({4, 4, 8, 8});
  SysColor(6);
  SysBox(0, 0, 64, 48, 1);
  EXPECT_EQ(SysHeadlessPixel(3, 4), kWhite);
  EXPECT_EQ(SysHeadlessPixel(4, 4), kRed);
  EXPECT_EQ(SysHeadlessPixel(7, 7), kRed);
  EXPECT_EQ(SysHeadlessPixel(8, 7), kWhite);
  SysCls();  // erasing keeps to the clip as well
  EXPECT_EQ(SysHeadlessPixel(4, 4), kWhite);

  SysColor(7);
  SysClip({-10, -10, 1000, 1000});  // a clip beyond the window is the window
  SysBox(-5, -5, 100, 100, 1);
  EXPECT_EQ(SysHeadlessPixel(0, 0), kBlack);
  EXPECT_EQ(SysHeadlessPixel(63, 47), kBlack);
  // Right and bottom lie before left and top here, so the clip is empty and the black drawn before
  // remains.
  SysClip({10, 10, 5, 5});  // an empty clip lets nothing through
  SysColor(0);
  SysBox(0, 0, 64, 48, 1);
  EXPECT_EQ(SysHeadlessPixel(7, 7), kBlack);

  // Opening the window again puts the clip back to the whole window.
  SysWindow(1, "Title Screen", {0, 0, 64, 48}, 1);  // a new window draws everywhere again
  SysColor(7);
  SysBox(0, 0, 64, 48, 1);
  EXPECT_EQ(SysHeadlessPixel(30, 30), kBlack);
}

TEST_F(WindowTest, PictureAtNaturalSizeOrScaledIntoTheRectangle) {
  WriteQuadrants(250, 4, 4);
  // A rectangle with right 0 and bottom 32768 draws the picture at its own size: this 4 x 4
  // picture lands on x 10 to 13 and y 20 to 23.
  SysPicture({10, 20, 0, 32768}, 250);
  EXPECT_EQ(Row(20, 9, 15), (std::vector<uint32_t>{kWhite, kRed, kRed, kGreen, kGreen, kWhite}));
  EXPECT_EQ(Row(23, 9, 15),
            (std::vector<uint32_t>{kWhite, kBlue, kBlue, kYellow, kYellow, kWhite}));
  EXPECT_EQ(SysHeadlessPixel(10, 24), kWhite);

  // Scaled to 8 x 8, each source pixel becomes a 2 x 2 block, so the quadrants meet at x 34 and y
  // 4.
  SysPicture({30, 0, 38, 8}, 250);  // twice the size
  EXPECT_EQ(Row(0, 30, 38),
            (std::vector<uint32_t>{kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen}));
  EXPECT_EQ(SysHeadlessPixel(33, 3), kRed);
  EXPECT_EQ(SysHeadlessPixel(34, 4), kYellow);
  EXPECT_EQ(SysHeadlessPixel(38, 0), kWhite);

  // At 2 x 2, each destination pixel takes one pixel from its own quadrant.
  SysPicture({50, 0, 52, 2}, 250);  // half the size: one pixel of each quadrant
  EXPECT_EQ(Row(0, 50, 52), (std::vector<uint32_t>{kRed, kGreen}));
  EXPECT_EQ(Row(1, 50, 52), (std::vector<uint32_t>{kBlue, kYellow}));
}

TEST_F(WindowTest, MissingOrUnreadablePictureIsNoPicture) {
  WriteRawPicture(7, "this is not a png");
  // A file that is no PNG, a number with no file, and numbers out of range all act as no picture:
  // drawing changes nothing, rendering fails, and the copied image leaves (1, 1) white.
  for (int n : {7, 8, -1, 40000}) {
    EXPECT_FALSE(SysPictureExists(n)) << n;
    SysPicture({0, 0, 0, 32768}, n);
    SysPicture({0, 0, 64, 48}, n);
    SysImage* image = SysNewImage(2, 2);
    EXPECT_FALSE(SysRenderPicture(image, n)) << n;
    SysCopyImage(image, {0, 0, 2, 2}, {0, 0, 2, 2});
    EXPECT_EQ(SysHeadlessPixel(1, 1), kWhite) << n;
  }
  // A missing picture raises no alert and counts no render.
  EXPECT_EQ(SysHeadlessAlertCount(), 0);
  EXPECT_EQ(SysHeadlessRenderCount(), 0);
}

// A small file that is a valid PNG of w x h black pixels (one bit each):
// what a picture of any size claims costs its file nothing.
std::string Png_Of_Size(uint32_t w, uint32_t h) {
  // The eight-byte PNG signature comes first; every chunk after it holds a big-endian length, the
  // type and data, then a CRC-32 over the type and data.
  std::string png("\x89PNG\r\n\x1a\n", 8);
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    const auto n = static_cast<uint32_t>(data.size());
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (uint32_t v : {n}) png += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    png += body;
    const auto c = static_cast<uint32_t>(crc);
    png += {char(c >> 24), char(c >> 16), char(c >> 8), char(c)};
  };
  std::string header;
  for (uint32_t v : {w, h}) header += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1-bit grey, no interlace
  chunk("IHDR", header);
  z_stream z{};
  deflateInit(&z, 9);
  // Each scanline is a filter byte of 0 followed by (w + 7) / 8 zero bytes, so a width of 4096
  // makes rows of 513 bytes.
  const std::vector<Bytef> row(1 + (w + 7) / 8, 0);  // filter byte, then the bits
  std::string packed;
  std::vector<Bytef> out(1 << 16);
  // The loop runs h + 1 times: the last pass gives no input and Z_FINISH so the stream ends.
  for (uint32_t y = 0; y <= h; ++y) {
    z.next_in = const_cast<Bytef*>(row.data());
    z.avail_in = y < h ? static_cast<uInt>(row.size()) : 0;
    // Output is drained until a pass leaves room in the buffer, since a full buffer may mean more
    // is pending.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      // Rows are fed with Z_NO_FLUSH, so runs of zero rows compress together and even 20000 x
      // 20000 stays under the 200000 bytes asserted below.
      deflate(&z, y < h ? Z_NO_FLUSH : Z_FINISH);
      packed.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  chunk("IDAT", packed);
  chunk("IEND", "");
  return png;
}

TEST_F(WindowTest, APictureLargerThanAnyTheGamesDrawIsMissing) {
  struct Case {
    uint32_t w, h;
    bool exists;
  };
  const Case cases[] = {
      {4096, 1, true}, {1, 4096, true}, {4097, 1, false}, {1, 4097, false}, {20000, 20000, false},
  };
  int n = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const std::string png = Png_Of_Size(c.w, c.h);
    // The file stays small, so only the size it claims can make the picture missing.
    ASSERT_LT(png.size(), 200000u);
    WriteRawPicture(n, png);
    EXPECT_EQ(SysPictureExists(n), c.exists);
    ++n;
  }
  // A picture file padded past any picture's size (trailing bytes that a
  // reader of the picture alone would pass over).
  std::string padded = Png_Of_Size(4, 4);
  // 17 << 20 is 17825792 bytes; the picture is still 4 x 4, so only the length of the file can
  // make it missing.
  padded.resize(17 << 20, '\0');
  WriteRawPicture(n, padded);
  EXPECT_FALSE(SysPictureExists(n)) << "a file of 17 MiB";
}

// Not regular files: a pipe would block the program on its open for good.
TEST_F(WindowTest, APictureThatIsNoRegularFileIsMissing) {
  const std::filesystem::path pictures = folder_ / "pictures";
  // 5.png is a pipe, 6.png a folder, and 8.png a link to the ordinary picture 7.png.
  ASSERT_EQ(mkfifo((pictures / "5.png").c_str(), 0644), 0);
  std::filesystem::create_directory(pictures / "6.png");
  WritePicture(7, 2, 2, 0xFF000000 | kRed);
  std::filesystem::create_symlink(pictures / "7.png", pictures / "8.png");
  // The lookups run on another thread, so an open that blocks on the pipe hits the timeout and
  // does not hang the test.
  auto lookup = std::async(std::launch::async, [] {
    return std::vector<bool>{SysPictureExists(5), SysPictureExists(6), SysPictureExists(8)};
  });
  if (lookup.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Let the blocked open go (a writer comes and goes) before failing.
    const int fd = open((pictures / "5.png").c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
    // The lookup is waited for before failing, so the thread has finished with the pictures folder
    // before the test ends.
    lookup.wait();
    FAIL() << "the lookup of a pipe blocked";
  }
  // A link to an ordinary picture counts as a picture; only the pipe and the folder are missing.
  EXPECT_EQ(lookup.get(), (std::vector<bool>{false, false, true}))
      << "the pipe, the folder, a link to a picture";
}

TEST_F(WindowTest, ImageTakesAPictureScaledOnceAndCopiesItOpaque) {
  WriteQuadrants(505, 4, 4);
  SysImage* image = SysNewImage(32, 32);
  ASSERT_TRUE(SysPictureExists(505));
  // The 4 x 4 picture is scaled to the 32 x 32 image once, when it is rendered, and that counts as
  // one render.
  ASSERT_TRUE(SysRenderPicture(image, 505));
  EXPECT_EQ(SysHeadlessRenderCount(), 1);

  SysColor(7);
  SysBox(0, 0, 64, 48, 1);
  // The copy is 1:1 onto (16, 8) to (48, 40), so the quadrants meet at x 32 and y 24, and the
  // black around it is left untouched.
  SysCopyImage(image, {0, 0, 32, 32}, {16, 8, 48, 40});
  EXPECT_EQ(SysHeadlessPixel(16, 8), kRed);
  EXPECT_EQ(SysHeadlessPixel(31, 23), kRed);
  EXPECT_EQ(SysHeadlessPixel(32, 23), kGreen);
  EXPECT_EQ(SysHeadlessPixel(47, 39), kYellow);
  EXPECT_EQ(SysHeadlessPixel(48, 39), kBlack);
  EXPECT_EQ(SysHeadlessPixel(16, 40), kBlack);
}

TEST_F(WindowTest, AnImageDisposedOfIsFreedAndTheOthersStayAsTheyWere) {
  WritePicture(3, 4, 4, 0xFF000000 | kRed);
  // The count is taken relative to its value before, so images that already exist make no
  // difference.
  const int before = sys::ImageCount();
  SysImage* first = SysNewImage(4, 4);
  SysImage* second = SysNewImage(4, 4);
  SysImage* third = SysNewImage(4, 4);
  ASSERT_TRUE(SysRenderPicture(first, 3));
  ASSERT_TRUE(SysRenderPicture(third, 3));
  EXPECT_EQ(sys::ImageCount(), before + 3);
  SysDisposeImage(second);
  // Disposing null frees nothing; only the second image is gone.
  SysDisposeImage(nullptr);
  EXPECT_EQ(sys::ImageCount(), before + 2);
  // The images that remain keep their pixels: the first lands on x 0 to 3 and the third on x 8 to
  // 11, with x 7 left white between them.
  SysCopyImage(first, {0, 0, 4, 4}, {0, 0, 4, 4});
  SysCopyImage(third, {0, 0, 4, 4}, {8, 0, 12, 4});
  EXPECT_EQ(SysHeadlessPixel(3, 3), kRed);
  EXPECT_EQ(SysHeadlessPixel(11, 3), kRed);
  EXPECT_EQ(SysHeadlessPixel(7, 3), kWhite);
  SysDisposeImage(first);
  SysDisposeImage(third);
  EXPECT_EQ(sys::ImageCount(), before);
}

TEST_F(WindowTest, CopiesScaleIntoTheDestinationUnderTheClip) {
  WriteQuadrants(100, 32, 32);
  SysImage* image = SysNewImage(32, 32);
  ASSERT_TRUE(SysRenderPicture(image, 100));
  SysColor(7);
  SysBox(0, 0, 64, 48, 1);

  // The landing squash: 32 x 32 into the lower 16 rows.
  SysCopyImage(image, {0, 0, 32, 32}, {0, 16, 32, 32});
  EXPECT_EQ(SysHeadlessPixel(0, 15), kBlack);
  EXPECT_EQ(SysHeadlessPixel(0, 16), kRed);
  EXPECT_EQ(SysHeadlessPixel(0, 23), kRed);
  EXPECT_EQ(SysHeadlessPixel(0, 24), kBlue);
  EXPECT_EQ(SysHeadlessPixel(31, 31), kYellow);

  // Part of the copy falls outside the clip: only the inside changes.
  SysBox(0, 0, 64, 48, 1);
  SysClip({40, 0, 64, 48});
  // The copy is 1:1, but the clip starts at x 40, so x 32 to 39 stay black; x 40 takes source x 8
  // (red) and x 48 takes source x 16 (green).
  SysCopyImage(image, {0, 0, 32, 32}, {32, 0, 64, 32});
  EXPECT_EQ(SysHeadlessPixel(39, 0), kBlack);
  EXPECT_EQ(SysHeadlessPixel(40, 0), kRed);
  EXPECT_EQ(SysHeadlessPixel(48, 0), kGreen);
  EXPECT_EQ(SysHeadlessPixel(40, 16), kBlue);

  // A part of the image only.
  SysClip({0, 0, 64, 48});
  // The source square from (16, 16) to (32, 32) is the yellow quadrant, shrunk from 16 x 16 to 4 x
  // 4.
  SysCopyImage(image, {16, 16, 32, 32}, {0, 40, 4, 44});
  EXPECT_EQ(SysHeadlessPixel(0, 40), kYellow);
  EXPECT_EQ(SysHeadlessPixel(3, 43), kYellow);
}

TEST_F(WindowTest, DestinationWithoutAreaCopiesNothing) {
  WriteQuadrants(100, 2, 2);
  SysImage* image = SysNewImage(32, 32);
  ASSERT_TRUE(SysRenderPicture(image, 100));
  // Zero width, zero height, a turned-round destination and an empty source each copy nothing; the
  // check reads every third pixel.
  SysCopyImage(image, {0, 0, 32, 32}, {10, 10, 10, 42});
  SysCopyImage(image, {0, 0, 32, 32}, {10, 10, 42, 10});
  SysCopyImage(image, {0, 0, 32, 32}, {20, 20, 5, 5});  // turned round
  SysCopyImage(image, {32, 32, 0, 0}, {0, 0, 32, 32});  // empty source
  for (int y = 0; y < 48; y += 3) {
    for (int x = 0; x < 64; x += 3) ASSERT_EQ(SysHeadlessPixel(x, y), kWhite) << x << "," << y;
  }
}

TEST_F(WindowTest, SourceOutsideTheImageLeavesThoseDestinationPixels) {
  WritePicture(3, 4, 4, 0xFF000000 | kRed);
  SysImage* image = SysNewImage(4, 4);
  ASSERT_TRUE(SysRenderPicture(image, 3));
  // Only x and y 2 to 3 of the source lie inside the 4 x 4 image, so destination pixels 0 to 1
  // turn red and 2 to 3 stay white.
  SysCopyImage(image, {2, 2, 6, 6}, {0, 0, 4, 4});
  EXPECT_EQ(SysHeadlessPixel(0, 0), kRed);
  EXPECT_EQ(SysHeadlessPixel(1, 1), kRed);
  EXPECT_EQ(SysHeadlessPixel(2, 2), kWhite);
  // The 8 x 8 source goes into 4 x 4: destination 10 to 11 maps to source -4 to -1 and stays
  // white, while 12 to 13 maps to 0 to 3 and turns red.
  SysCopyImage(image, {-4, -4, 4, 4}, {10, 10, 14, 14});  // scaled by half
  EXPECT_EQ(SysHeadlessPixel(10, 10), kWhite);
  EXPECT_EQ(SysHeadlessPixel(13, 13), kRed);
}

TEST_F(WindowTest, TransparentPictureShowsWhatLiesUnder) {
  // The pixels are ARGB: a red with alpha 0, an opaque red, black with alpha 0x80, and an opaque
  // green.
  std::vector<uint32_t> px = {0x00FF0000, 0xFFFF0000, 0x80000000, 0xFF00FF00};
  WritePicture(9, 2, 2, px);
  SysImage* image = SysNewImage(2, 2);
  ASSERT_TRUE(SysRenderPicture(image, 9));
  SysCopyImage(image, {0, 0, 2, 2}, {0, 0, 2, 2});
  EXPECT_EQ(SysHeadlessPixel(0, 0), kWhite);  // the image's own white
  EXPECT_EQ(SysHeadlessPixel(1, 0), kRed);
  // Rendering blends each pixel over the image's white, and the copy then lays the result down
  // opaque: black at alpha 128 over white gives 255 * (1 - 128 / 255) = 127, that is 0x7F.
  EXPECT_EQ(SysHeadlessPixel(0, 1), 0x7F7F7Fu);
  SysColor(2);
  SysBox(10, 10, 20, 20, 1);
  // Drawn straight into the window, the transparent pixel shows the green box beneath it.
  SysPicture({10, 10, 0, 32768}, 9);
  EXPECT_EQ(SysHeadlessPixel(10, 10), kGreen);
  EXPECT_EQ(SysHeadlessPixel(11, 10), kRed);
}

TEST_F(WindowTest, FlushHappensAtMostOncePer2Ticks) {
  // Two ticks are 33333.33 us, so a flush only goes through once at least 33334 us have passed
  // since the last one that did.
  SysHeadlessSetClock(1000000);
  SysFlush();
  EXPECT_EQ(SysHeadlessFlushCount(), 1);
  struct Step {
    uint64_t advanceUs;
    int flushes;
  } steps[] = {
      {0, 1},     {16667, 1},  // one tick later: nothing
      {16666, 1},              // 33333 us: still a hair under 2 ticks
      {1, 2},                  // 33334 us: the next real flush
      {33333, 2}, {1, 3},     {1000000, 4},
  };
  for (const Step& s : steps) {
    SysHeadlessAdvance(s.advanceUs);
    SysFlush();
    EXPECT_EQ(SysHeadlessFlushCount(), s.flushes) << s.advanceUs;
  }
  // Without the clock moving, none of the 40 calls gets past the limit.
  for (int i = 0; i < 40; ++i) SysFlush();  // a frame's worth of calls in no time
  EXPECT_EQ(SysHeadlessFlushCount(), 4);
}

TEST_F(WindowTest, ClsErasesAndFlushes) {
  SysColor(7);
  SysBox(0, 0, 64, 48, 1);
  // Erasing counts as a flush by itself, so the count is 1 with no SysFlush called.
  SysCls();
  EXPECT_EQ(SysHeadlessPixel(5, 5), kWhite);
  EXPECT_EQ(SysHeadlessFlushCount(), 1);
}

TEST_F(WindowTest, APumpShowsWhatWasDrawn) {
  SysFlush();
  ASSERT_EQ(SysHeadlessFlushCount(), 1);
  // A pump shows the buffer only when something has been drawn since the last flush.
  SysHandleEvents();  // nothing drawn since: nothing to show
  EXPECT_EQ(SysHeadlessFlushCount(), 1);
  SysColor(7);
  SysBox(0, 0, 1, 1, 1);
  // SysInkey pumps as well; the pixel drawn before it makes it show the buffer, so the count
  // becomes 2.
  SysInkey();
  EXPECT_EQ(SysHeadlessFlushCount(), 2);
}

TEST_F(WindowTest, SavesTheBufferAsPng) {
  SysColor(6);
  SysBox(0, 0, 64, 48, 1);
  // Saving into the pictures folder as 77.png makes the file readable as picture 77.
  const std::string path = (folder_ / "pictures" / "77.png").string();
  ASSERT_TRUE(SysHeadlessSavePng(path.c_str()));
  SysImage* image = SysNewImage(1, 1);
  // The red 64 x 48 buffer scaled into a 1 x 1 image leaves one red pixel, which the copy then
  // puts at (0, 0) over the black.
  ASSERT_TRUE(SysRenderPicture(image, 77));
  SysColor(7);
  SysBox(0, 0, 64, 48, 1);
  SysCopyImage(image, {0, 0, 1, 1}, {0, 0, 1, 1});
  EXPECT_EQ(SysHeadlessPixel(0, 0), kRed);
}

}  // namespace
