// solid_pictures.h -- a picture set of one flat colour per number, so that a
// pixel read back from the window tells which picture was drawn there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The colour (0xRRGGBB) of picture n in a solid set: never black or white, and
// different for every number up to 9039.
uint32_t Solid_Colour(int picture);

struct PictureRange {
  int first;
  int last;
};

// A folder of this test program's own holding a 32 x 32 picture of
// Solid_Colour(n) for every number n of the ranges: written when made,
// removed when it goes.
struct SolidPictureFolder {
  SolidPictureFolder(const std::string& name, std::vector<PictureRange> drawn);
  ~SolidPictureFolder();
  SolidPictureFolder(const SolidPictureFolder&) = delete;
  SolidPictureFolder& operator=(const SolidPictureFolder&) = delete;

  // The number of the ranges whose colour the pixel shows, or -1.
  int Picture_Of(uint32_t pixel) const;

  std::string path;
  std::vector<PictureRange> ranges;
};
