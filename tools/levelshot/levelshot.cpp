// levelshot -- a built-in Brightvein level as the game draws it, for looking
// at the pictures in place.
#include <cstdio>
#include <string>

#include "board_shot.h"
#include "platform/headless.h"
#include "png.h"
#include "tools/files.h"
#include "tools/usage.h"

namespace {

// Prints to the stream it is given and hands the status back, so a caller can print and return in
// one step: help goes to stdout with 0, argument mistakes go to stderr with 2.
int Usage(FILE* out, int status) {
  std::fprintf(out,
               "usage: levelshot LEVEL BOARD.png [WINDOW.png [PICTURES]]\n"
               "Draws built-in Brightvein level LEVEL (1 to %d) with the game's own display\n"
               "pass: the whole board into BOARD.png, and the window as a player sees it at\n"
               "the level's start into WINDOW.png. The pictures are the set beside the\n"
               "program unless the folder PICTURES is given.\n"
               "  -h, --help  this text\n"
               "Example:\n"
               "  levelshot 13 /tmp/board13.png /tmp/window13.png\n",
               kLevelCount);
  return status;
}

// The window as a player sees it, as a picture to write.
Canvas Window_Canvas() {
  // Copies the headless window as it stands, so the picture only shows the level after
  // Shoot_Window has drawn its pass.
  Canvas image(SysHeadlessWindowWidth(), SysHeadlessWindowHeight());
  for (int y = 0; y < image.h; ++y)
    for (int x = 0; x < image.w; ++x) image.Set(x, y, Hex(SysHeadlessPixel(x, y)));
  return image;
}

int Run(int argc, char** argv) {
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  // Two to four arguments after the program name: LEVEL and BOARD.png are required, WINDOW.png and
  // PICTURES are optional.
  if (argc < 3 || argc > 5) {
    Wrong_Argument("levelshot", "LEVEL and BOARD.png are wanted");
    return Usage(stderr, 2);
  }
  int level = 0;
  if (!Whole_Number("levelshot", "LEVEL", argv[1], 1, kLevelCount, level)) return Usage(stderr, 2);
  // The folder comes from argv[4] only when all four arguments are given; otherwise the picture
  // set beside the program is used.
  const std::string pictures = argc > 4 ? argv[4] : Program_Folder() + "/brightvein_pictures";
  std::string error;
  // Only the output paths argv[2] and argv[3] are checked (i stops before 4). They are checked
  // before anything is drawn, so a refused path costs no drawing.
  for (int i = 2; i < argc && i < 4; ++i) {
    if (!Output_Allowed(argv[i], error)) {
      std::fprintf(stderr, "levelshot: %s\n", error.c_str());
      return 1;
    }
  }

  Begin_Board_Shots(pictures);
  // One steel tile stands in for the whole set. It is tested after Begin_Board_Shots has set up
  // the platform with the folder.
  if (!SysPictureExists(TILE_STEEL)) {
    std::fprintf(stderr, "levelshot: no Brightvein pictures in %s\n",
                 sys::ShownPath(pictures).c_str());
    return 1;
  }
  const BoardShot board = Shoot_Board(level);
  Canvas image(BoardShot::kWidth, BoardShot::kHeight);
  for (int y = 0; y < image.h; ++y)
    for (int x = 0; x < image.w; ++x) image.Set(x, y, Hex(board.At(x, y)));
  if (!WritePng(image, argv[2], error)) {
    std::fprintf(stderr, "levelshot: %s\n", error.c_str());
    return 1;
  }
  // The window shot is drawn only when WINDOW.png is given. Shoot_Window loads the level again
  // rather than reusing the board shot.
  if (argc > 3) {
    Shoot_Window(level);
    if (!WritePng(Window_Canvas(), argv[3], error)) {
      std::fprintf(stderr, "levelshot: %s\n", error.c_str());
      return 1;
    }
  }
  SysHeadlessEnd();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Exit_Status("levelshot", Run(argc, argv));
}
