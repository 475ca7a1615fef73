// signals.cpp -- the end of the program on a signal from outside: SIGTERM,
// SIGINT and SIGHUP end it at once, wherever it is, with status 0, as if it
// had quit; a half-written file is removed first. The window's close button
// is no signal: it stays the quit request that the event pump sees.
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include "platform/internal.h"

namespace sys {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kSignalCount = sizeof kEndSignals / sizeof kEndSignals[0];

char gTempPath[4096];
volatile std::sig_atomic_t gTempPending = 0;

// While an alert shows: the process that shows it (the video layer puts the
// box in a child process of its own).
volatile std::sig_atomic_t gAlertShowing = 0;
volatile pid_t gAlertParent = 0;

bool gInstalled = false;
struct sigaction gPrevious[kSignalCount];

// Only async-signal-safe calls here: unlink and _exit.
void EndOnSignal(int) {
  if (gTempPending != 0) unlink(gTempPath);
  _exit(0);
}

// A child forked while an alert shows is the alert's box: it goes when the
// program goes, so a signal never leaves a box on the screen.
void AfterForkInChild() {
  if (gAlertShowing == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != gAlertParent) _exit(0);  // the program ended before the line above
}

}  // namespace

void InstallSignalHandlers() {
  static bool atForkRegistered = false;
  if (!atForkRegistered) {
    pthread_atfork(nullptr, nullptr, AfterForkInChild);
    atForkRegistered = true;
  }
  struct sigaction action {};
  action.sa_handler = EndOnSignal;
  sigfillset(&action.sa_mask);
  sigset_t unblock;
  sigemptyset(&unblock);
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kEndSignals[i], &action, gInstalled ? nullptr : &gPrevious[i]);
    sigaddset(&unblock, kEndSignals[i]);
  }
  // A mask inherited from whoever started us must not hold them back.
  pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  gInstalled = true;
}

void RemoveSignalHandlers() {
  if (!gInstalled) return;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kEndSignals[i], &gPrevious[i], nullptr);
  gInstalled = false;
}

bool SignalHandlersInstalled() {
  return gInstalled;
}

void TempFileBegin(const char* path) {
  gTempPending = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const size_t n = std::strlen(path);
  if (n >= sizeof gTempPath) return;
  std::memcpy(gTempPath, path, n + 1);
  // The whole path is in place before a handler can see it marked.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gTempPending = 1;
}

void TempFileEnd() {
  gTempPending = 0;
}

void AlertBegin() {
  gAlertParent = getpid();
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gAlertShowing = 1;
}

void AlertEnd() {
  gAlertShowing = 0;
}

}  // namespace sys
