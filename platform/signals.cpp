// signals.cpp -- the end of the program on a signal from outside: SIGTERM,
// SIGINT and SIGHUP end it at once, wherever it is, with status 0, as if it
// had quit; a half-written file is removed first, and so it is on every other
// way out but SIGKILL. A closed pipe or the file-size limit is a failed write,
// never the end. The window's close button is no signal: it stays the quit
// request that the event pump sees.
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/internal.h"

namespace sys {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
// A write to a closed pipe, or past the file-size limit: the write fails and
// says so, as a full disk does.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
// The program's own faults: they still end it as they would, the file gone.
constexpr int kFaultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

constexpr int kEndCount = sizeof kEndSignals / sizeof kEndSignals[0];
constexpr int kIgnoredCount = sizeof kIgnoredSignals / sizeof kIgnoredSignals[0];
constexpr int kFaultCount = sizeof kFaultSignals / sizeof kFaultSignals[0];
constexpr int kAllCount = kEndCount + kIgnoredCount + kFaultCount;

char gTempPath[4096];
volatile std::sig_atomic_t gTempPending = 0;
// The process that made the file: a child forked from it (the alert's box)
// ends without touching it.
volatile pid_t gTempOwner = 0;

// While an alert shows: the process that shows it (the video layer puts the
// box in a child process of its own).
volatile std::sig_atomic_t gAlertShowing = 0;
volatile pid_t gAlertParent = 0;

volatile std::sig_atomic_t gInstalled = 0;
int gSignals[kAllCount];
struct sigaction gPrevious[kAllCount];

// Room to handle a fault that came of running out of stack.
alignas(16) char gFaultStack[64 * 1024];

// Only async-signal-safe calls here: getpid and unlink.
void RemoveMarkedFile() {
  if (gTempPending != 0 && getpid() == gTempOwner) unlink(gTempPath);
}

void EndOnSignal(int) {
  RemoveMarkedFile();
  _exit(0);
}

// After the file is removed the fault takes its course: what handled it
// before (the default action, or a sanitizer's report) gets it again. A fault
// of the code comes again by itself on return; a sent signal is sent again.
void EndOnFault(int signal_number, siginfo_t* info, void*) {
  RemoveMarkedFile();
  struct sigaction before {};
  before.sa_handler = SIG_DFL;
  for (int i = 0; i < kAllCount; ++i) {
    if (gSignals[i] != signal_number) continue;
    const bool handled = (gPrevious[i].sa_flags & SA_SIGINFO) != 0 ||
                         (gPrevious[i].sa_handler != SIG_DFL && gPrevious[i].sa_handler != SIG_IGN);
    if (handled) before = gPrevious[i];
  }
  sigaction(signal_number, &before, nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

// exit() from wherever it is called: the window system's fatal error among
// them.
void RemoveOnExit() {
  if (gInstalled != 0) RemoveMarkedFile();
}

// A child forked while an alert shows is the alert's box: it goes when the
// program goes, so a signal never leaves a box on the screen.
void AfterForkInChild() {
  if (gAlertShowing == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != gAlertParent) _exit(0);  // the program ended before the line above
}

// A stack of its own for the fault handler, unless the thread has one (a
// sanitizer sets one up).
void GiveFaultsAStack() {
  stack_t now{};
  if (sigaltstack(nullptr, &now) != 0 || (now.ss_flags & SS_DISABLE) == 0) return;
  stack_t stack{};
  stack.ss_sp = gFaultStack;
  stack.ss_size = sizeof gFaultStack;
  sigaltstack(&stack, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  static bool onceRegistered = false;
  if (!onceRegistered) {
    pthread_atfork(nullptr, nullptr, AfterForkInChild);
    std::atexit(RemoveOnExit);
    onceRegistered = true;
  }
  GiveFaultsAStack();
  struct sigaction end {};
  end.sa_handler = EndOnSignal;
  sigfillset(&end.sa_mask);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction fault {};
  fault.sa_sigaction = EndOnFault;
  fault.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&fault.sa_mask);

  sigset_t unblock;
  sigemptyset(&unblock);
  int i = 0;
  auto take = [&](int signal_number, const struct sigaction& action) {
    gSignals[i] = signal_number;
    sigaction(signal_number, &action, gInstalled != 0 ? nullptr : &gPrevious[i]);
    ++i;
  };
  for (int s : kEndSignals) {
    take(s, end);
    // A mask inherited from whoever started us must not hold them back.
    sigaddset(&unblock, s);
  }
  for (int s : kIgnoredSignals) take(s, ignore);
  for (int s : kFaultSignals) take(s, fault);
  pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  gInstalled = 1;
}

void RemoveSignalHandlers() {
  if (gInstalled == 0) return;
  for (int i = 0; i < kAllCount; ++i) sigaction(gSignals[i], &gPrevious[i], nullptr);
  gInstalled = 0;
}

bool SignalHandlersInstalled() {
  return gInstalled != 0;
}

void TempFileBegin(const char* path) {
  gTempPending = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const size_t n = std::strlen(path);
  if (n >= sizeof gTempPath) return;
  std::memcpy(gTempPath, path, n + 1);
  gTempOwner = getpid();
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
