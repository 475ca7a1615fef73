// signal_child.cpp -- a small program for the tests of the real platform: it
// starts the platform for real (on the X server the test gives it), gets into
// the state the test names, says "ready" on the file descriptor it was given,
// and then runs until something from outside ends it.
//   signal_child marked <file> <fd>     writes half of <file> and marks it
//   signal_child finished <file> <fd>   writes <file>, marks it, ends the mark
//   signal_child alert <fd>             a window, then an alert that waits
//   signal_child exit <file> <status>   marks a half file, then exit(status)
//   signal_child fault <file> <how>     marks a half file, then faults: abort, or
//                                       segv (a write through a wild pointer)
//   signal_child fork_exit <file> <fd>  marks a half file; a forked child exits
//   signal_child picture <folder> <n>   loads picture n of the folder, exits 4
//   signal_child save <folder> <fd>     a window; a key saves a 2750-byte Level.dat
//                                       there, then exits 6
//   signal_child handlers               the signal handlers in each mode, exits 12
//   signal_child session                the real window path, ends on a fatal alert
// Any other way out is an exit status the test does not expect.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

constexpr int kBadUse = 2;
constexpr int kReturned = 3;
constexpr int kPictureWentOn = 4;
constexpr int kPictureLoaded = 5;
constexpr int kSaveWentOn = 6;
constexpr int kHandlersRight = 12;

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

// A half-written file, marked as the save's new file is.
void Mark_Half_File(const char* path) {
  sys::TempFileBegin(path);
  Write_File(path, "Data 00,00");  // and the rest never comes
}

[[noreturn]] void Pump_Forever() {
  for (;;) SysHandleEvents();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "failed: %s\n", what);
  std::exit(kBadUse);
}

// ---------------------------------------------------------------------------
// Who handles which signal in which mode
// ---------------------------------------------------------------------------

void Ignore(int) {}

using Handler = void (*)(int);

Handler Handler_Of(int signal_number) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler;
}

struct sigaction Action_Of(int signal_number) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now;
}

bool Ours(int signal_number) {
  const Handler h = Handler_Of(signal_number);
  return h != SIG_DFL && h != SIG_IGN && h != Ignore;
}

// The real start takes the signals over (ends, ignored writes, faults) and
// lets none be held back, but leaves one that was ignored from the start, or
// a status-0 one that someone else handles, as it was; a headless run after
// it puts back what the process had.
[[noreturn]] void Check_Handlers() {
  const int taken[] = {SIGTERM, SIGINT,  SIGHUP,  SIGPIPE, SIGXFSZ, SIGABRT,   SIGSEGV, SIGBUS,
                       SIGFPE,  SIGILL,  SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                       SIGPWR,  SIGQUIT, SIGTRAP, SIGXCPU, SIGSYS,  SIGRTMIN,  SIGRTMAX};
  // As nohup, a background job and a profiler would leave them.
  signal(SIGHUP, Ignore);
  signal(SIGUSR2, SIG_IGN);
  signal(SIGRTMAX, SIG_IGN);
  signal(SIGPROF, Ignore);
  signal(SIGQUIT, SIG_IGN);
  signal(SIGXCPU, Ignore);
  // And a mask inherited from whoever started the program.
  sigset_t held;
  sigemptyset(&held);
  for (int s : {SIGTERM, SIGUSR1, SIGRTMIN, SIGTRAP}) sigaddset(&held, s);
  sigprocmask(SIG_BLOCK, &held, nullptr);
  std::vector<Handler> before;
  for (int s : taken) before.push_back(Handler_Of(s));
  SysHeadlessEnd();
  SysInit();
  for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM, SIGVTALRM, SIGIO, SIGPWR, SIGRTMIN}) {
    if (!Ours(s)) Fail("an ending signal is handled");
  }
  if (Handler_Of(SIGUSR2) != SIG_IGN || Handler_Of(SIGRTMAX) != SIG_IGN) {
    Fail("one ignored from the start stays ignored");
  }
  if (Handler_Of(SIGPROF) != Ignore) Fail("someone else's handler stays");
  for (int s : {SIGPIPE, SIGXFSZ}) {
    if (Handler_Of(s) != SIG_IGN) Fail("a closed pipe and the size limit are ignored");
  }
  for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGXCPU, SIGSYS}) {
    if ((Action_Of(s).sa_flags & SA_SIGINFO) == 0 || !Ours(s))
      Fail("a fault or core signal is handled");
  }
  if (Handler_Of(SIGQUIT) != SIG_IGN) Fail("SIGQUIT ignored from the start stays ignored");
  sigset_t now;
  sigprocmask(SIG_BLOCK, nullptr, &now);
  for (int s : {SIGTERM, SIGUSR1, SIGRTMIN, SIGTRAP}) {
    if (sigismember(&now, s) == 1) Fail("an inherited mask holds no ending signal back");
  }
  SysHeadlessBegin({});
  for (size_t i = 0; i < std::size(taken); ++i) {
    if (Handler_Of(taken[i]) != before[i]) Fail("a headless run puts every handler back");
  }
  if (Handler_Of(SIGHUP) != Ignore) Fail("SIGHUP is ignored again");
  std::exit(kHandlersRight);
}

// ---------------------------------------------------------------------------
// The real window path, once: start-up with the folders beside the program,
// a window, drawing, flushes, pumps, key and mouse reads, and a fatal alert
// that ends the program.
// ---------------------------------------------------------------------------

// The picture set beside the program: <program>_pictures/<n>.png.
void Put_Picture_Beside_The_Program(int n, uint32_t argb) {
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  const std::filesystem::path folder = exe.string() + "_pictures";
  std::filesystem::create_directories(folder);
  const std::vector<uint32_t> px(32 * 32, argb);
  const std::string path = (folder / (std::to_string(n) + ".png")).string();
  if (!SysHeadlessWritePng(path.c_str(), 32, 32, px.data())) Fail("writing a picture");
}

[[noreturn]] void Run_One_Real_Session() {
  SysHeadlessEnd();
  Put_Picture_Beside_The_Program(9999, 0xFF00FF00);
  SysInit();
  if (SysFileLookup(SysAppFolder(18), SysAppFolder(19), "platform_signal_child") != 0) {
    Fail("the program's folder holds the program");
  }
  if (!SysPictureExists(9999)) Fail("the picture set beside the program");
  SysWindow(1, "Rubblerun", {0, 0, 672, 416}, 1);
  SysWindowLimits(672, 416, 672, 416);
  SysColor(7);
  SysBox(0, 0, 672, 416, 1);
  SysClip({32, 32, 640, 384});
  SysPicture({32, 32, 0, 32768}, 250);  // not in the set: nothing
  if (SysHeadlessPixel(32, 32) != 0x000000) Fail("a missing picture draws nothing");
  SysImage* image = SysNewImage(32, 32);
  if (!SysRenderPicture(image, 9999)) Fail("rendering a picture");
  SysCopyImage(image, {0, 0, 32, 32}, {16, 16, 48, 48});
  if (SysHeadlessPixel(31, 31) != 0x000000) Fail("the copy keeps to the clip");
  if (SysHeadlessPixel(32, 32) != 0x00FF00) Fail("the copy lands in the buffer");
  SysFlush();
  SysFlush();

  const uint64_t before = SysMicroseconds();
  SysHandleEvents();
  const uint64_t pump = SysMicroseconds() - before;
  if (pump < 33000 || pump > 200000) Fail("a pump lasts about 2 ticks");
  if (!SysInkey().empty()) Fail("no key was typed");
  if (SysQuitRequested != 0) Fail("nobody asked to quit");
  if (SysKeyDown(kKeyLeft)) Fail("no key is down");
  uint8_t keys[16];
  SysGetKeys(keys);
  for (uint8_t byte : keys) {
    if (byte != 0) Fail("the key map is empty");
  }
  SysMouse(1);
  SysButton();
  SysEventAvail();
  const uint32_t ticks = SysTicks();
  SysDelay(20);
  if (SysTicks() < ticks + 1) Fail("20 ms is at least a tick");
  SysWindowClose(1);
  SysWindow(2, "Level Editor", {0, 0, 1280, 704}, 0);
  SysCls();
  SysStopAlert("Out of data", "", true);
  Fail("a fatal alert returned");
}

// The level file's form: 22 lines of 124 characters and a carriage return,
// saved from a window (as the editor saves) when a key is typed in it.
[[noreturn]] void Save_Level_File(const char* folder, int fd) {
  SysInit();
  sys::gAppFolder = folder;
  SysWindow(1, "Save Child", {0, 0, 200, 100}, 1);
  SysFlush();
  Ready(fd);
  while (SysInkey().empty()) {
  }
  SysOpenOutput(1, "Level.dat");
  const std::string line = "Data " + std::string(119, '0');
  SysRoute(1);
  for (int y = 0; y < 22; ++y) SysPrintToFile(SysText(line.c_str()), true);
  SysRoute(0);
  SysClose(1);
  std::exit(kSaveWentOn);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc == 4 && mode == "marked") {
    SysInit();
    Mark_Half_File(argv[2]);
    Ready(std::atoi(argv[3]));
    Pump_Forever();
  }
  if (argc == 4 && mode == "finished") {
    SysInit();
    sys::TempFileBegin(argv[2]);
    Write_File(argv[2], "a whole file");
    sys::TempFileEnd();
    Ready(std::atoi(argv[3]));
    Pump_Forever();
  }
  if (argc == 3 && mode == "alert") {
    SysInit();
    SysWindow(1, "Signal Child", {0, 0, 200, 100}, 1);
    SysFlush();
    Ready(std::atoi(argv[2]));
    SysStopAlert("Signal Child Alert", "Waits for an answer.", false);
    return kReturned;  // "Continue": nobody should have answered
  }
  if (argc == 4 && mode == "exit") {
    SysInit();
    Mark_Half_File(argv[2]);
    std::exit(std::atoi(argv[3]));  // as the window system's fatal error does
  }
  if (argc == 4 && mode == "fault") {
    SysInit();
    Mark_Half_File(argv[2]);
    if (std::strcmp(argv[3], "abort") == 0) std::abort();
    if (std::strcmp(argv[3], "segv") == 0) {
      volatile int* volatile nowhere = reinterpret_cast<volatile int*>(uintptr_t{16});
      *nowhere = 1;
    }
    return kBadUse;
  }
  if (argc == 4 && mode == "fork_exit") {
    SysInit();
    Mark_Half_File(argv[2]);
    // A child of the program (as the alert's box is) that ends through exit().
    const pid_t child = fork();
    if (child == 0) std::exit(0);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return kBadUse;
    Ready(std::atoi(argv[3]));
    Pump_Forever();
  }
  if (argc == 4 && mode == "picture") {
    SysInit();
    sys::gPictureFolder = argv[2];
    const bool loaded = SysPictureExists(std::atoi(argv[3]));
    std::printf("went on\n");
    std::fflush(stdout);
    return loaded ? kPictureLoaded : kPictureWentOn;
  }
  if (argc == 4 && mode == "save") Save_Level_File(argv[2], std::atoi(argv[3]));
  if (argc == 2 && mode == "handlers") Check_Handlers();
  if (argc == 2 && mode == "session") Run_One_Real_Session();
  return kBadUse;
}
