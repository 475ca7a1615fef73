// game.cpp -- what both games' drivers share: snapshots of the globals,
// the fresh start, the hash and the names.
#include "tools/replay/game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace replay {

std::unique_ptr<Game> Make_Brightvein();
#if DIG_HAVE_RUBBLERUN
std::unique_ptr<Game> Make_Rubblerun();
#endif

std::unique_ptr<Game> Make_Game(GameKind game) {
  if (game == GameKind::kBrightvein) return Make_Brightvein();
#if DIG_HAVE_RUBBLERUN
  return Make_Rubblerun();
#else
  return nullptr;
#endif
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

void Game::Save(Snapshot& into) const {
  size_t total = 0;
  for (const Global& g : Globals()) total += g.kept;
  into.globals.resize(total);
  unsigned char* to = into.globals.data();
  for (const Global& g : Globals()) {
    std::memcpy(to, g.at, g.kept);
    to += g.kept;
    // What a snapshot leaves out must be the zeros it will find on restore.
    const auto* rest = static_cast<const unsigned char*>(g.at) + g.kept;
    for (size_t i = 0; i < g.size - g.kept; ++i) {
      if (rest[i] != 0) {
        std::fprintf(stderr, "replay: %s was written beyond its kept part\n", g.name);
        std::abort();
      }
    }
  }
  SysHeadlessSave(into.platform);
  into.passes = passes_;
}

void Game::Restore(const Snapshot& from) {
  const unsigned char* at = from.globals.data();
  for (const Global& g : Globals()) {
    std::memcpy(g.at, at, g.kept);
    at += g.kept;
  }
  SysHeadlessRestore(from.platform);
  passes_ = from.passes;
}

void Game::Clear_Globals() const {
  for (const Global& g : Globals()) std::memset(g.at, 0, g.size);
}

// FNV-1a over 64-bit words, then a final mix.
uint64_t Hash_Bytes(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = seed ^ 0xcbf29ce484222325ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

}  // namespace replay
