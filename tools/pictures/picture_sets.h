// picture_sets.h -- the two games' picture sets, drawn in code. Every picture
// is made at exactly the size its game draws it.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

struct Picture {
  int number;
  Canvas image;
};
using PictureSet = std::vector<Picture>;

PictureSet BrightveinPictures();
PictureSet RubblerunPictures();

// The set of the game named "brightvein" or "rubblerun"; false for any other
// name, with set left alone.
bool PicturesOfGame(const std::string& game, PictureSet* set);
