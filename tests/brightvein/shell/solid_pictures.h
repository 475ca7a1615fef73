// solid_pictures.h -- Brightvein's pictures as a set of one flat colour per
// number (tests/shared/solid_pictures.h), so that a pixel read back from the
// window tells which picture was drawn there.
#pragma once

#include <cstdint>
#include <string>

#include "tests/brightvein/fixture.h"
#include "tests/shared/solid_pictures.h"

// The folder of the solid set, written once per test program.
const std::string& Solid_Pictures();
// Reset_Brightvein with the solid set as the picture folder.
void Reset_With_Solid_Pictures();
// The picture number whose solid colour the pixel shows, or -1.
int Picture_At(int x, int y);
