// contact_sheet -- lays a game's whole picture set out on one PNG, each
// picture at the size the game draws it, labelled with its number, so the
// set can be reviewed at a glance.
//   contact_sheet <brightvein|rubblerun> <out.png> [zoom [first last]]
// A zoom enlarges the sheet; first and last keep only those numbers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "font.h"
#include "picture_sets.h"
#include "png.h"

namespace {

constexpr int kSheetWidth = 1400;
constexpr int kGap = 12;
constexpr int kLabelH = 12;
const Rgba kPaper = Hex(0x3b3b42);
const Rgba kInk = Hex(0xe8e8e8);

// Shelf packing: pictures left to right, a new shelf when one would not fit.
Canvas Layout(const PictureSet& set, const std::string& heading, int width) {
  for (const Picture& p : set) width = std::max(width, p.image.w + 2 * kGap);
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap + 7 * 3 + kGap, shelf = 0;
  for (const Picture& p : set) {
    int cellW = std::max(p.image.w, TextWidth(std::to_string(p.number), 1));
    if (x + cellW + kGap > width) {
      x = kGap;
      y += shelf + kLabelH + kGap;
      shelf = 0;
    }
    places.push_back({x, y});
    x += cellW + kGap;
    shelf = std::max(shelf, p.image.h);
  }
  Canvas sheet(width, y + shelf + kLabelH + kGap, kPaper);
  DrawText(sheet, kGap, kGap, heading, 3, kInk);
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Picture& p = set[i];
    Paste(sheet, p.image, places[i].x, places[i].y);
    DrawText(sheet, places[i].x, places[i].y + p.image.h + 3, std::to_string(p.number), 1, kInk);
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: contact_sheet <brightvein|rubblerun> <out.png> [zoom [first last]]\n");
    return 2;
  }
  std::string game = argv[1];
  PictureSet set;
  if (!PicturesOfGame(game, &set)) {
    std::fprintf(stderr, "contact_sheet: unknown game '%s'\n", game.c_str());
    return 2;
  }
  if (argc > 5) {
    int first = std::atoi(argv[4]), last = std::atoi(argv[5]);
    std::erase_if(set, [&](const Picture& p) { return p.number < first || p.number > last; });
  }
  // A zoomed sheet keeps its final width, so more shelves hold the tiles.
  int zoom = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 8) : 1;
  Canvas sheet = Layout(set, game + " pictures", kSheetWidth / zoom);
  if (zoom > 1) sheet = Enlarge(sheet, zoom);
  if (!WritePng(sheet, argv[2])) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
