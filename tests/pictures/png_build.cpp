// png_build.cpp -- the tests' PNG chunks and zlib streams.
#include "png_build.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

void Put32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(Bytes& png, const char* type, const Bytes& data, int64_t length) {
  Put32(png, static_cast<uint32_t>(length >= 0 ? length : static_cast<int64_t>(data.size())));
  const size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Put32(png, static_cast<uint32_t>(
                 crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
}

Bytes PngStart(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, bool interlaced) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Put32(header, w);
  Put32(header, h);
  header.insert(header.end(), {depth, type, 0, 0, static_cast<uint8_t>(interlaced)});
  PutChunk(png, "IHDR", header);
  return png;
}

void PutImageData(Bytes& png, const Bytes& stream, size_t piece) {
  for (size_t at = 0; at < stream.size(); at += piece) {
    const auto from = stream.begin() + static_cast<long>(at);
    PutChunk(png, "IDAT",
             Bytes(from, from + static_cast<long>(std::min(piece, stream.size() - at))));
  }
}

Bytes Deflate(const Bytes& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(size);
  EXPECT_EQ(compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
  packed.resize(size);
  return packed;
}

// One MiB block deflated after a full flush, repeated: the history starts
// afresh at each, so every block after the first is the same bytes, and
// gigabytes need not be deflated (which would take minutes).
Bytes DeflatedZeros(uint32_t mib) {
  z_stream z{};
  deflateInit(&z, 9);
  Bytes zeros(1 << 20, 0), out(1 << 16);
  Bytes blocks[2];
  for (Bytes& block : blocks) {
    z.next_in = zeros.data();
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FULL_FLUSH), Z_OK);
    block.assign(out.data(), out.data() + (out.size() - z.avail_out));
  }
  deflateEnd(&z);
  Bytes stream = blocks[0];  // the zlib header, then the first block
  stream.reserve(stream.size() + blocks[1].size() * mib + 6);
  for (uint32_t i = 1; i < mib; ++i)
    stream.insert(stream.end(), blocks[1].begin(), blocks[1].end());
  stream.insert(stream.end(), {0x03, 0x00});  // the last block, empty
  // The Adler-32 of n zeros: n in the high half, 1 in the low.
  Put32(stream, static_cast<uint32_t>((uint64_t{mib} << 20) % 65521) << 16 | 1);
  return stream;
}
