// picture_file.cpp -- picture files read and decoded: a PNG of the picture
// folder becomes 0xAARRGGBB pixels, at a cost the picture's own size bounds,
// whatever a damaged or crafted file claims beyond it.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/internal.h"

namespace {

// The largest picture either game draws is 672 pixels wide: a picture over
// this size on a side is none the games could use, and counts as missing.
constexpr uint32_t kMaxPictureSide = 4096;
constexpr off_t kMaxPictureBytes = 16 << 20;
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;

// What the system says of an error, as a reason in a message.
std::string Said(int error) {
  std::string said = std::strerror(error);
  if (!said.empty() && said[0] >= 'A' && said[0] <= 'Z') said[0] = static_cast<char>(said[0] + 32);
  return said;
}

// What kind of thing, other than a regular file, a name stands for.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISFIFO(mode)) return "it is a FIFO";
  if (S_ISCHR(mode)) return "it is a character device";
  if (S_ISBLK(mode)) return "it is a block device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is no regular file";
}

// The bytes of a picture file that may be one: a regular file, not empty,
// no larger than any picture could sensibly be. Anything else is refused
// before it is opened (a pipe or a device would block the program, never
// end, or answer being opened), and the opening itself never waits. False
// with why empty when there is nothing at path, which is no fault: a
// picture set may leave pictures out.
bool ReadPictureFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& why) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) why = Said(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
    return false;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) why = Said(errno);
    return false;
  }
  // The name may have been pointed somewhere else since the look above.
  if (fstat(fd, &st) != 0) {
    why = Said(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = KindOf(st.st_mode);
  } else if (st.st_size > kMaxPictureBytes) {
    why = "it is larger than " + std::to_string(kMaxPictureBytes >> 20) + " MiB";
  } else {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) why = Said(errno);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    if (why.empty() && got == 0) why = "it is empty";
  }
  close(fd);
  return why.empty();
}

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The image data a picture of this header could need at most, generously:
// every row filtered and stored uncompressed twice over, with room for block
// headers. A file that carries more is damaged or made to inflate without end.
uint64_t ImageDataLimit(const uint8_t* header) {
  // Samples per pixel by colour type: grey, -, RGB, palette, grey and alpha, -, RGBA.
  static constexpr uint8_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const uint8_t type = header[25];
  const uint64_t channels = type < 7 && kChannels[type] != 0 ? kChannels[type] : 4;
  const uint64_t w = BigEndian32(header + 16);
  const uint64_t h = BigEndian32(header + 20);
  const uint64_t row = (w * header[24] * channels + 7) / 8 + 1;
  return 2 * h * row + 64 * h + 4096;
}

// What keeps the bytes from being a PNG whose header gives it a size the
// games could draw, whose every chunk lies inside the file, and whose image
// data are no more than that size could need; null when nothing does. All
// of it is known before anything is decoded or allocated, so a chunk that
// claims gigabytes costs nothing.
const char* NoDrawablePng(const uint8_t* bytes, size_t size) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 33 || std::memcmp(bytes, kSignature, 8) != 0 || BigEndian32(bytes + 8) != 13 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0)
    return "not a PNG";
  const uint32_t w = BigEndian32(bytes + 16);
  const uint32_t h = BigEndian32(bytes + 20);
  if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide)
    return "no size from 1 to 4096 pixels a side";
  const uint64_t imageDataLimit = ImageDataLimit(bytes);
  uint64_t imageData = 0;
  size_t at = 8;
  while (at < size) {
    if (size - at < 12) return "cut short";
    const uint32_t length = BigEndian32(bytes + at);
    if (length > kMaxChunkLength || length > size - at - 12) return "a chunk runs past the end";
    const uint8_t* type = bytes + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      imageData += length;
      if (imageData > imageDataLimit) return "far more image data than its size needs";
    }
    at += 12 + static_cast<size_t>(length);
    if (std::memcmp(type, "IEND", 4) == 0) break;
  }
  return nullptr;
}

struct Source {
  const uint8_t* bytes;
  size_t size;
  size_t at;
  uint32_t h;
  bool rowsDone;  // every row was in when the reading stopped
  char why[96];   // what the library found wrong
};

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  auto* src = static_cast<Source*>(png_get_error_ptr(png));
  std::snprintf(src->why, sizeof src->why, "%s", message);
  png_longjmp(png, 1);
}

void Quiet(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, size_t n) {
  auto* src = static_cast<Source*>(png_get_io_ptr(png));
  // After the last row the library goes on inflating the image data only to
  // find their end: a few bytes in a sound file, gigabytes of zeros in a
  // crafted one. Nothing more is needed, so nothing more is read.
  if (png_get_current_pass_number(png) >= 7 || png_get_current_row_number(png) >= src->h) {
    src->rowsDone = true;
    png_error(png, "every row is in");
  }
  if (n > src->size - src->at) png_error(png, "cut short");
  std::memcpy(out, src->bytes + src->at, n);
  src->at += n;
}

// Decodes into rows of 8-bit RGBA. Everything it changes lives outside its
// own frame, so the library's jump back out of an error leaves it sound.
bool DecodeRows(png_structp png, png_infop info, Source* src, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return src->rowsDone;
  png_set_read_fn(png, src, ReadBytes);
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  // Every chunk was found to lie inside the file; none is refused for a
  // length the file holds.
  png_set_chunk_malloc_max(png, src->size);
  // Text, colour profiles and the like change no pixel: skipped unread, so a
  // compressed one costs nothing either.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  png_set_strip_16(png);
  png_set_expand(png);  // palette, grey under 8 bits, and tRNS as alpha
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_image_height(png, info) != src->h || png_get_bit_depth(png, info) != 8 ||
      png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != size_t{png_get_image_width(png, info)} * 4) {
    std::snprintf(src->why, sizeof src->why, "pixels of no kind the platform keeps");
    return false;
  }
  png_read_image(png, rows);
  return true;
}

}  // namespace

bool sys::DecodePng(const uint8_t* bytes, size_t size, PictureData& out, std::string* why) {
  if (const char* fault = NoDrawablePng(bytes, size)) {
    if (why != nullptr) *why = fault;
    return false;
  }
  const uint32_t w = BigEndian32(bytes + 16);
  const uint32_t h = BigEndian32(bytes + 20);
  Source src{bytes, size, 0, h, false, "out of memory"};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, Fail, Quiet);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // Left uninitialised: a file that ends early costs no more than its rows.
  auto px = std::make_unique_for_overwrite<uint32_t[]>(size_t{w} * h);
  std::vector<png_bytep> rows(h);
  for (uint32_t y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(px.get() + size_t{y} * w);
  const bool ok = info != nullptr && DecodeRows(png, info, &src, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    if (why != nullptr) *why = src.why;
    return false;
  }
  // The rows hold R, G, B, A bytes; the platform keeps 0xAARRGGBB words.
  const auto* decoded = reinterpret_cast<const uint8_t*>(px.get());
  for (size_t i = 0; i < size_t{w} * h; ++i) {
    const uint8_t* rgba = decoded + 4 * i;
    px[i] = uint32_t{rgba[3]} << 24 | uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
  }
  out.w = static_cast<int>(w);
  out.h = static_cast<int>(h);
  out.px = std::move(px);
  return true;
}

bool sys::ReadPicture(const std::string& path, PictureData& out) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (ReadPictureFile(path, bytes, why) && DecodePng(bytes.data(), bytes.size(), out, &why))
    return true;
  // Whoever made the picture set wants to know why a picture of it is not
  // drawn; a picture left out is no news.
  if (!why.empty()) {
    std::fprintf(stderr, "%s: the picture %s is passed over: %s.\n",
                 Shown(program_invocation_short_name).c_str(), ShownPath(path).c_str(),
                 Shown(why, 120).c_str());
  }
  return false;
}
