// signals.cpp -- the end of the program on a signal from outside. Every
// signal whose default ends the program removes a half-written file first,
// and so does every other way out but SIGKILL. A request to stop ends the
// program at once with status 0, as if it had quit; a signal whose default
// dumps core ends it by that same signal, as it would have. A closed pipe or
// the file-size limit is a failed write, never the end. The window's close
// button is no signal: it stays the quit request that the event pump sees.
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

// The program's own stop requests: taken whatever the program started with.
constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The other signals whose default ends the program without a core, and the
// real-time ones (known only at run time): nobody asks this program for them,
// so they end it as a quit does. One ignored from the start (nohup, a
// background job) stays ignored, one that someone else already handles (a
// profiler's clock) stays theirs.
constexpr int kOtherEndSignals[] = {SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM,
                                    SIGPROF, SIGIO,   SIGSTKFLT, SIGPWR};
// A write to a closed pipe, or past the file-size limit: the write fails and
// says so, as a full disk does.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
// The program's own faults: they still end it as they would, the file gone.
constexpr int kFaultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// The others whose default dumps core (Ctrl+\, a breakpoint, the CPU-time
// limit, a forbidden system call) end it by the same signal, as faults do.
// One ignored from the start stays ignored.
constexpr int kCoreSignals[] = {SIGQUIT, SIGTRAP, SIGXCPU, SIGSYS};

// What the program did with each signal.
enum Taken : int { kLeft, kEnd, kIgnore, kFault, kCore };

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
volatile std::sig_atomic_t gTaken[NSIG];
struct sigaction gPrevious[NSIG];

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

bool HandledElsewhere(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 ||
         (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

// After the file is removed the signal takes its course: what handled it
// before (the default action, or a sanitizer's report) gets it again. A fault
// of the code comes again by itself on return; anything else is sent again
// (a key on the terminal and the CPU-time limit come from the kernel too, and
// a breakpoint or a forbidden call would not come again).
void EndBySameSignal(int signal_number, siginfo_t* info, void*) {
  RemoveMarkedFile();
  struct sigaction before {};
  before.sa_handler = SIG_DFL;
  if (HandledElsewhere(gPrevious[signal_number])) before = gPrevious[signal_number];
  sigaction(signal_number, &before, nullptr);
  const bool comesAgain = gTaken[signal_number] == kFault && info != nullptr && info->si_code > 0;
  if (!comesAgain) raise(signal_number);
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

// Which signals are left as the program found them.
enum class Unless { kNothing, kIgnored, kIgnoredOrHandled };

// True when the signal is now the program's.
bool Take(int signal_number, Taken taken, const struct sigaction& action, Unless unless) {
  if (signal_number <= 0 || signal_number >= NSIG) return false;
  // The first handling seen is the one to put back, however often SysInit runs.
  if (gInstalled == 0) sigaction(signal_number, nullptr, &gPrevious[signal_number]);
  const struct sigaction& before = gPrevious[signal_number];
  const bool ignored = !HandledElsewhere(before) && before.sa_handler == SIG_IGN;
  if ((unless != Unless::kNothing && ignored) ||
      (unless == Unless::kIgnoredOrHandled && HandledElsewhere(before))) {
    if (gInstalled == 0) gTaken[signal_number] = kLeft;
    return false;
  }
  sigaction(signal_number, &action, nullptr);
  gTaken[signal_number] = taken;
  return true;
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
  struct sigaction same {};
  same.sa_sigaction = EndBySameSignal;
  same.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigfillset(&same.sa_mask);

  // A mask inherited from whoever started us must not hold back a signal that
  // ends the program.
  sigset_t unblock;
  sigemptyset(&unblock);
  auto ending = [&](int s, Taken taken, const struct sigaction& action, Unless unless) {
    if (Take(s, taken, action, unless)) sigaddset(&unblock, s);
  };
  for (int s : kQuitSignals) ending(s, kEnd, end, Unless::kNothing);
  for (int s : kOtherEndSignals) ending(s, kEnd, end, Unless::kIgnoredOrHandled);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) ending(s, kEnd, end, Unless::kIgnoredOrHandled);
  for (int s : kCoreSignals) ending(s, kCore, same, Unless::kIgnored);
  for (int s : kIgnoredSignals) Take(s, kIgnore, ignore, Unless::kNothing);
  for (int s : kFaultSignals) Take(s, kFault, same, Unless::kNothing);
  pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
  gInstalled = 1;
}

void RemoveSignalHandlers() {
  if (gInstalled == 0) return;
  for (int s = 1; s < NSIG; ++s) {
    if (gTaken[s] != kLeft) sigaction(s, &gPrevious[s], nullptr);
    gTaken[s] = kLeft;
  }
  gInstalled = 0;
}

sigset_t EndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int s : kQuitSignals) sigaddset(&ending, s);
  for (int s : kOtherEndSignals) sigaddset(&ending, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&ending, s);
  for (int s : kFaultSignals) sigaddset(&ending, s);
  for (int s : kCoreSignals) sigaddset(&ending, s);
  return ending;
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
