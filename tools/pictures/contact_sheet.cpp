// contact_sheet -- lays a game's whole picture set out on one PNG, labelled,
// so the set can be reviewed at a glance.
#include <algorithm>
#include <cstdio>
#include <string>

#include "font.h"
#include "picture_sets.h"
#include "png.h"
#include "tools/files.h"
#include "tools/usage.h"

namespace {

// The final width of the sheet in pixels; Run divides it by the zoom before layout, so enlarging
// brings the sheet back to about this width.
constexpr int kSheetWidth = 1400;
constexpr int kGap = 12;
constexpr int kLabelH = 12;
const Rgba kPaper = Hex(0x3b3b42);
const Rgba kInk = Hex(0xe8e8e8);
// The bound for FIRST and LAST, and LAST's default, so that without a range every picture passes
// the filter.
constexpr int kMaxPictureNumber = 1000000;

// Shelf packing: pictures left to right, a new shelf when one would not fit.
Canvas Layout(const PictureSet& set, const std::string& heading, int width) {
  // The sheet is widened when needed so that even the widest picture fits between the side gaps.
  for (const Picture& p : set) width = std::max(width, p.image.w + 2 * kGap);
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  // The first shelf starts below the heading, which is drawn at (kGap, kGap) at scale 3.
  int x = kGap, y = kGap + 7 * 3 + kGap, shelf = 0;
  for (const Picture& p : set) {
    // A cell is as wide as its picture or its number label, whichever is wider, so labels never
    // run into the next cell.
    int cellW = std::max(p.image.w, TextWidth(std::to_string(p.number), 1));
    // Wraps to a new shelf. For example, at width 1400 with x at 1370 and a 32-pixel cell, 1370 +
    // 32 + 12 = 1414 > 1400, so the cell starts the next shelf.
    if (x + cellW + kGap > width) {
      x = kGap;
      // The next shelf clears the tallest picture on this one, plus its label and a gap.
      y += shelf + kLabelH + kGap;
      shelf = 0;
    }
    places.push_back({x, y});
    x += cellW + kGap;
    shelf = std::max(shelf, p.image.h);
  }
  // The height ends below the last shelf, including room for its labels.
  Canvas sheet(width, y + shelf + kLabelH + kGap, kPaper);
  DrawText(sheet, kGap, kGap, heading, 3, kInk);
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Picture& p = set[i];
    Paste(sheet, p.image, places[i].x, places[i].y);
    DrawText(sheet, places[i].x, places[i].y + p.image.h + 3, std::to_string(p.number), 1, kInk);
  }
  return sheet;
}

int Usage(FILE* out, int status) {
  std::fputs(
      "usage: contact_sheet brightvein|rubblerun OUT.png [ZOOM [FIRST LAST]]\n"
      "Draws the game's whole picture set and lays it out on one PNG, each picture\n"
      "at the size the game draws it and labelled with its number, for review.\n"
      "  ZOOM        enlarge the sheet 1 to 8 times (1); a zoomed sheet keeps its\n"
      "              width, so more shelves hold the pictures\n"
      "  FIRST LAST  keep only the pictures numbered FIRST to LAST\n"
      "  -h, --help  this text\n"
      "Both games' sheets, into build/default/contact_sheets:\n"
      "  cmake --build --preset default --target contact_sheets\n"
      "Example:\n"
      "  contact_sheet brightvein /tmp/tiles.png 3 500 535\n",
      out);
  return status;
}

int Run(int argc, char** argv) {
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  // Five arguments are refused, because FIRST is only accepted together with LAST.
  if (argc != 3 && argc != 4 && argc != 6) {
    Wrong_Argument("contact_sheet", "a game and OUT.png are wanted, then ZOOM, then FIRST LAST");
    return Usage(stderr, 2);
  }
  int zoom = 1;
  // If FIRST is greater than LAST, no picture is kept and the sheet shows only the heading.
  int first = 0, last = kMaxPictureNumber;
  if (argc > 3 && !Whole_Number("contact_sheet", "ZOOM", argv[3], 1, 8, zoom))
    return Usage(stderr, 2);
  if (argc > 5 && (!Whole_Number("contact_sheet", "FIRST", argv[4], 0, kMaxPictureNumber, first) ||
                   !Whole_Number("contact_sheet", "LAST", argv[5], 0, kMaxPictureNumber, last)))
    return Usage(stderr, 2);
  std::string error;
  if (!Output_Allowed(argv[2], error)) {
    std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    return 1;
  }
  std::string game = argv[1];
  PictureSet set;
  if (!PicturesOfGame(game, &set)) {
    Wrong_Argument("contact_sheet", "unknown game '" + sys::Shown(game) + "'");
    return Usage(stderr, 2);
  }
  if (argc > 5)
    std::erase_if(set, [&](const Picture& p) { return p.number < first || p.number > last; });
  // A zoomed sheet keeps its final width, so more shelves hold the tiles.
  Canvas sheet = Layout(set, game + " pictures", kSheetWidth / zoom);
  // At zoom 3 the layout width is 1400 / 3 = 466, which enlarges to 1398, unless a wide picture
  // made the layout wider.
  if (zoom > 1) sheet = Enlarge(sheet, zoom);
  if (!WritePng(sheet, argv[2], error)) {
    std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Exit_Status("contact_sheet", Run(argc, argv));
}
