// png_build.h -- PNG files put together byte by byte, so a test can make
// every kind of picture file, and damaged or crafted ones, without a writer
// that refuses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& out, uint32_t v);
// One chunk with its CRC; `length` stands in the length field when it is
// not negative.
void PutChunk(Bytes& png, const char* type, const Bytes& data, int64_t length = -1);
// The signature and the header chunk.
Bytes PngStart(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, bool interlaced = false);
// The image data cut into chunks of at most `piece` bytes.
void PutImageData(Bytes& png, const Bytes& stream, size_t piece);
// A zlib stream of the bytes.
Bytes Deflate(const Bytes& raw);
// A zlib stream of `mib` MiB of zeros, about a thousandth of that in size.
Bytes DeflatedZeros(uint32_t mib);
