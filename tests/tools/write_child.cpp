// write_child.cpp -- a small program for the tests of the tools' writer: it
// writes a file as every tool does (tools/files.h), says "ready" on the file
// descriptor it was given at the moment the test names, and then waits until
// something from outside ends it.
//   write_child made <file> <fd>      the hidden file beside <file> just made
//   write_child written <file> <fd>   the hidden file written whole, not yet
//                                     renamed over <file>
//   write_child done <file> <fd>      <file> written and in place
// Any other way out is an exit status the test does not expect.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/files.h"

namespace {

constexpr int kBadUse = 2;
constexpr int kWentOn = 3;

// The stop the test asked for: "made" or "written", where the writer calls
// fchmod or rename.
const char* gStopAt = "";
int gReadyFd = -1;

void Ready() {
  if (write(gReadyFd, "ready\n", 6) != 6) _exit(kBadUse);
  close(gReadyFd);
}

[[noreturn]] void Wait_For_The_End() {
  for (;;) pause();
}

}  // namespace

// These two stand in for the C library's own within this program, so that
// the writer stops right where the test wants it; otherwise they do the same.
extern "C" int fchmod(int fd, mode_t mode) noexcept {
  if (std::strcmp(gStopAt, "made") == 0) {
    Ready();
    Wait_For_The_End();
  }
  return static_cast<int>(syscall(SYS_fchmod, fd, mode));
}

extern "C" int rename(const char* from, const char* to) noexcept {
  if (std::strcmp(gStopAt, "written") == 0) {
    Ready();
    Wait_For_The_End();
  }
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int main(int argc, char** argv) {
  if (argc != 4) return kBadUse;
  gStopAt = argv[1];
  gReadyFd = std::atoi(argv[3]);
  const std::string data(1 << 20, 'n');
  std::string error;
  if (!Write_Output(argv[2], data, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kBadUse;
  }
  if (std::strcmp(gStopAt, "done") != 0) return kWentOn;
  Ready();
  Wait_For_The_End();
}
