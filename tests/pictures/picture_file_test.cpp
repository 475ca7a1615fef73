// The picture file reader: every kind of PNG a picture may be gives its
// colours; files damaged or crafted to take the machine cost no more than
// their size says; and whatever stands where a picture is looked for and is
// none the games could draw is passed over with one line that names it and
// says why, a missing one silently.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "png_build.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kWhite = 0xFFFFFF;

// ---------------------------------------------------------------------------
// Every kind of PNG
// ---------------------------------------------------------------------------

// A few pixels of one kind of PNG, each given by its samples and the colour
// it must give (0xAARRGGBB). A picture lays them out over 9 x 9, where every
// pass of the interlacing holds pixels and rows of small samples end inside
// a byte.
struct Kind {
  const char* name;
  uint8_t depth, type;
  Bytes palette, transparency;
  std::vector<std::vector<uint16_t>> samples;
  std::vector<uint32_t> argb;
};

constexpr int kSide = 9;

size_t PixelAt(int x, int y, size_t count) {
  return static_cast<size_t>(x + 3 * y + x * y) % count;
}

// Where a pass of the rows starts and how far it steps, across and down:
// the whole picture at once, or the seven passes of Adam7 interlacing.
struct Pass {
  int x0, y0, dx, dy;
};
constexpr Pass kWhole[] = {{0, 0, 1, 1}};
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// A row of the pixels at the given columns, unfiltered, samples packed.
void PutRow(Bytes& raw, const Kind& kind, int y, const Pass& pass) {
  raw.push_back(0);  // filter None
  uint32_t bits = 0;
  int count = 0;
  for (int x = pass.x0; x < kSide; x += pass.dx) {
    for (uint16_t s : kind.samples[PixelAt(x, y, kind.samples.size())]) {
      if (kind.depth == 16) {
        raw.insert(raw.end(), {static_cast<uint8_t>(s >> 8), static_cast<uint8_t>(s)});
        continue;
      }
      bits = bits << kind.depth | s;
      count += kind.depth;
      if (count == 8) {
        raw.push_back(static_cast<uint8_t>(bits));
        bits = 0;
        count = 0;
      }
    }
  }
  if (count > 0) raw.push_back(static_cast<uint8_t>(bits << (8 - count)));
}

Bytes PngOfKind(const Kind& kind, bool interlaced) {
  Bytes png = PngStart(kSide, kSide, kind.depth, kind.type, interlaced);
  if (!kind.palette.empty()) PutChunk(png, "PLTE", kind.palette);
  if (!kind.transparency.empty()) PutChunk(png, "tRNS", kind.transparency);
  PutChunk(png, "tEXt", {'T', 'i', 't', 'l', 'e', 0, 'x'});
  Bytes raw;
  for (const Pass& pass :
       interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
    for (int y = pass.y0; y < kSide; y += pass.dy) PutRow(raw, kind, y, pass);
  }
  PutImageData(png, Deflate(raw), 50);
  PutChunk(png, "IEND", {});
  return png;
}

// Types: 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.
// clang-format off
const Kind kKinds[] = {
  {"RGBA, 8 bits (as picgen writes them)", 8, 6, {}, {},
   {{0x12, 0x34, 0x56, 0xFF}, {0xFF, 0x00, 0x80, 0x00}, {0x01, 0x02, 0x03, 0x7F}},
   {0xFF123456, 0x00FF0080, 0x7F010203}},
  {"RGBA, 16 bits: the high byte", 16, 6, {}, {},
   {{0x12FF, 0x3400, 0x5680, 0xFFFF}, {0xABCD, 0x0101, 0xFE01, 0x80FF}},
   {0xFF123456, 0x80AB01FE}},
  {"RGB, 8 bits", 8, 2, {}, {},
   {{0x12, 0x34, 0x56}, {0xFE, 0xDC, 0xBA}},
   {0xFF123456, 0xFFFEDCBA}},
  {"RGB, 16 bits", 16, 2, {}, {},
   {{0x1234, 0x5678, 0x9ABC}, {0x0000, 0xFFFF, 0x00FF}},
   {0xFF12569A, 0xFF00FF00}},
  {"RGB, one colour transparent", 8, 2, {}, {0, 0x10, 0, 0x20, 0, 0x30},
   {{0x10, 0x20, 0x30}, {0x10, 0x20, 0x31}},
   {0x00102030, 0xFF102031}},
  {"grey, 1 bit", 1, 0, {}, {},
   {{0}, {1}},
   {0xFF000000, 0xFFFFFFFF}},
  {"grey, 2 bits", 2, 0, {}, {},
   {{0}, {1}, {2}, {3}},
   {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
  {"grey, 4 bits", 4, 0, {}, {},
   {{0}, {7}, {15}},
   {0xFF000000, 0xFF777777, 0xFFFFFFFF}},
  {"grey, 8 bits", 8, 0, {}, {},
   {{0x00}, {0x5A}, {0xFF}},
   {0xFF000000, 0xFF5A5A5A, 0xFFFFFFFF}},
  {"grey, 16 bits", 16, 0, {}, {},
   {{0x5A00}, {0xA5FF}},
   {0xFF5A5A5A, 0xFFA5A5A5}},
  {"grey, 4 bits, one shade transparent", 4, 0, {}, {0, 5},
   {{5}, {6}},
   {0x00555555, 0xFF666666}},
  {"grey and alpha, 8 bits", 8, 4, {}, {},
   {{0x40, 0xFF}, {0xC0, 0x00}, {0x80, 0x80}},
   {0xFF404040, 0x00C0C0C0, 0x80808080}},
  {"grey and alpha, 16 bits", 16, 4, {}, {},
   {{0x40FF, 0xFF00}, {0xC000, 0x7FFF}},
   {0xFF404040, 0x7FC0C0C0}},
  {"palette, 8 bits, partly transparent", 8, 3,
   {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90}, {0x00, 0x80},
   {{0}, {1}, {2}},
   {0x00102030, 0x80405060, 0xFF708090}},
  {"palette, 1 bit", 1, 3, {0xFF, 0, 0, 0, 0, 0xFF}, {},
   {{0}, {1}},
   {0xFFFF0000, 0xFF0000FF}},
  {"palette, 2 bits, one colour transparent", 2, 3,
   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0xFF, 0xFF, 0x00},
   {{0}, {1}, {2}, {3}},
   {0xFF010203, 0xFF040506, 0x00070809, 0xFF0A0B0C}},
  {"palette, 4 bits", 4, 3, {0, 0, 0, 0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC}, {},
   {{2}, {1}, {0}},
   {0xFFAABBCC, 0xFF112233, 0xFF000000}},
};
// clang-format on

TEST(PictureFileTest, EveryKindOfPngGivesItsColours) {
  for (const Kind& kind : kKinds) {
    for (bool interlaced : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (interlaced ? ", interlaced" : ""));
      const Bytes png = PngOfKind(kind, interlaced);
      sys::PictureData picture;
      ASSERT_TRUE(sys::DecodePng(png.data(), png.size(), picture));
      ASSERT_EQ(picture.w, kSide);
      ASSERT_EQ(picture.h, kSide);
      int wrong = 0;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const uint32_t want = kind.argb[PixelAt(x, y, kind.argb.size())];
          const uint32_t got = picture.px[y * kSide + x];
          if (got != want && ++wrong <= 3)
            ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << got << " not " << want;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Damaged and crafted files
// ---------------------------------------------------------------------------

// What a child process saw of picture 1 of a folder.
struct Seen {
  bool inTime = false;  // false: killed at the limit
  bool exists = false;
  bool drawn = false;     // SysPicture changed a pixel of a white window
  bool rendered = false;  // SysRenderPicture said yes
  long grewKb = 0;        // how far its peak resident size rose while it looked
  bool readsAll = false;  // told to read as anyone would, it still read a file no one may
};

constexpr int kLimitSeconds = 10;

// Root reads a file whatever its permissions say: a child that is to meet a
// file no one may read gives that power up first.
bool GiveUpReadingAll() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
    data[cap / 32].effective &= ~(1u << (cap % 32));
  return syscall(SYS_capset, &header, data) == 0;
}

// Looks at the picture in a child process, so that a load that runs away is
// killed at the limit rather than hanging the test, and its memory is
// measured apart from the test's own. said, if given, gets what the child
// wrote on standard error; asAnyone: the child reads only what permissions
// let anyone read, even when the test runs as root.
Seen LookInChild(const std::string& folder, std::string* said = nullptr, bool asAnyone = false) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const int errors = said != nullptr ? memfd_create("child-errors", MFD_CLOEXEC) : -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (errors >= 0) dup2(errors, STDERR_FILENO);
    bool readsAll = asAnyone;
    if (asAnyone && GiveUpReadingAll()) {
      const int fd = open((folder + "/1.png").c_str(), O_RDONLY | O_NONBLOCK);
      readsAll = fd >= 0;
      if (fd >= 0) close(fd);
    }
    // Memory the test freed goes back first, so the load cannot reuse it
    // unseen, and the peak starts again from what the child holds.
    malloc_trim(0);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", f);
      std::fclose(f);
    }
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    SysHeadlessOptions options;
    options.pictures = folder;
    SysHeadlessBegin(options);
    SysInit();
    SysWindow(1, "Crafted", SysRect{0, 0, 64, 64}, 1);
    SysCls();
    Seen seen;
    seen.inTime = true;
    seen.readsAll = readsAll;
    seen.exists = SysPictureExists(1);
    SysPicture(SysRect{0, 0, 0, 32768}, 1);
    SysPicture(SysRect{0, 0, 64, 64}, 1);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) seen.drawn |= SysHeadlessPixel(x, y) != kWhite;
    }
    seen.rendered = SysRenderPicture(SysNewImage(16, 16), 1);
    getrusage(RUSAGE_SELF, &after);
    seen.grewKb = after.ru_maxrss - before.ru_maxrss;
    const bool sent = write(fds[1], &seen, sizeof seen) == static_cast<ssize_t>(sizeof seen);
    _exit(sent ? 0 : 1);
  }
  close(fds[1]);
  Seen seen;
  pollfd answer{fds[0], POLLIN, 0};
  const bool answered = pid > 0 && poll(&answer, 1, kLimitSeconds * 1000) == 1 &&
                        read(fds[0], &seen, sizeof seen) == static_cast<ssize_t>(sizeof seen);
  if (!answered) seen = Seen();
  if (pid > 0) {
    if (!answered) kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(fds[0]);
  if (errors >= 0) {
    char buffer[4096];
    ssize_t n = 0;
    for (off_t at = 0; (n = pread(errors, buffer, sizeof buffer, at)) > 0; at += n)
      said->append(buffer, static_cast<size_t>(n));
    close(errors);
  }
  return seen;
}

constexpr size_t kPiece = 100;  // the sound picture's image data chunks

// A sound 32 x 32 picture.
Bytes SoundPicture() {
  Bytes raw;
  for (int y = 0; y < 32; ++y) {
    raw.push_back(0);
    for (int x = 0; x < 32; ++x)
      raw.insert(raw.end(), {0x80, static_cast<uint8_t>(8 * x), 0x20, 0xFF});
  }
  Bytes png = PngStart(32, 32, 8, 6);
  PutImageData(png, Deflate(raw), kPiece);
  PutChunk(png, "IEND", {});
  return png;
}

constexpr size_t kAfterHeader = 33;

// The sound picture with a chunk of the type before its image data.
Bytes SoundPictureWith(const char* type, const Bytes& data, int64_t length = -1) {
  const Bytes sound = SoundPicture();
  Bytes png(sound.begin(), sound.begin() + kAfterHeader);
  PutChunk(png, type, data, length);
  png.insert(png.end(), sound.begin() + kAfterHeader, sound.end());
  return png;
}

// The sound picture with its first image data chunk's length field saying another length.
Bytes SoundPictureWithLength(uint32_t length) {
  Bytes png = SoundPicture();
  for (int i = 0; i < 4; ++i) png[kAfterHeader + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
  return png;
}

// Image data that inflate to 15 GiB of zeros, in chunks of at most `piece` bytes.
Bytes Bomb(uint32_t side, size_t piece) {
  Bytes png = PngStart(side, side, 8, 6);
  PutImageData(png, DeflatedZeros(15 << 10), piece);
  PutChunk(png, "IEND", {});
  return png;
}

const Bytes kText = {'T', 'i', 't', 'l', 'e', 0, 'a', 'b', 'c'};

struct Crafted {
  const char* name;
  std::function<Bytes()> png;
  bool exists;
  uint32_t side;  // in the header
};

const Crafted kCrafted[] = {
    {"a tEXt chunk whose length says 0x7FFFFFFF",
     [] { return SoundPictureWith("tEXt", kText, 0x7FFFFFFF); }, false, 32},
    {"a zTXt chunk whose length says 0x7FFFFFFF",
     [] { return SoundPictureWith("zTXt", kText, 0x7FFFFFFF); }, false, 32},
    {"an iTXt chunk whose length says 0x7FFFFFFF",
     [] { return SoundPictureWith("iTXt", kText, 0x7FFFFFFF); }, false, 32},
    {"an sPLT chunk whose length says 0x7FFFFFFF",
     [] { return SoundPictureWith("sPLT", kText, 0x7FFFFFFF); }, false, 32},
    {"16 x 16, its image data 15 GiB of zeros", [] { return Bomb(16, 0x7FFFFFFF); }, false, 16},
    {"the same in chunks of 8 KiB", [] { return Bomb(16, 8192); }, false, 16},
    {"cut short in its image data",
     [] {
       Bytes png = SoundPicture();
       png.resize(png.size() / 2);
       return png;
     },
     false, 32},
    {"cut short inside a chunk's length",
     [] {
       Bytes png = SoundPicture();
       png.resize(kAfterHeader + 2);
       return png;
     },
     false, 32},
    {"image data that end before the last row",
     [] {
       Bytes half;
       for (int y = 0; y < 16; ++y) {
         half.push_back(0);
         half.insert(half.end(), 32 * 4, 0x40);
       }
       Bytes png = PngStart(32, 32, 8, 6);
       PutImageData(png, Deflate(half), kPiece);
       PutChunk(png, "IEND", {});
       return png;
     },
     false, 32},
    {"no image data",
     [] {
       Bytes png = PngStart(32, 32, 8, 6);
       PutChunk(png, "IEND", {});
       return png;
     },
     false, 32},
    {"image data damaged under their CRC",
     [] {
       Bytes png = SoundPicture();
       png[kAfterHeader + 8 + kPiece / 2] ^= 0x5A;
       return png;
     },
     false, 32},
    {"a chunk length of 0xFFFFFFFF", [] { return SoundPictureWithLength(0xFFFFFFFF); }, false, 32},
    {"a chunk length one past its data", [] { return SoundPictureWithLength(kPiece + 1); }, false,
     32},
    {"a chunk length one short of its data", [] { return SoundPictureWithLength(kPiece - 1); },
     false, 32},
    // Sound pictures that carry more than they need: what is more costs nothing.
    {"a zTXt chunk of 15 GiB of zeros",
     [] {
       Bytes text = {'T', 'i', 't', 'l', 'e', 0, 0};
       const Bytes zeros = DeflatedZeros(15 << 10);
       text.insert(text.end(), zeros.begin(), zeros.end());
       return SoundPictureWith("zTXt", text);
     },
     true, 32},
    {"the largest picture, its image data running on to 15 GiB of zeros",
     [] { return Bomb(4096, 1 << 20); }, true, 4096},
};

// The start of the line that passes picture 1 of folder over, up to its reason.
std::string PassedOver(const std::string& folder) {
  return std::string(program_invocation_short_name) + ": the picture " + folder +
         "/1.png is passed over: ";
}

TEST(PictureFileTest, ADamagedOrCraftedFileCostsWhatItsSizeSays) {
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("crafted_pictures_" + std::to_string(getpid()));
  for (const Crafted& c : kCrafted) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const Bytes png = c.png();
    {
      std::ofstream out(folder / "1.png", std::ios::binary);
      out.write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
    }
    std::string said;
    const Seen seen = LookInChild(folder.string(), &said);
    if (!seen.inTime) {
      ADD_FAILURE() << "still loading after " << kLimitSeconds << " s";
      continue;
    }
    EXPECT_EQ(seen.exists, c.exists);
    EXPECT_EQ(seen.rendered, c.exists);
    if (!c.exists) {
      EXPECT_FALSE(seen.drawn);
      // One line, however often the picture is drawn, that names the file.
      EXPECT_EQ(said.rfind(PassedOver(folder.string()), 0), 0u) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    // The file and the picture's pixels, with room to spare for the rest.
    const uint64_t pixels = c.exists ? uint64_t{c.side} * c.side * 4 : 0;
    EXPECT_LE(seen.grewKb, static_cast<long>((png.size() + pixels) >> 10) + (16 << 10));
  }
  std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------
// Whatever else stands where a picture is looked for
// ---------------------------------------------------------------------------

// What stands at picture 1 of a folder, and the reason the line on standard
// error gives for passing it over ("" no line: nothing there is no fault).
struct Standing {
  const char* name;
  std::function<void(const fs::path& folder, const fs::path& file)> make;
  const char* why;
  bool asAnyone = false;  // looked at without root's power to read anything
};

void WriteFile(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

const Standing kStanding[] = {
    {"nothing", [](const fs::path&, const fs::path&) {}, ""},
    {"a symbolic link to nothing",
     [](const fs::path&, const fs::path& file) { fs::create_symlink("nothing", file); }, ""},
    {"no folder: a file in its place",
     [](const fs::path& folder, const fs::path&) {
       fs::remove(folder);
       WriteFile(folder, SoundPicture());
     },
     ""},
    {"an empty file", [](const fs::path&, const fs::path& file) { WriteFile(file, {}); },
     "it is empty"},
    {"16 MiB of zeros: read, and no PNG",
     [](const fs::path&, const fs::path& file) {
       WriteFile(file, {});
       fs::resize_file(file, 16 << 20);
     },
     "not a PNG"},
    {"a byte over 16 MiB",
     [](const fs::path&, const fs::path& file) {
       WriteFile(file, SoundPicture());
       fs::resize_file(file, (16 << 20) + 1);
     },
     "it is larger than 16 MiB"},
    {"a directory", [](const fs::path&, const fs::path& file) { fs::create_directory(file); },
     "it is a directory"},
    {"a FIFO that no one writes",
     [](const fs::path&, const fs::path& file) { mkfifo(file.c_str(), 0644); }, "it is a FIFO"},
    {"a symbolic link to /dev/zero",
     [](const fs::path&, const fs::path& file) { fs::create_symlink("/dev/zero", file); },
     "it is a character device"},
    {"a symbolic link to itself",
     [](const fs::path&, const fs::path& file) { fs::create_symlink("1.png", file); },
     "too many levels of symbolic links"},
    {"two symbolic links to each other",
     [](const fs::path& folder, const fs::path& file) {
       fs::create_symlink("2.png", file);
       fs::create_symlink("1.png", folder / "2.png");
     },
     "too many levels of symbolic links"},
    {"a sound picture no one may read",
     [](const fs::path&, const fs::path& file) {
       WriteFile(file, SoundPicture());
       fs::permissions(file, fs::perms::none);
     },
     "permission denied", true},
};

TEST(PictureFileTest, WhateverElseStandsThereIsPassedOverWithOneLineSayingWhy) {
  const auto folder =
      fs::path(::testing::TempDir()) / ("standing_pictures_" + std::to_string(getpid()));
  for (const Standing& c : kStanding) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    c.make(folder, folder / "1.png");
    std::string said;
    const Seen seen = LookInChild(folder.string(), &said, c.asAnyone);
    if (!seen.inTime) {
      ADD_FAILURE() << "still loading after " << kLimitSeconds << " s";
      continue;
    }
    if (seen.readsAll) {
      std::printf("[  NOTE    ] %s: this process cannot give up reading any file; not tested\n",
                  c.name);
      continue;
    }
    EXPECT_FALSE(seen.exists);
    EXPECT_FALSE(seen.rendered);
    EXPECT_FALSE(seen.drawn);
    EXPECT_EQ(said, c.why[0] == '\0' ? "" : PassedOver(folder.string()) + c.why + ".\n");
  }
  fs::remove_all(folder);
}

// A folder's name comes from outside: whatever it holds, the line is one
// line of text with no control character in it.
TEST(PictureFileTest, AFolderNameIsShownOnOneLineWithNoControlCharacter) {
  struct Named {
    std::string name;   // of the folder
    std::string shown;  // in the line
  };
  const Named names[] = {
      {"pictures\nsecond line", "pictures?second line"},
      {"pictures\r\tred\x1b[31m\x1b]0;title\x07", "pictures??red?[31m?]0;title?"},
      {"pictures\x7f\xff\xc3", "pictures???"},
      {"pictures\u009b31m", "pictures?31m"},            // CSI, a C1 control, in UTF-8
      {"pictures\u202edesrever", "pictures?desrever"},  // a right-to-left override
      {"pictures\u2028next", "pictures?next"},          // a line separator
      {"Bilder \u00dcber Gr\u00f6\u00dfe", "Bilder \u00dcber Gr\u00f6\u00dfe"},
  };
  const auto base = fs::path(::testing::TempDir()) / ("named_pictures_" + std::to_string(getpid()));
  for (const Named& n : names) {
    SCOPED_TRACE(sys::Shown(n.name));
    fs::remove_all(base);
    fs::create_directories(base / n.name);
    WriteFile(base / n.name / "1.png", {'n', 'o', ' ', 'P', 'N', 'G'});
    std::string said;
    const Seen seen = LookInChild((base / n.name).string(), &said);
    ASSERT_TRUE(seen.inTime);
    EXPECT_EQ(said, PassedOver((base / n.shown).string()) + "not a PNG.\n");
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(std::none_of(said.begin(), said.end() - 1, [](char ch) {
      return static_cast<unsigned char>(ch) < ' ' || ch == 0x7F;
    })) << said;
  }
  fs::remove_all(base);
}

}  // namespace
