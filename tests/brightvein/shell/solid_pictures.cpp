// solid_pictures.cpp -- every number Brightvein draws, as a flat-colour set.
#include "tests/brightvein/shell/solid_pictures.h"

namespace {

// The folder is a function-local static, so it is built on the first call and every later call
// from Solid_Pictures or Picture_At shares that one set.
const SolidPictureFolder& Folder() {
  static const SolidPictureFolder folder(
      "brightvein_solid",
      {
          {100, 107},   {150, 150},   {200, 219},   {250, 250},   {260, 260},   {270, 270},
          {300, 307},   {500, 500},   {505, 511},   {513, 513},   {520, 523},   {570, 577},
          {724, 731},   {4000, 4003}, {5000, 5008}, {5010, 5017}, {6000, 6011}, {7000, 7007},
          {7010, 7010}, {8000, 8005}, {8100, 8107}, {9000, 9039},
      });
  return folder;
}

}  // namespace

const std::string& Solid_Pictures() {
  return Folder().path;
}

void Reset_With_Solid_Pictures() {
  // Only the picture folder differs from the default options.
  SysHeadlessOptions options;
  options.pictures = Solid_Pictures();
  Reset_Brightvein(options);
}

int Picture_At(int x, int y) {
  // Reads the headless window's pixel and maps its colour back through the same folder's set.
  return Folder().Picture_Of(SysHeadlessPixel(x, y));
}
