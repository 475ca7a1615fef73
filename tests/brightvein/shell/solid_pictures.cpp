// solid_pictures.cpp -- writes the flat-colour picture set into a folder of
// this test program's own, which goes when the program ends.
#include "tests/brightvein/shell/solid_pictures.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

// Every number the game draws.
struct Range {
  int first, last;
};
constexpr Range kDrawn[] = {
    {100, 107},   {150, 150},   {200, 219},   {250, 250},   {260, 260},   {270, 270},
    {300, 307},   {500, 500},   {505, 511},   {513, 513},   {520, 523},   {570, 577},
    {724, 731},   {4000, 4003}, {5000, 5008}, {5010, 5017}, {6000, 6011}, {7000, 7007},
    {7010, 7010}, {8000, 8005}, {8100, 8107}, {9000, 9039},
};

struct Folder {
  std::string path;
  Folder() {
    path = testing::TempDir() + "brightvein_solid_" + std::to_string(getpid());
    std::filesystem::create_directories(path);
    std::vector<uint32_t> px(32 * 32);
    for (const Range& r : kDrawn) {
      for (int n = r.first; n <= r.last; ++n) {
        std::fill(px.begin(), px.end(), 0xFF000000u | Solid_Colour(n));
        const std::string file = path + "/" + std::to_string(n) + ".png";
        if (!SysHeadlessWritePng(file.c_str(), 32, 32, px.data())) ADD_FAILURE() << file;
      }
    }
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

// One step of 499 per number from a dark grey: different for every number up
// to 9039, and never black or white.
uint32_t Solid_Colour(int picture) {
  return 0x100000u + static_cast<uint32_t>(picture) * 499u;
}

const std::string& Solid_Pictures() {
  static const Folder folder;
  return folder.path;
}

void Reset_With_Solid_Pictures() {
  SysHeadlessOptions options;
  options.pictures = Solid_Pictures();
  Reset_Brightvein(options);
}

int Picture_At(int x, int y) {
  const uint32_t pixel = SysHeadlessPixel(x, y);
  for (const Range& r : kDrawn) {
    for (int n = r.first; n <= r.last; ++n) {
      if (Solid_Colour(n) == pixel) return n;
    }
  }
  return -1;
}
