// solid_pictures.cpp -- writes a flat-colour picture set into a folder of the
// test program's own, which goes when the program ends.
#include "tests/shared/solid_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/headless.h"

// One step of 499 per number from a dark grey.
uint32_t Solid_Colour(int picture) {
  return 0x100000u + static_cast<uint32_t>(picture) * 499u;
}

SolidPictureFolder::SolidPictureFolder(const std::string& name, std::vector<PictureRange> drawn)
    : ranges(std::move(drawn)) {
  path = testing::TempDir() + name + "_" + std::to_string(getpid());
  std::filesystem::create_directories(path);
  std::vector<uint32_t> px(32 * 32);
  for (const PictureRange& r : ranges) {
    for (int n = r.first; n <= r.last; ++n) {
      std::fill(px.begin(), px.end(), 0xFF000000u | Solid_Colour(n));
      const std::string file = path + "/" + std::to_string(n) + ".png";
      if (!SysHeadlessWritePng(file.c_str(), 32, 32, px.data())) ADD_FAILURE() << file;
    }
  }
}

SolidPictureFolder::~SolidPictureFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

int SolidPictureFolder::Picture_Of(uint32_t pixel) const {
  for (const PictureRange& r : ranges) {
    for (int n = r.first; n <= r.last; ++n) {
      if (Solid_Colour(n) == pixel) return n;
    }
  }
  return -1;
}
