// picture_sets.h -- the two games' picture sets, drawn in code. Every picture
// is made at exactly the size its game draws it.
#pragma once

#include <vector>

#include "canvas.h"

struct Picture {
  int number;
  Canvas image;
};
using PictureSet = std::vector<Picture>;

PictureSet BrightveinPictures();
PictureSet RubblerunPictures();
