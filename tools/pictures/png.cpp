// png.cpp -- a minimal PNG encoder: one IHDR, one zlib-compressed IDAT of
// unfiltered rows, IEND. Every picture is small, so nothing cleverer is needed.
#include "png.h"

#include <zlib.h>

#include <vector>

#include "tools/files.h"

namespace {

void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

// Appends one chunk: length, type, data, CRC over type and data.
void PutChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(const Canvas& c, const std::string& path, std::string& error) {
  std::vector<unsigned char> header;
  PutU32(header, static_cast<uint32_t>(c.w));
  PutU32(header, static_cast<uint32_t>(c.h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

  std::vector<unsigned char> raw;
  raw.reserve(static_cast<std::size_t>(c.h) * (1 + 4 * static_cast<std::size_t>(c.w)));
  for (int y = 0; y < c.h; ++y) {
    raw.push_back(0);  // filter type None
    for (int x = 0; x < c.w; ++x) {
      Rgba p = c.At(x, y);
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
      Z_OK) {
    error = "cannot write " + sys::ShownPath(path) + ": the picture does not compress";
    return false;
  }
  packed.resize(packedSize);

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  return Write_Output(path, {reinterpret_cast<const char*>(file.data()), file.size()}, error);
}
