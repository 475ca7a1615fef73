// picgen -- draws a game's picture set and writes it as numbered PNG files,
// the set the game loads beside itself.
#include <cstdio>
#include <filesystem>
#include <string>

#include "picture_sets.h"
#include "png.h"
#include "tools/usage.h"

namespace fs = std::filesystem;

namespace {

// True only for a name made of digits alone with a .png extension, such as "12.png"; "12a.png" and
// a bare ".png" (empty stem) are kept, so only files shaped like this tool's output get cleared.
bool IsNumberedPng(const fs::path& p) {
  std::string stem = p.stem().string();
  return p.extension() == ".png" && !stem.empty() &&
         stem.find_first_not_of("0123456789") == std::string::npos;
}

// Writes the help text to the given stream and hands back status, so a caller can return it in one
// step.
int Usage(FILE* out, int status) {
  std::fputs(
      "usage: picgen brightvein|rubblerun FOLDER\n"
      "Draws the game's picture set and writes it into FOLDER as NUMBER.png, one\n"
      "file per picture. FOLDER is made if missing; the numbered pictures already\n"
      "there are removed first, so a picture dropped from the set cannot linger.\n"
      "The build runs it into build/<preset>/bin/<game>_pictures.\n"
      "  -h, --help  this text\n"
      "Example:\n"
      "  picgen rubblerun /tmp/rubblerun_pictures\n",
      out);
  return status;
}

int Run(int argc, char** argv) {
  if (Help_Asked(argc, argv)) return Usage(stdout, 0);
  // argc counts the program name too, so 3 means exactly one game and one folder.
  if (argc != 3) {
    Wrong_Argument("picgen", "a game and a folder are wanted");
    return Usage(stderr, 2);
  }
  std::string game = argv[1];
  PictureSet set;
  if (!PicturesOfGame(game, &set)) {
    Wrong_Argument("picgen", "unknown game '" + sys::Shown(game) + "'");
    return Usage(stderr, 2);
  }
  fs::path folder = argv[2];
  std::error_code err;
  // The error_code overload reports failure here instead of throwing; a folder that already exists
  // is not an error.
  fs::create_directories(folder, err);
  if (err) {
    std::fprintf(stderr, "picgen: cannot make %s: %s\n", sys::ShownPath(folder.native()).c_str(),
                 err.message().c_str());
    return 1;
  }
  // The loop stops at the first read error, which is reported just below; a failed removal is
  // ignored.
  for (fs::directory_iterator it(folder, err), end; !err && it != end; it.increment(err)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored) && IsNumberedPng(it->path())) fs::remove(it->path(), ignored);
  }
  if (err) {
    std::fprintf(stderr, "picgen: cannot read %s: %s\n", sys::ShownPath(folder.native()).c_str(),
                 err.message().c_str());
    return 1;
  }
  // Writing stops at the first file that fails, leaving any files already written in place.
  for (const Picture& p : set) {
    fs::path file = folder / (std::to_string(p.number) + ".png");
    std::string error;
    if (!WritePng(p.image, file.string(), error)) {
      std::fprintf(stderr, "picgen: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Exit_Status("picgen", Run(argc, argv));
}
