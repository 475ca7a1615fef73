// signals.cpp -- what the platform keeps for the moment a signal ends the
// program: the half-written file to remove.
#include <csignal>
#include <cstring>

#include "platform/internal.h"

namespace sys {
namespace {

char gTempPath[4096];
volatile std::sig_atomic_t gTempPending = 0;

}  // namespace

void TempFileBegin(const char* path) {
  gTempPending = 0;
  const size_t n = std::strlen(path);
  if (n >= sizeof gTempPath) return;
  std::memcpy(gTempPath, path, n + 1);
  gTempPending = 1;
}

void TempFileEnd() {
  gTempPending = 0;
}

}  // namespace sys
