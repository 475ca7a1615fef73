// png.h -- writes a canvas as an 8-bit RGBA PNG file.
#pragma once

#include <string>

#include "canvas.h"

// True when the whole file was written.
bool WritePng(const Canvas& c, const std::string& path);
