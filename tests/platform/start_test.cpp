// start_test.cpp -- both games started where there is no display to open a
// window on, or on one they cannot draw: one line that says so, status 1, at
// once; never a crash, a library's own message, or a program that runs unseen
// on a video driver that shows nothing. And the round trip that tells a
// Wayland server from any other socket.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-server.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/internal.h"
#include "tests/shared/run_child.h"
#include "tests/shared/x_session.h"

namespace {

namespace fs = std::filesystem;

// A display number that no X server here serves.
std::string Display_Without_A_Server() {
  for (int n = 451; n < 999; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock"))
      return ":" + number;
  }
  return ":998";
}

// A stream socket connected to path, or -1.
int Connect_To(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// A socket at path that takes every connection and closes it at once.
class Closing_Socket {
 public:
  explicit Closing_Socket(const std::string& path) : path_(path) {
    fs::remove(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, 16) != 0)
      return;
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int client = accept(fd_, nullptr, nullptr);
        if (client >= 0) close(client);
      }
    });
  }
  ~Closing_Socket() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(fd_);
    fs::remove(path_);
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// An authority file with one cookie for any display: an X server started
// with it turns away every client that cannot show the cookie.
void Write_Cookie_File(const fs::path& path) {
  std::string entry = "\xff\xff";  // any address family
  for (const std::string& field :
       {std::string(), std::string(), std::string("MIT-MAGIC-COOKIE-1"), std::string(16, 'Z')}) {
    entry += static_cast<char>(field.size() >> 8);
    entry += static_cast<char>(field.size() & 255);
    entry += field;
  }
  std::ofstream(path, std::ios::binary) << entry;
}

std::string Socket_Of(const XServer& xserver) {
  return "/tmp/.X11-unix/X" + xserver.display.substr(1);
}

// A Wayland server that offers no seat, so no keyboard: the compositor's
// headless backend, its socket named `name` in the runtime folder.
class Seatless_Compositor {
 public:
  ~Seatless_Compositor() { Stop(pid_, 5); }
  // False when its socket never shows.
  bool Start(const fs::path& runtime, const std::string& name) {
    fs::remove(runtime / name);
    fs::remove(runtime / (name + ".lock"));
    pid_ = Spawn({"weston", "--backend=headless-backend.so", "--socket=" + name, "--idle-time=0",
                  "--no-config", "--log=" + (runtime / (name + ".log")).string()},
                 {"XDG_RUNTIME_DIR=" + runtime.string()});
    return Poll_Until(30, [&] { return fs::exists(runtime / name); });
  }

 private:
  pid_t pid_ = -1;
};

struct Case {
  const char* name;
  std::vector<std::string> set;  // besides what every case takes out of the environment
  std::string says;              // what the line says of the reason
  std::string socket = "";       // connected to afresh for each run, handed down as WAYLAND_SOCKET
  const char* first = "there is no display to open a window on";
};

TEST(StartTest, NoUsableDisplayMeansOneLineAndStatusOne) {
  if (!On_Path("Xvfb")) GTEST_SKIP() << "no Xvfb here: the starts are not tested";
  const std::string nowhere = Display_Without_A_Server();
  const fs::path runtime = fs::path(::testing::TempDir()) / "platform_start_runtime";
  fs::create_directories(runtime);  // a runtime folder with no Wayland server in it
  const std::string leaks = Leak_Suppressions(::testing::TempDir() + "platform_start_leaks.supp");

  XServer plain;
  ASSERT_TRUE(plain.Start(320, 200)) << "no X server could start";
  XServer refusing;
  Write_Cookie_File(runtime / "cookie");
  refusing.options = {"-auth", (runtime / "cookie").string()};
  ASSERT_TRUE(refusing.Start(320, 200)) << "no X server with a cookie could start";
  XServer eight;
  eight.depth = 8;
  ASSERT_TRUE(eight.Start(1024, 768)) << "no X server of depth 8 could start";
  const Closing_Socket closing(runtime.string() + "/closing");
  const std::string long_path = "/tmp/" + std::string(120, 'w');

  std::vector<Case> cases = {
      {"no DISPLAY", {}, "DISPLAY is not set"},
      {"no DISPLAY, a runtime folder",
       {"XDG_RUNTIME_DIR=" + runtime.string()},
       "DISPLAY is not set"},
      {"DISPLAY without a server", {"DISPLAY=" + nowhere}, "DISPLAY=" + nowhere},
      {"DISPLAY without a server, a runtime folder",
       {"DISPLAY=" + nowhere, "XDG_RUNTIME_DIR=" + runtime.string()},
       "DISPLAY=" + nowhere},
      {"the dummy driver asked for", {"SDL_VIDEODRIVER=dummy"}, "\"dummy\""},
      {"the offscreen driver asked for",
       {"SDL_VIDEODRIVER=offscreen", "DISPLAY=" + nowhere},
       "\"offscreen\""},
      {"the X driver asked for, no server", {"SDL_VIDEODRIVER=x11"}, "SDL_VIDEODRIVER=x11"},
      {"the X driver asked for, no server there",
       {"SDL_VIDEODRIVER=x11", "DISPLAY=" + nowhere},
       "SDL_VIDEODRIVER=x11: no X server answers at DISPLAY=" + nowhere},
      {"an X server that refuses the program",
       {"DISPLAY=" + refusing.display, "XAUTHORITY=/dev/null"},
       "the X server at DISPLAY=" + refusing.display + " refused the connection"},
      {"WAYLAND_DISPLAY names an X server's socket",
       {"WAYLAND_DISPLAY=" + Socket_Of(plain)},
       "WAYLAND_DISPLAY=" + Socket_Of(plain)},
      {"WAYLAND_DISPLAY names a socket that accepts and closes",
       {"WAYLAND_DISPLAY=closing", "XDG_RUNTIME_DIR=" + runtime.string()},
       "WAYLAND_DISPLAY=closing"},
      {"the Wayland driver asked for, WAYLAND_DISPLAY an X server's socket",
       {"SDL_VIDEODRIVER=wayland", "WAYLAND_DISPLAY=" + Socket_Of(plain)},
       "SDL_VIDEODRIVER=wayland: WAYLAND_DISPLAY="},
      {"WAYLAND_SOCKET connected to an X server",
       {"WAYLAND_SOCKET=3", "XDG_RUNTIME_DIR=" + runtime.string()},
       "WAYLAND_SOCKET=3",
       Socket_Of(plain)},
      {"WAYLAND_SOCKET connected to a socket that closes",
       {"WAYLAND_SOCKET=3", "XDG_RUNTIME_DIR=" + runtime.string()},
       "WAYLAND_SOCKET=3",
       runtime.string() + "/closing"},
      {"WAYLAND_SOCKET not a number", {"WAYLAND_SOCKET=3x"}, "WAYLAND_SOCKET=3x"},
      {"the Wayland driver asked for, no runtime folder",
       {"SDL_VIDEODRIVER=wayland"},
       "XDG_RUNTIME_DIR"},
      {"a Wayland socket path over 108 bytes",
       {"WAYLAND_DISPLAY=" + long_path},
       "longer than 107 bytes"},
      {"a Wayland socket path over 108 bytes, the driver asked for",
       {"SDL_VIDEODRIVER=wayland", "WAYLAND_DISPLAY=" + std::string(120, 'w'),
        "XDG_RUNTIME_DIR=" + runtime.string()},
       "longer than 107 bytes"},
      {"a DISPLAY with a newline", {"DISPLAY=:0\nsecond line"}, "DISPLAY=:0?second line"},
      {"a DISPLAY of 100 KB", {"DISPLAY=:" + std::string(100000, '7')}, "DISPLAY=:777"},
      {"an X screen of depth 8",
       {"DISPLAY=" + eight.display},
       "DISPLAY=" + eight.display,
       "",
       "the window cannot be drawn on this display"},
  };
  Seatless_Compositor seatless;
  if (On_Path("weston")) {
    ASSERT_TRUE(seatless.Start(runtime, "seatless")) << "the compositor never started";
    const std::string no_seat = "the Wayland server at WAYLAND_DISPLAY=seatless offers no keyboard";
    cases.push_back({"a Wayland server without a seat",
                     {"WAYLAND_DISPLAY=seatless", "XDG_RUNTIME_DIR=" + runtime.string()},
                     no_seat + " (no seat)"});
    // Passed over for the next driver, as a socket that does not answer is.
    cases.push_back(
        {"a Wayland server without a seat, then the X driver asked for, no server there",
         {"SDL_VIDEODRIVER=wayland,x11", "DISPLAY=" + nowhere, "WAYLAND_DISPLAY=seatless",
          "XDG_RUNTIME_DIR=" + runtime.string()},
         "SDL_VIDEODRIVER=wayland,x11: " + no_seat +
             " (no seat); no X server answers at DISPLAY=" + nowhere});
  }
  for (const char* program : {BRIGHTVEIN_PROGRAM, RUBBLERUN_PROGRAM}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(program) + ", " + c.name);
      ChildRun how;
      how.unset = {"DISPLAY",         "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                   "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER", "XAUTHORITY"};
      how.set = c.set;
      how.set.push_back(leaks);
      how.limit = 20;
      if (!c.socket.empty()) {
        how.fd3 = Connect_To(c.socket);
        ASSERT_GE(how.fd3, 0) << "cannot connect to " << c.socket;
      }
      const ChildEnd end = Run_Child({program}, how);
      if (how.fd3 >= 0) close(how.fd3);
      ASSERT_TRUE(end.in_time) << "still running after " << how.limit << " s: killed";
      EXPECT_EQ(end.signal, 0);
      EXPECT_EQ(end.status, 1);
      ASSERT_FALSE(end.err.empty());
      EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 1) << end.err;
      EXPECT_EQ(end.err.back(), '\n') << end.err;
      EXPECT_LT(end.err.size(), 800u) << end.err;
      EXPECT_TRUE(std::all_of(end.err.begin(), end.err.end() - 1,
                              [](char ch) { return ch >= ' ' && ch <= '~'; }))
          << "a character that is not plain text: " << end.err;
      for (const std::string& part : {std::string(c.first), std::string("DISPLAY"), c.says}) {
        EXPECT_NE(end.err.find(part), std::string::npos) << end.err;
      }
      EXPECT_EQ(end.out, "");
    }
  }
}

// The program's own name comes from outside too: a game started through a
// link whose name holds a newline and escape sequences still says why it
// cannot start in one line, its name shown with '?' for each of those.
TEST(StartTest, TheProgramsNameIsShownOnOneLineWithNoControlCharacter) {
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("platform_start_name_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string leaks = Leak_Suppressions((folder / "leaks.supp").string());
  for (const char* program : {BRIGHTVEIN_PROGRAM, RUBBLERUN_PROGRAM}) {
    SCOPED_TRACE(program);
    const fs::path link = folder / ("game\nsecond line\x1b[2J\x1b]0;title\x07");
    fs::remove(link);
    fs::create_symlink(program, link);
    ChildRun how;
    how.unset = {"DISPLAY",         "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                 "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER", "XAUTHORITY"};
    how.set = {leaks};
    how.limit = 20;
    const ChildEnd end = Run_Child({link.string()}, how);
    ASSERT_TRUE(end.in_time) << "still running after " << how.limit << " s: killed";
    EXPECT_EQ(end.status, 1);
    ASSERT_FALSE(end.err.empty());
    EXPECT_EQ(end.err.rfind(
                  "game?second line?[2J?]0;title?: there is no display to open a window on (", 0),
              0u)
        << end.err;
    EXPECT_EQ(std::count(end.err.begin(), end.err.end(), '\n'), 1) << end.err;
    EXPECT_EQ(end.err.back(), '\n') << end.err;
  }
  fs::remove_all(folder);
}

// ---------------------------------------------------------------------------
// A Wayland session: a compositor of its own, shown in an X server of its own
// ---------------------------------------------------------------------------

class Wayland_Session {
 public:
  ~Wayland_Session() { Stop(pid_, 5); }
  // False when the compositor's socket never shows.
  bool Start(const fs::path& folder) {
    if (!xserver.Start(1024, 768)) return false;
    runtime = folder / "runtime";
    fs::remove_all(folder);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    // A flat background and no panel: the game's picture is all that has
    // many colours.
    std::ofstream(folder / "weston.ini") << "[shell]\nbackground-color=0xff203040\n"
                                            "panel-position=none\nlocking=false\n";
    pid_ = Spawn({"weston", "--backend=x11-backend.so", "--socket=wayland-test", "--idle-time=0",
                  "--width=900", "--height=600", "--config=" + (folder / "weston.ini").string(),
                  "--log=" + (folder / "weston.log").string()},
                 {"DISPLAY=" + xserver.display, "XDG_RUNTIME_DIR=" + runtime.string()});
    return Poll_Until(30, [&] { return fs::exists(runtime / "wayland-test"); });
  }
  // The compositor's output as the X server shows it.
  bool Take(Screen& s) const { return Parse_Xwd(Output_Of(xserver.On("xwd -silent -root")), s); }

  XServer xserver;
  fs::path runtime;

 private:
  pid_t pid_ = -1;
};

// Both games find the Wayland server, named by WAYLAND_DISPLAY or handed
// down already connected in WAYLAND_SOCKET, and draw their title there (a
// Wayland window has no surface of its own to draw on), with no library's
// message on the way.
TEST(StartTest, BothGamesShowTheirTitleOnAWaylandSession) {
  for (const char* tool : {"Xvfb", "xwd", "weston"}) {
    if (!On_Path(tool)) GTEST_SKIP() << "no " << tool << " here: the Wayland start is not tested";
  }
  const fs::path folder = fs::path(::testing::TempDir()) / "platform_wayland_session";
  Wayland_Session session;
  ASSERT_TRUE(session.Start(folder)) << "the compositor never started: see " << folder;
  const std::string leaks = Leak_Suppressions(::testing::TempDir() + "platform_start_leaks.supp");
  const SysRect whole{0, 0, 1024, 768};
  Screen empty;
  ASSERT_TRUE(Poll_Until(30, [&] { return session.Take(empty); }));
  ASSERT_LT(Colours(empty, whole, 64), 64) << "the session shows many colours before any game";

  for (const char* program : {BRIGHTVEIN_PROGRAM, RUBBLERUN_PROGRAM}) {
    for (const bool handed_down : {false, true}) {
      SCOPED_TRACE(std::string(program) + (handed_down ? ", WAYLAND_SOCKET" : ", WAYLAND_DISPLAY"));
      const std::string said = (folder / "said").string();
      std::vector<std::string> env{"XDG_RUNTIME_DIR=" + session.runtime.string(), leaks};
      int connection = -1;
      if (handed_down) {
        connection = Connect_To((session.runtime / "wayland-test").string());
        ASSERT_GE(connection, 0);
        fcntl(connection, F_SETFD, 0);  // it is for the program
        env.push_back("WAYLAND_SOCKET=" + std::to_string(connection));
      } else {
        env.push_back("WAYLAND_DISPLAY=wayland-test");
      }
      // Only the Wayland server: nothing of the test's own display passes on.
      const pid_t pid = Spawn({"/usr/bin/env", "-u", "DISPLAY", "-u", "SDL_VIDEODRIVER", "-u",
                               handed_down ? "WAYLAND_DISPLAY" : "WAYLAND_SOCKET", "/bin/sh", "-c",
                               "exec \"$0\" 2>\"$1\"", program, said},
                              env, connection);
      if (connection >= 0) close(connection);
      Screen shown;
      int ended = -1;
      const bool drawn = Poll_Until(60,
                                    [&] {
                                      ended = Wait_Exit(pid, 0);
                                      return ended != -1 || (session.Take(shown) &&
                                                             Colours(shown, whole, 64) == 64);
                                    }) &&
                         ended == -1;
      ASSERT_EQ(ended, -1) << "ended with status " << ended << ": " << Read_File(said);
      if (!drawn) Save_Screen(shown, folder.string(), handed_down ? "socket" : "display");
      EXPECT_TRUE(drawn) << "the title never showed";
      EXPECT_EQ(Stop(pid, 20), 0) << "SIGTERM ends the program with status 0";
      EXPECT_EQ(Read_File(said), "") << "nothing on standard error";
      ASSERT_TRUE(Poll_Until(30, [&] {
        return session.Take(shown) && Colours(shown, whole, 64) < 64;
      })) << "the window stayed after the program ended";
    }
  }
}

// ---------------------------------------------------------------------------
// The round trip on a Wayland server's own library
// ---------------------------------------------------------------------------

// A Wayland server with the globals given and nothing else, serving one
// connection on a thread.
class Small_Wayland_Server {
 public:
  explicit Small_Wayland_Server(int fd, const std::vector<const wl_interface*>& globals = {})
      : display_(wl_display_create()) {
    for (const wl_interface* global : globals)
      wl_global_create(display_, global, 1, nullptr, [](wl_client*, void*, uint32_t, uint32_t) {});
    wl_client_create(display_, fd);
    thread_ = std::thread([this] {
      wl_event_loop* loop = wl_display_get_event_loop(display_);
      while (!stop_) {
        wl_event_loop_dispatch(loop, 20);
        wl_display_flush_clients(display_);
      }
    });
  }
  ~Small_Wayland_Server() {
    stop_ = true;
    thread_.join();
    wl_display_destroy_clients(display_);
    wl_display_destroy(display_);
  }

 private:
  wl_display* display_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The library then takes the same connection on as a new one: a session
// handed its connection in WAYLAND_SOCKET goes on working.
TEST(StartTest, AWaylandServerAnswersTheRoundTripAndTheConnectionStaysAsNew) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
  Small_Wayland_Server server(fds[0]);
  EXPECT_TRUE(sys::AnswersAsWayland(fds[1], 5000));

  wl_display* client = wl_display_connect_to_fd(fds[1]);
  ASSERT_NE(client, nullptr);
  wl_registry* registry = wl_display_get_registry(client);
  EXPECT_GE(wl_display_roundtrip(client), 0);
  EXPECT_GE(wl_display_roundtrip(client), 0);
  EXPECT_EQ(wl_display_get_error(client), 0) << "the server found the connection in a bad state";
  wl_registry_destroy(registry);
  wl_display_disconnect(client);  // closes fds[1]
}

TEST(StartTest, OtherSocketsAreNoWaylandServer) {
  int quiet[2], closed[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, quiet), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, closed), 0);
  close(closed[0]);
  EXPECT_FALSE(sys::AnswersAsWayland(closed[1], 1000)) << "the other end closed";
  const double before = Now();
  EXPECT_FALSE(sys::AnswersAsWayland(quiet[1], 300)) << "the other end says nothing";
  EXPECT_LT(Now() - before, 5.0) << "the time limit holds";
  // Something that is not a socket at all.
  EXPECT_FALSE(sys::AnswersAsWayland(STDIN_FILENO, 300));
  // A reply of the right size that is no answer to the round trip.
  const uint32_t wrong[6] = {3, 12u << 16, 0, 1, 12u << 16 | 1, 2};
  ASSERT_EQ(write(quiet[0], wrong, sizeof wrong), static_cast<ssize_t>(sizeof wrong));
  EXPECT_FALSE(sys::AnswersAsWayland(quiet[1], 1000));
  for (int fd : {quiet[0], quiet[1], closed[1]}) close(fd);
}

// ---------------------------------------------------------------------------
// The seats a Wayland server offers, asked of its registry
// ---------------------------------------------------------------------------

// An interface of no protocol whose name begins as a seat's does.
const wl_interface kSeatLike = {"wl_seat_extra", 1, 0, nullptr, 0, nullptr};

TEST(StartTest, TheRegistryOfAWaylandServerTellsItsSeats) {
  std::vector<const wl_interface*> crowd{&wl_compositor_interface, &kSeatLike};
  // More than the server's buffer holds: it writes them in several goes.
  crowd.insert(crowd.end(), 400, &wl_output_interface);
  crowd.insert(crowd.end(), 2, &wl_seat_interface);
  const struct {
    const char* name;
    std::vector<const wl_interface*> globals;
    int seats;
  } cases[] = {
      {"no global at all", {}, 0},
      {"no seat", {&wl_compositor_interface, &wl_shm_interface, &kSeatLike}, 0},
      {"a seat", {&wl_compositor_interface, &wl_seat_interface, &wl_shm_interface}, 1},
      {"two seats after four hundred outputs", crowd, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    Small_Wayland_Server server(fds[0], c.globals);
    EXPECT_EQ(sys::WaylandSeats(fds[1], 5000), c.seats);
    close(fds[1]);
  }
}

// What a server writes, as the bytes of events: words in the machine's
// order, a string as its length with the closing zero, then its bytes padded
// to a word.
std::string Word(uint32_t w) {
  return std::string(reinterpret_cast<const char*>(&w), sizeof w);
}
std::string Text(const std::string& s) {
  std::string t = Word(static_cast<uint32_t>(s.size() + 1)) + s;
  return t + std::string(4 - s.size() % 4, '\0');
}
std::string Event(uint32_t object, uint32_t opcode, const std::string& args, size_t size = 0) {
  if (size == 0) size = 8 + args.size();
  return Word(object) + Word(static_cast<uint32_t>(size << 16 | opcode)) + args;
}
std::string Global(uint32_t name, const std::string& interface) {
  return Event(2, 0, Word(name) + Text(interface) + Word(1));
}

// A peer that says something other than a Wayland server's answer, or says
// it oddly: every way must end in time with the right count or -1.
TEST(StartTest, APeerThatIsNoWaylandServerTellsNoSeats) {
  const std::string done = Event(3, 0, Word(99));
  const std::string seat = Global(1, "wl_seat");
  const std::string output = Global(2, "wl_output");
  struct Peer {
    const char* name;
    std::string says;
    int seats;
    size_t chunk = 0;    // written this many bytes at a time, 5 ms apart; 0: at once
    bool closes = true;  // then closes its end; else keeps it open, silent
    bool again = false;  // says it again and again, as long as it is read
    int limit_ms = 2000;
    double within = 6;  // seconds
  };
  const Peer peers[] = {
      {"a seat, a byte at a time", output + seat + done, 1, 1, true, false, 10000, 12},
      {"a seat, then a global gone", seat + Event(2, 1, Word(1)) + done, 1},
      {"done and nothing else", done, 0},
      {"a name that only begins as a seat's", Global(1, "wl_seat2") + done, 0},
      {"closes at once", "", -1},
      {"closes half way through a global", output + seat.substr(0, 14), -1},
      {"closes before done", output + seat, -1},
      {"says nothing", "", -1, 0, false, false, 300, 4},
      {"a global, then nothing", seat, -1, 0, false, false, 300, 4},
      {"text", "HTTP/1.1 400 Bad Request\r\n\r\n", -1},
      {"an error", Event(1, 0, Word(1) + Word(0) + Text("invalid object")) + done, -1},
      {"an event of an object never made", Event(4, 0, Word(0)) + done, -1},
      {"done of the wrong size", Event(3, 0, Word(1) + Word(2)), -1},
      {"an event shorter than its head", Word(3) + Word(4 << 16) + done, -1},
      {"a size that is no whole number of words", Event(3, 0, Word(1), 11) + done, -1},
      {"an event that cannot fit in 64 KB", output + Event(2, 0, "", 65532), -1, 0, false, false,
       30000, 10},
      {"a name longer than the event",
       Event(2, 0, Word(1) + Word(40) + "wl_seat" + '\0' + Word(1)) + done, -1},
      {"a name without its closing zero",
       Event(2, 0, Word(1) + Word(8) + "wl_seatx" + Word(1)) + seat + done, -1},
      {"a name of no length", Event(2, 0, Word(1) + Word(0) + Word(1)) + done, -1},
      {"globals without end", output, -1, 0, true, true, 30000, 10},
      {"a global every 5 ms", output, -1, output.size(), true, true, 500, 4},
  };
  for (const Peer& p : peers) {
    SCOPED_TRACE(p.name);
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    std::thread peer([&] {
      do {
        const size_t chunk = p.chunk == 0 ? p.says.size() : p.chunk;
        for (size_t at = 0; at < p.says.size(); at += chunk) {
          if (p.chunk > 0) usleep(5000);
          const size_t n = std::min(chunk, p.says.size() - at);
          if (send(fds[0], p.says.data() + at, n, MSG_NOSIGNAL) != static_cast<ssize_t>(n)) return;
        }
      } while (p.again);
      if (p.closes) shutdown(fds[0], SHUT_RDWR);
    });
    const double before = Now();
    EXPECT_EQ(sys::WaylandSeats(fds[1], p.limit_ms), p.seats);
    EXPECT_LT(Now() - before, p.within) << "the limits hold";
    close(fds[1]);  // a peer that goes on writing stops
    peer.join();
    close(fds[0]);
  }
}

}  // namespace
