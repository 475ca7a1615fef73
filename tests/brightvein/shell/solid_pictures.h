// solid_pictures.h -- a picture set of one flat colour per number, so that a
// pixel read back from the window tells which picture was drawn there.
#pragma once

#include <cstdint>
#include <string>

#include "tests/brightvein/fixture.h"

// The colour (0xRRGGBB) of picture n in the solid set: never black or white,
// and different for every number the game draws.
uint32_t Solid_Colour(int picture);
// The folder of the solid set, written once per test program.
const std::string& Solid_Pictures();
// Reset_Brightvein with the solid set as the picture folder.
void Reset_With_Solid_Pictures();
// The picture number whose solid colour the pixel shows, or -1.
int Picture_At(int x, int y);

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
