// usage.h -- what every tool shares: how it tells its usage (asked with
// --help or -h, on stdout with status 0; after a wrong argument, on stderr
// with status 2, below one line that says what was wrong), how it reads a
// number argument, and where it finds what the build put beside it. What
// came from outside (an argument, a path) is shown through sys::Shown.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/shown.h"

// Any argument that asks for the usage wins over the rest.
inline bool Help_Asked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// The line above the usage after a wrong argument.
inline void Wrong_Argument(const char* tool, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", tool, what.c_str());
}

// A whole decimal number from low to high and nothing else (no '+', no
// space, nothing cut down to fit): anything else is a wrong argument, said on
// stderr with the range it must be in.
template <typename T>
bool Whole_Number(const char* tool, const char* what, const char* text, std::type_identity_t<T> low,
                  std::type_identity_t<T> high, T& out) {
  const char* end = text + std::strlen(text);
  T value{};
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error == std::errc() && stop == end && value >= low && value <= high) {
    out = value;
    return true;
  }
  Wrong_Argument(tool, std::string(what) + " must be a whole number from " + std::to_string(low) +
                           " to " + std::to_string(high) + ", not \"" + sys::Shown(text) + "\"");
  return false;
}

// Seconds from 0 to high as a decimal number and nothing else; anything else
// is a wrong argument, said on stderr with the range it must be in.
inline bool Seconds_Number(const char* tool, const char* what, const char* text, double high,
                           double& out) {
  const char* end = text + std::strlen(text);
  double value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error == std::errc() && stop == end && value >= 0 && value <= high) {
    out = value;
    return true;
  }
  char range[64];
  std::snprintf(range, sizeof range, "seconds from 0 to %.10g", high);
  Wrong_Argument(tool,
                 std::string(what) + " must be " + range + ", not \"" + sys::Shown(text) + "\"");
  return false;
}

// The value after the option argv[i], which it steps over; a wrong argument
// when there is none.
inline const char* Option_Value(const char* tool, int argc, char** argv, int& i) {
  if (i + 1 < argc) return argv[++i];
  Wrong_Argument(tool, sys::Shown(argv[i]) + " needs a value");
  return nullptr;
}

// The number after the option argv[i], as Whole_Number reads it.
template <typename T>
bool Option_Number(const char* tool, int argc, char** argv, int& i, std::type_identity_t<T> low,
                   std::type_identity_t<T> high, T& out) {
  const char* option = argv[i];
  const char* value = Option_Value(tool, argc, argv, i);
  return value != nullptr && Whole_Number(tool, option, value, low, high, out);
}

// The status to leave with once everything is said: a success whose output
// did not all reach standard output (a full disk, a closed descriptor) is a
// failure.
inline int Exit_Status(const char* tool, int status) {
  const bool flushed = std::fflush(stdout) == 0;
  const int why = errno;
  if (flushed && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "%s: cannot write the standard output%s%s\n", tool, flushed ? "" : ": ",
               flushed ? "" : std::strerror(why));
  return status == 0 ? 1 : status;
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
