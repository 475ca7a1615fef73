// Checks the picture sets the build puts beside the programs: every number
// each game draws is there, at the size the game draws it, fully opaque (the
// games copy pictures opaquely onto white offscreen images), and every
// animation phase differs visibly from the next.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// A small PNG reader: 8-bit RGBA, non-interlaced, all five row filters.
// ---------------------------------------------------------------------------

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  // empty when the file could not be decoded
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height from the IHDR chunk; false when the file is no PNG.
bool ReadSize(const std::vector<uint8_t>& b, int* w, int* h) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin())) return false;
  if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return false;
  *w = static_cast<int>(U32(b, 16));
  *h = static_cast<int>(U32(b, 20));
  return true;
}

int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

Image Decode(const std::vector<uint8_t>& b) {
  Image img;
  if (!ReadSize(b, &img.w, &img.h) || b[24] != 8 || b[25] != 6 || b[28] != 0) return img;
  std::vector<uint8_t> packed;
  for (size_t at = 8; at + 12 <= b.size();) {
    uint32_t len = U32(b, at);
    std::string type(b.begin() + static_cast<long>(at) + 4, b.begin() + static_cast<long>(at) + 8);
    if (type == "IDAT")
      packed.insert(packed.end(), b.begin() + static_cast<long>(at) + 8,
                    b.begin() + static_cast<long>(at + 8 + len));
    at += 12 + len;
  }
  const size_t stride = static_cast<size_t>(img.w) * 4;
  std::vector<uint8_t> raw(img.h * (stride + 1));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return img;
  std::vector<uint8_t> out(img.h * stride);
  for (int y = 0; y < img.h; ++y) {
    uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* row = &out[y * stride];
    const uint8_t* up = y > 0 ? &out[(y - 1) * stride] : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      int a = i >= 4 ? row[i - 4] : 0, u = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      int pred = filter == 1   ? a
                 : filter == 2 ? u
                 : filter == 3 ? (a + u) / 2
                 : filter == 4 ? Paeth(a, u, c)
                               : 0;
      row[i] = static_cast<uint8_t>(in[i] + pred);
    }
  }
  img.rgba = std::move(out);
  return img;
}

// ---------------------------------------------------------------------------
// What each game draws, and at what size.
// ---------------------------------------------------------------------------

struct Drawn {
  int first, last;  // a run of picture numbers
  int w, h;
};

// Brightvein: every tile code of its board and the pictures that never
// stand in the board, at the sizes its drawing routines ask for.
const Drawn kBrightvein[] = {
    {100, 107, 32, 32},    // diamond
    {150, 150, 32, 32},    // bubble
    {200, 219, 32, 32},    // walking right, left, down, up
    {250, 250, 608, 352},  // title
    {260, 260, 32, 32},    // open exit
    {270, 270, 608, 352},  // menu
    {300, 307, 32, 32},    // butterfly
    {500, 500, 32, 32},    // boulder
    {505, 505, 32, 32},    // steel wall, also the menu cursor
    {506, 510, 32, 32},    // standing, blink
    {511, 511, 32, 32},    // dirt
    {513, 513, 32, 32},    // wall and dormant magic wall
    {520, 523, 32, 32},    // active magic wall
    {570, 577, 32, 32},    // amoeba
    {724, 731, 32, 32},    // firefly
    {4000, 4003, 32, 32},  // ornamental blocks
    {5000, 5008, 32, 32},  // boulder with dirt around it
    {5010, 5017, 32, 32},  // follower
    {6000, 6000, 672, 95}, {6001, 6001, 672, 85}, {6002, 6002, 95, 251},  // frame set 1
    {6003, 6003, 672, 95}, {6004, 6004, 672, 85}, {6005, 6005, 95, 251},  // frame set 2
    {6006, 6006, 672, 95}, {6007, 6007, 672, 85}, {6008, 6008, 95, 251},  // frame set 3
    {6009, 6009, 672, 95}, {6010, 6010, 672, 85}, {6011, 6011, 95, 251},  // frame set 4
    {7000, 7007, 32, 32},                                                 // dirt edges
    {7010, 7010, 32, 32},                                                 // blast wall
    {8000, 8005, 32, 32},  // sparkle phases, empty space
    {8100, 8107, 32, 32},  // explosion
    {9000, 9039, 15, 16},  // four digit sets
};

// Rubblerun: its tiles (space is a black box, no picture) and the title,
// all drawn at their natural size.
const Drawn kRubblerun[] = {
    {100, 107, 32, 32},    // diamond
    {200, 215, 32, 32},    // walking right, left
    {250, 250, 608, 352},  // title
    {260, 260, 32, 32},    // open exit
    {300, 307, 32, 32},    // butterfly
    {500, 500, 32, 32},    // boulder
    {505, 511, 32, 32},    // steel, standing, blink, dirt
    {513, 513, 32, 32},    // wall and dormant magic wall
    {520, 534, 32, 32},    // magic wall, firefly, explosion, amoeba
};

std::string PicturePath(const std::string& game, int number) {
  return std::string(DIG_PICTURES_DIR) + "/" + game + "_pictures/" + std::to_string(number) +
         ".png";
}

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
  ExpectSet("brightvein", kBrightvein, std::size(kBrightvein));
}

TEST(PictureSet, RubblerunHasEveryPictureAtItsDrawnSize) {
  ExpectSet("rubblerun", kRubblerun, std::size(kRubblerun));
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
