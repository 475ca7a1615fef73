// signal_child.cpp -- a small program for the signal tests: it starts the
// platform for real, gets into the state the test names, says "ready" on the
// file descriptor it was given, and then runs until a signal ends it.
//   signal_child marked <file> <fd>    writes half of <file> and marks it
//   signal_child finished <file> <fd>  writes <file>, marks it, ends the mark
//   signal_child alert <fd>            a window, then an alert that waits
// Any other way out than a signal is an exit status the test does not expect.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

constexpr int kBadUse = 2;
constexpr int kReturned = 3;

void Ready(int fd) {
  if (write(fd, "ready\n", 6) != 6) std::exit(kBadUse);
  close(fd);
}

void Write_File(const char* path, const char* bytes) {
  FILE* f = std::fopen(path, "wb");
  if (f == nullptr) std::exit(kBadUse);
  std::fputs(bytes, f);
  std::fclose(f);
}

[[noreturn]] void Pump_Forever() {
  for (;;) SysHandleEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "marked") == 0) {
    SysInit();
    sys::TempFileBegin(argv[2]);
    Write_File(argv[2], "Data 00,00");  // and the rest never comes
    Ready(std::atoi(argv[3]));
    Pump_Forever();
  }
  if (argc == 4 && std::strcmp(argv[1], "finished") == 0) {
    SysInit();
    sys::TempFileBegin(argv[2]);
    Write_File(argv[2], "a whole file");
    sys::TempFileEnd();
    Ready(std::atoi(argv[3]));
    Pump_Forever();
  }
  if (argc == 3 && std::strcmp(argv[1], "alert") == 0) {
    SysInit();
    SysWindow(1, "Signal Child", {0, 0, 200, 100}, 1);
    SysFlush();
    Ready(std::atoi(argv[2]));
    SysStopAlert("Signal Child Alert", "Waits for an answer.", false);
    return kReturned;  // "Continue": nobody should have answered
  }
  return kBadUse;
}
