// usage.h -- what every tool shares: how it tells its usage (asked with
// --help or -h, on stdout with status 0; after a wrong argument, on stderr
// with status 2), and where it finds what the build put beside it.
#pragma once

#include <unistd.h>

#include <cstring>
#include <string>

// Any argument that asks for the usage wins over the rest.
inline bool Help_Asked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// The folder of the running program, where the build puts the picture sets
// and the replay modules too.
inline std::string Program_Folder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  const std::string exe(path);
  return exe.substr(0, exe.rfind('/'));
}
