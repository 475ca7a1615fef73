// usage.h -- how every tool tells its usage: asked with --help or -h, on
// stdout with status 0; after a wrong argument, on stderr with status 2.
#pragma once

#include <cstring>

// Any argument that asks for the usage wins over the rest.
inline bool Help_Asked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}
