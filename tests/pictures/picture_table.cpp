// picture_table.cpp -- the tests' PNG reader and the sets' place.
#include "picture_table.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Reads four bytes at `at` as a big-endian value, the byte order PNG uses for lengths and sizes.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         b[at + 3];
}

// Width and height from the IHDR chunk; false when the file is no PNG.
bool ReadSize(const std::vector<uint8_t>& b, int* w, int* h) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes is the 8-byte signature plus a whole IHDR chunk (length, type, 13 data bytes, CRC);
  // its type sits at bytes 12 to 15, width at 16 and height at 20.
  if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin())) return false;
  if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return false;
  *w = static_cast<int>(U32(b, 16));
  *h = static_cast<int>(U32(b, 20));
  return true;
}

int Paeth(int a, int b, int c) {
  // Predicts from whichever neighbour is nearest a+b-c, ties going left, then up; e.g. a=10, b=20,
  // c=15 gives p=15, pa=5, pb=5, pc=0, so c.
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

}  // namespace

std::vector<uint8_t> ReadFile(const std::string& path) {
  // A file that cannot be opened gives an empty vector, which callers take as missing.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Image Decode(const std::vector<uint8_t>& b) {
  Image img;
  // Requires bit depth 8, colour type 6 (RGBA) and no interlace; otherwise w and h may be set
  // while rgba stays empty.
  if (!ReadSize(b, &img.w, &img.h) || b[24] != 8 || b[25] != 6 || b[28] != 0) return img;
  std::vector<uint8_t> packed;
  // Each chunk is length, type, data and CRC, hence 12 + len; CRCs go unchecked, and all IDAT data
  // is joined into one zlib stream.
  for (size_t at = 8; at + 12 <= b.size();) {
    uint32_t len = U32(b, at);
    if (at + 12 + len > b.size()) return img;  // a chunk cut short
    std::string type(b.begin() + static_cast<long>(at) + 4, b.begin() + static_cast<long>(at) + 8);
    if (type == "IDAT")
      packed.insert(packed.end(), b.begin() + static_cast<long>(at) + 8,
                    b.begin() + static_cast<long>(at + 8 + len));
    at += 12 + len;
  }
  const size_t stride = static_cast<size_t>(img.w) * 4;
  // Each row carries a filter byte before its w*4 bytes: 32x32 needs 32*129 = 4128 bytes, and the
  // inflated size must match exactly.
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
      // Neighbours come from rows already rebuilt in out; a is the same channel one pixel left, u
      // above, c above-left, and those past the edge count as 0.
      int a = i >= 4 ? row[i - 4] : 0, u = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
      int pred = filter == 1   ? a
                 : filter == 2 ? u
                 : filter == 3 ? (a + u) / 2
                 : filter == 4 ? Paeth(a, u, c)
                               : 0;
      // The uint8_t cast makes the sum wrap modulo 256, as the filters require.
      row[i] = static_cast<uint8_t>(in[i] + pred);
    }
  }
  img.rgba = std::move(out);
  return img;
}

std::string PicturePath(const std::string& game, int number) {
  return std::string(DIG_PICTURES_DIR) + "/" + game + "_pictures/" + std::to_string(number) +
         ".png";
}
