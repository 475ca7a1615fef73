// game.cpp -- the tools' side of a game: loading its module, and the names of
// what a game reports.
#include "tools/replay/game.h"

#include <dlfcn.h>

namespace replay {

std::unique_ptr<Game> Make_Game(GameKind game, std::string* why) {
  const std::string path = Program_Folder() + "/libreplay_" + Game_Name(game) + ".so";
  // Each game keeps its own symbols: the two define the same names.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    if (why != nullptr) *why = sys::Shown(dlerror(), sys::kLongestShownPath);
    return nullptr;
  }
  using Maker = Game* (*)();
  auto make = reinterpret_cast<Maker>(dlsym(module, "Replay_Make_Game"));
  if (make == nullptr) {
    if (why != nullptr) *why = sys::ShownPath(path) + " has no Replay_Make_Game";
    return nullptr;
  }
  return std::unique_ptr<Game>(make());
}

const char* Pass_End_Name(PassEnd end) {
  switch (end) {
    case PassEnd::kGoOn:
      return "go-on";
    case PassEnd::kLevelDone:
      return "level-done";
    case PassEnd::kLeftLevel:
      return "left-level";
    case PassEnd::kProgramEnd:
      return "program-end";
  }
  return "?";
}

const char* Dir_Name(Dir d) {
  switch (d) {
    case Dir::kLeft:
      return "left";
    case Dir::kRight:
      return "right";
    case Dir::kUp:
      return "up";
    case Dir::kDown:
      return "down";
  }
  return "?";
}

char Cell_Char(Cell cell) {
  constexpr char kChars[] = {
      '0',  // nothing
      ' ',  // space
      '.',  // dirt
      '*',  // diamond
      'O',  // boulder
      '=',  // wall
      '#',  // steel
      'M',  // magic wall
      'x',  // blast wall
      'P',  // player
      'E',  // open exit
      'B',  // butterfly
      'F',  // firefly
      'A',  // amoeba
      'f',  // follower
      'o',  // bubble
      'X',  // explosion
      'S',  // spawn
  };
  const auto i = static_cast<size_t>(cell);
  return i < sizeof kChars ? kChars[i] : '?';
}

}  // namespace replay
