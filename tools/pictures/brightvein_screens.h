// brightvein_screens.h -- Brightvein's large pictures: the title, the menu,
// the four frame sets around the play area and the four digit sets.
#pragma once

#include "picture_sets.h"

// Tiles that appear, enlarged, in the title and the menu (clear-backed).
struct BrightveinCast {
  Canvas digger, gem, boulder, butterfly, firefly;
  Canvas ledge;  // earth for the ledge along the bottom, 304 x 32
};

Canvas BrightveinTitle(const BrightveinCast& cast);
Canvas BrightveinMenu(const BrightveinCast& cast);
// 6000..6011: four sets of top (672 x 95), bottom (672 x 85), side (95 x 251).
PictureSet BrightveinFrames();
// 9000..9039: four sets of the digits 0..9, 15 x 16 each.
PictureSet BrightveinDigits();
