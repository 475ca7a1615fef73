// levelshot -- a built-in Brightvein level as the game draws it, for looking
// at the pictures in place.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board_shot.h"
#include "platform/headless.h"
#include "tools/usage.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  if (argc < 3 || argc > 5) return Usage(stderr, 2);
  char* end = nullptr;
  const long level = std::strtol(argv[1], &end, 10);
  if (end == argv[1] || *end != '\0' || level < 1 || level > kLevelCount) return Usage(stderr, 2);
  const std::string pictures = argc > 4 ? argv[4] : Program_Folder() + "/brightvein_pictures";

  Begin_Board_Shots(pictures);
  if (!SysPictureExists(TILE_STEEL)) {
    std::fprintf(stderr, "levelshot: no Brightvein pictures in %s\n", pictures.c_str());
    return 1;
  }
  const BoardShot board = Shoot_Board(static_cast<int>(level));
  std::vector<uint32_t> argb(board.rgb);
  for (uint32_t& p : argb) p |= 0xFF000000u;
  if (!SysHeadlessWritePng(argv[2], BoardShot::kWidth, BoardShot::kHeight, argb.data())) {
    std::fprintf(stderr, "levelshot: cannot write %s\n", argv[2]);
    return 1;
  }
  if (argc > 3) {
    Shoot_Window(static_cast<int>(level));
    if (!SysHeadlessSavePng(argv[3])) {
      std::fprintf(stderr, "levelshot: cannot write %s\n", argv[3]);
      return 1;
    }
  }
  SysHeadlessEnd();
  return 0;
}
