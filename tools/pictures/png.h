// png.h -- writes a canvas as an 8-bit RGBA PNG file.
#pragma once

#include <string>

#include "canvas.h"

// True when the whole file was written; otherwise path is as it was and
// error says why.
bool WritePng(const Canvas& c, const std::string& path, std::string& error);
