// start.cpp -- the real start: the program's folder, and a video driver that
// shows a window, each tried alone, with what the libraries say held back.
// Where none can start, one line says why and the program ends with status 1.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/internal.h"

using namespace sys;

namespace {

// How long a socket may take to answer as a Wayland server: one round trip,
// which a live compositor answers in a few milliseconds.
constexpr int kWaylandAnswerMs = 2000;

// A program started with standard input, output or error closed would hand
// those numbers to the next files it opens (a level file, the X connection),
// and its messages would land in them.
void OpenStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

// Finds the program's folder and its picture folder beside it.
void FindProgramFolder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n > 0) {
    path[n] = '\0';
    const std::string exe(path);
    const size_t slash = exe.rfind('/');
    gAppFolder = exe.substr(0, slash);
    gPictureFolder = exe + "_pictures";
    return;
  }
  char* base = SDL_GetBasePath();
  if (base != nullptr) {
    gAppFolder = base;
    SDL_free(base);
    if (!gAppFolder.empty() && gAppFolder.back() == '/') gAppFolder.pop_back();
  }
}

bool Set(const char* value) {
  return value != nullptr && value[0] != '\0';
}

bool Named(const std::string& driver, const char* name) {
  return SDL_strcasecmp(driver.c_str(), name) == 0;
}

// Video drivers that put a window on no screen at all: a program started on
// one of them would run unseen until it is killed.
bool ShowsNoWindow(const std::string& driver) {
  return Named(driver, "offscreen") || Named(driver, "dummy") || Named(driver, "evdev");
}

bool KnownDriver(const std::string& driver) {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    if (Named(driver, SDL_GetVideoDriver(i))) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Wayland: the library is offered a driver only where a Wayland server
// answers and offers a seat, since it crashes on any other socket and on a
// server without a seat, and prints where it finds none.
// ---------------------------------------------------------------------------

struct WaylandFinding {
  bool usable = false;  // a Wayland server answers there, with a seat as far as is known
  bool named = false;   // the environment points at some connection
  std::string why;      // when it is not usable
};

// Sends a whole request of ours, as the socket takes it at once or not at all.
bool SendRequest(int fd, const uint32_t* words, size_t size) {
  ssize_t sent;
  do {
    sent = send(fd, words, size, MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(size);
}

// Reads what the socket has, up to room bytes, once something comes before
// endUs: how many bytes, or 0 when the connection ended, the time is up or
// the socket fails.
size_t ReceiveBefore(int fd, char* into, size_t room, uint64_t endUs) {
  for (;;) {
    const uint64_t now = NowUs();
    if (now >= endUs) return 0;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>((endUs - now + 999) / 1000));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return 0;
    const ssize_t n = recv(fd, into, room, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
}

// The socket the Wayland library would connect to, found as it finds it.
WaylandFinding FindWaylandSocket(const char* display, const char* runtime) {
  WaylandFinding found;
  found.named = display != nullptr;
  const std::string name = display != nullptr ? display : "wayland-0";
  const std::string shown =
      display != nullptr ? "WAYLAND_DISPLAY=" + Shown(display) : std::string("wayland-0");
  const bool absolute = !name.empty() && name[0] == '/';
  if (!absolute && (runtime == nullptr || runtime[0] != '/')) {
    found.why = display != nullptr ? "XDG_RUNTIME_DIR is not set, and " + shown + " is no full path"
                                   : std::string("XDG_RUNTIME_DIR and WAYLAND_DISPLAY are not set");
    return found;
  }
  const std::string path = absolute ? name : std::string(runtime) + "/" + name;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) {
    found.why = "the socket path of " + shown + " is longer than " +
                std::to_string(sizeof address.sun_path - 1) + " bytes";
    return found;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    found.why = "no Wayland server answers at " + shown;
    return found;
  }
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    // Nothing there is the usual case of a plain X session: worth a word only
    // when the user named the socket.
    found.named = found.named || errno != ENOENT;
    found.why = "no Wayland server answers at " + shown;
  } else {
    found.named = true;
    // A game cannot be played without a keyboard, and the library crashes
    // on a server without a seat rather than say so.
    const int seats = WaylandSeats(fd, kWaylandAnswerMs);
    found.usable = seats > 0;
    if (seats < 0) found.why = shown + " is no Wayland server's socket";
    if (seats == 0) found.why = "the Wayland server at " + shown + " offers no keyboard (no seat)";
  }
  close(fd);
  return found;
}

WaylandFinding FindWayland() {
  const char* socketNumber = SDL_getenv("WAYLAND_SOCKET");
  if (socketNumber == nullptr)
    return FindWaylandSocket(SDL_getenv("WAYLAND_DISPLAY"), SDL_getenv("XDG_RUNTIME_DIR"));
  // A connection handed down already open: the library takes it as it is,
  // before anything else. Only a round trip leaves it as new: a registry
  // asked for on it would stay there, under an object number the library
  // means to give its own, so a server without a seat is not found out here.
  WaylandFinding found;
  found.named = true;
  found.why = "WAYLAND_SOCKET=" + Shown(socketNumber) + " is no connection to a Wayland server";
  char* end = nullptr;
  errno = 0;
  const long fd = std::strtol(socketNumber, &end, 10);
  if (errno != 0 || end == socketNumber || *end != '\0' || fd < 0 || fd > 1 << 20) return found;
  found.usable = AnswersAsWayland(static_cast<int>(fd), kWaylandAnswerMs);
  return found;
}

// ---------------------------------------------------------------------------
// The drivers, tried one at a time
// ---------------------------------------------------------------------------

// The first line of what a library said, as it may be shown.
std::string FirstLine(const std::string& said) {
  const size_t from = said.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return "";
  const size_t to = said.find_first_of(std::string("\r\n\0", 3), from);
  return Shown(said.substr(from, to == std::string::npos ? std::string::npos : to - from).c_str(),
               120);
}

std::string XReason(const std::string& said) {
  const char* display = SDL_getenv("DISPLAY");
  if (!Set(display)) return "DISPLAY is not set";
  const std::string at = "DISPLAY=" + Shown(display);
  // The X library writes the server's reason for turning a client away
  // straight to standard error, and nothing else there while it connects.
  const std::string refusal = FirstLine(said);
  if (!refusal.empty())
    return "the X server at " + at + " refused the connection (" + refusal + ")";
  return "no X server answers at " + at;
}

std::string Join(const std::vector<std::string>& reasons) {
  std::string all;
  for (const std::string& reason : reasons) {
    if (reason.empty() || all.find(reason) != std::string::npos) continue;
    if (!all.empty()) all += "; ";
    all += reason;
  }
  return all;
}

// The one line of a start with no display, and status 1. asked: the drivers
// the user named, if any.
[[noreturn]] void NoDisplay(const char* asked, const std::vector<std::string>& reasons) {
  std::string why = Set(asked) ? "SDL_VIDEODRIVER=" + Shown(asked) + ": " : std::string();
  std::string all = Join(reasons);
  if (all.empty()) all = Set(asked) ? "it names no video driver" : XReason("");
  constexpr size_t kLongest = 400;
  if (all.size() > kLongest) all = all.substr(0, kLongest) + "...";
  StartFailed("there is no display to open a window on (" + why + all + ")");
}

// Starts the video layer on the first driver, in SDL's order or the user's,
// that shows a window; each is tried alone so that its failure can be told.
void StartVideo() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::vector<std::string> drivers;
  if (Set(asked)) {
    const std::string list(asked);
    for (size_t from = 0; from <= list.size();) {
      size_t comma = list.find(',', from);
      if (comma == std::string::npos) comma = list.size();
      if (comma > from) drivers.push_back(list.substr(from, comma - from));
      from = comma + 1;
    }
  } else {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      if (!ShowsNoWindow(SDL_GetVideoDriver(i))) drivers.emplace_back(SDL_GetVideoDriver(i));
    }
  }
  std::vector<std::string> reasons;
  for (const std::string& driver : drivers) {
    if (reasons.size() > 8) break;  // a list that long says enough by then
    const std::string quoted = "the video driver \"" + Shown(driver.c_str()) + "\"";
    if (ShowsNoWindow(driver)) {
      const char* display = SDL_getenv("DISPLAY");
      reasons.push_back(quoted + " shows no window" +
                        (Set(display) ? "; unset SDL_VIDEODRIVER to use DISPLAY=" + Shown(display)
                                      : std::string(", and DISPLAY is not set")));
      continue;
    }
    if (!KnownDriver(driver)) {
      reasons.push_back("there is no " + quoted.substr(4));
      continue;
    }
    const bool wayland = Named(driver, "wayland");
    if (wayland) {
      const WaylandFinding found = FindWayland();
      if (!found.usable) {
        if (found.named || Set(asked)) reasons.push_back(found.why);
        continue;
      }
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    HeldErrors held;
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string said = held.Release();
    if (started) return;
    if (Named(driver, "x11")) {
      reasons.push_back(XReason(said));
    } else if (wayland || Set(asked)) {
      reasons.push_back(quoted + " did not start (" + FirstLine(SDL_GetError()) + ")");
    }
  }
  NoDisplay(asked, reasons);
}

}  // namespace

// ---------------------------------------------------------------------------
// What the window code shares
// ---------------------------------------------------------------------------

HeldErrors::HeldErrors() {
  std::fflush(stderr);
  file_ = memfd_create("held-errors", MFD_CLOEXEC);
  if (file_ < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (saved_ < 0 || dup2(file_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    close(file_);
    file_ = saved_ = -1;
  }
}

HeldErrors::~HeldErrors() {
  Release();
}

std::string HeldErrors::Release() {
  if (file_ < 0) return "";
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  std::string said(4096, '\0');
  const ssize_t n = pread(file_, said.data(), said.size(), 0);
  said.resize(n > 0 ? static_cast<size_t>(n) : 0);
  close(file_);
  file_ = saved_ = -1;
  return said;
}

void sys::StartFailed(const std::string& why) {
  std::fprintf(stderr, "%s: %s.\n", Shown(program_invocation_short_name).c_str(), why.c_str());
  SDL_Quit();
  SysExit(1);
}

std::string sys::DisplayInUse() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return "no video driver";
  const char* display = SDL_getenv(Named(driver, "wayland") ? "WAYLAND_DISPLAY" : "DISPLAY");
  std::string in = std::string("video driver ") + driver;
  if ((Named(driver, "x11") || Named(driver, "wayland")) && Set(display))
    in += std::string(", ") + (Named(driver, "x11") ? "DISPLAY=" : "WAYLAND_DISPLAY=") +
          Shown(display);
  return in;
}

// One wl_display.sync, a request for a callback as object 2: a Wayland server
// answers with the callback's done event and then its delete_id, and after
// both it holds no object of ours, so the connection is as new. Whatever
// else the socket says, or nothing in time, is no Wayland server. Reads no
// byte past the answer, so the library can take the connection on.
bool sys::AnswersAsWayland(int fd, int limitMs) {
  const uint32_t sync[3] = {1, 12u << 16 | 0, 2};
  if (!SendRequest(fd, sync, sizeof sync)) return false;
  uint32_t answer[6] = {};
  size_t have = 0;
  const uint64_t end = NowUs() + static_cast<uint64_t>(limitMs) * 1000;
  while (have < sizeof answer) {
    const size_t n =
        ReceiveBefore(fd, reinterpret_cast<char*>(answer) + have, sizeof answer - have, end);
    if (n == 0) return false;
    have += n;
  }
  return answer[0] == 2 && answer[1] == (12u << 16 | 0) && answer[3] == 1 &&
         answer[4] == (12u << 16 | 1) && answer[5] == 2;
}

// wl_display.get_registry as object 2, then a wl_display.sync as object 3:
// the server sends every global it has (wl_registry.global: a number, the
// interface's name, a version) and then the callback's done event. The
// connection is ours alone and closed after, so whatever is left on it does
// no harm. Anything but those events, or an answer of over 64 KB, is no
// Wayland server.
int sys::WaylandSeats(int fd, int limitMs) {
  const uint32_t ask[6] = {1, 12u << 16 | 1, 2, 1, 12u << 16 | 0, 3};
  if (!SendRequest(fd, ask, sizeof ask)) return -1;
  constexpr size_t kMost = 64 * 1024;
  std::vector<char> said(kMost);
  size_t have = 0;
  size_t from = 0;  // where the next event begins
  int seats = 0;
  const uint64_t end = NowUs() + static_cast<uint64_t>(limitMs) * 1000;
  for (;;) {
    while (have - from >= 8) {
      uint32_t head[2];
      std::memcpy(head, &said[from], sizeof head);
      const size_t size = head[1] >> 16;
      const uint32_t opcode = head[1] & 0xffff;
      if (size < 8 || size % 4 != 0 || size > kMost - from) return -1;
      if (have - from < size) break;
      const char* args = &said[from + 8];
      if (head[0] == 3 && opcode == 0 && size == 12) return seats;  // done
      if (head[0] == 2 && opcode == 0) {
        uint32_t length = 0;  // of the name, its closing zero included
        if (size >= 20) std::memcpy(&length, args + 4, sizeof length);
        if (length == 0 || length > size - 20 || size != 20 + (length + 3) / 4 * 4) return -1;
        if (args[8 + length - 1] != '\0') return -1;
        if (std::strcmp(args + 8, "wl_seat") == 0) ++seats;
      } else if (head[0] != 2 || opcode != 1 || size != 12) {
        return -1;  // not a global gone either: wl_display.error, or no Wayland at all
      }
      from += size;
    }
    if (have == kMost) return -1;
    const size_t n = ReceiveBefore(fd, &said[have], kMost - have, end);
    if (n == 0) return -1;
    have += n;
  }
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void SysInit() {
  if (gHeadless) {
    SeedRandom(HeadlessSeed());
    return;
  }
  // First of all: from here on a signal ends the program at once, and the
  // video layer must not turn it into a quit request.
  InstallSignalHandlers();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  OpenStandardStreams();
  FindProgramFolder();
  // The window's surface is drawn through where the screen allows it;
  // without this hint SDL may first build an accelerated path behind it,
  // which costs a noticeable part of a second and tens of megabytes at
  // start-up.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  StartVideo();
  StartEvents();
  SeedRandom(SysTicks());
}
