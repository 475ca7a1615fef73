// x_session.cpp -- Xvfb, xdotool and xwd for the end-to-end tests.
#include "tests/shared/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless.h"

// Steady clock seconds since an unspecified epoch, so only the difference between two calls means
// anything; every deadline here is Now() plus a span.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Reads the command's standard output in 64 KiB chunks until end of file. Its standard error and
// exit status are dropped, and a failed popen gives "".
std::string Output_Of(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

bool On_Path(const char* tool) {
  // `command -v` prints something only when the shell finds the tool, so any output at all means
  // it is on the path.
  return !Output_Of(std::string("command -v ") + tool + " 2>/dev/null").empty();
}

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keep_fd,
            const std::string& cwd, long long file_size_limit) {
  // The parent gets the child's pid back (-1 when fork fails); the child goes on below and never
  // returns from here.
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Set in the child before exec, so the limit binds the program. Soft and hard are equal, so it
  // cannot raise them; 126 marks a setup failure, apart from exec's 127.
  if (file_size_limit >= 0) {
    const rlimit limit{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  if (keep_fd != 1) dup2(null, 1);
  // Descriptors 3 to 1023 are closed, except keep_fd, so the child holds no copy of the test's
  // pipe ends; standard error stays as inherited.
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != keep_fd) close(fd);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// With seconds 0 this is one non-blocking look, because Poll_Until runs the check once before it
// tests the time.
int Wait_Exit(pid_t pid, double seconds) {
  if (pid <= 0) return -1;
  int status = 0;
  if (!Poll_Until(seconds, [&] { return waitpid(pid, &status, WNOHANG) == pid; })) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// An end by a signal within patience also gives -1, like a kill; the blocking waitpid after
// SIGKILL reaps the child.
int Stop(pid_t pid, double patience) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  int status = 0;
  const bool ended = Poll_Until(patience, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (ended) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

bool XServer::Start(int width, int height) {
  // Two servers starting at once on a shared machine may reach for the same
  // free display; the one that loses gives up at once, so try again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Start_Once(width, height)) return true;
    usleep(200000);
  }
  return false;
}

// Xvfb writes its display number and a newline to the descriptor after -displayfd. The write end
// is closed here so that a dead Xvfb shows as end of file. Bytes '1', '2', '\n' give display
// ":12".
bool XServer::Start_Once(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  std::vector<std::string> argv{
      "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"};
  argv.insert(argv.end(), options.begin(), options.end());
  pid = Spawn(argv, {}, fds[1]);
  close(fds[1]);
  std::string number;
  const double end = Now() + 30;
  while (Now() < end) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) {
      // The exited server is reaped here and pid set to -1, so the Stop below does nothing to a
      // reused pid.
      if (waitpid(pid, nullptr, WNOHANG) == pid) pid = -1;
      if (pid < 0) break;
      continue;
    }
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    Stop(pid, 2);
    pid = -1;
    return false;
  }
  display = ":" + number;
  return true;
}

std::string XServer::On(const std::string& command) const {
  // Example: On("xwd") on display ":12" gives "DISPLAY=:12 timeout 20 xwd 2>/dev/null". A stuck
  // tool is cut off after 20 seconds.
  return "DISPLAY=" + display + " timeout 20 " + command + " 2>/dev/null";
}

// The file is rewritten on each call. The entry is returned even when the file cannot be opened.
std::string Leak_Suppressions(const std::string& path) {
  if (FILE* f = std::fopen(path.c_str(), "w")) {
    std::fputs("leak:libdbus-1.so\n", f);
    std::fclose(f);
  }
  return "LSAN_OPTIONS=suppressions=" + path + ":print_suppressions=0";
}

std::string XServer::Showing_Window(const std::string& title) const {
  // The id is the token after "Window id: ", up to the next space, as xwininfo prints it. The
  // window must also report IsViewable.
  const std::string info = Output_Of(On("xwininfo -name '" + title + "'"));
  const std::string key = "Window id: ";
  const size_t at = info.find(key);
  if (at == std::string::npos || info.find("IsViewable") == std::string::npos) return "";
  const size_t from = at + key.size();
  return info.substr(from, info.find(' ', from) - from);
}

void XServer::Press_Return_In(const std::string& window) const {
  // Focus is waited for first, so the keystroke goes to that window and not to whatever had focus.
  Output_Of(On("xdotool windowfocus --sync " + window));
  Output_Of(On("xdotool key Return"));
}

namespace {

// The xwd header's fields are big-endian 32-bit words; the caller keeps at + 3 inside d.
uint32_t Big32(const std::string& d, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(d[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(d[at + 3]));
}

// The channel of pixel v under the mask, brought to 0..255.
uint32_t Channel(uint32_t v, uint32_t mask) {
  if (mask == 0) return 0;
  // shift finds the mask's lowest set bit and top is the channel's largest value. For mask 0xF800,
  // shift is 11 and top is 31; 16 becomes (16*255+15)/31 = 132, and 31 becomes 255.
  int shift = 0;
  while ((mask >> shift & 1) == 0) ++shift;
  const uint32_t top = mask >> shift;
  return (((v & mask) >> shift) * 255 + top / 2) / top;
}

}  // namespace

bool Parse_Xwd(const std::string& d, Screen& out) {
  if (d.size() < 100) return false;
  const uint32_t header = Big32(d, 0);
  const uint32_t w = Big32(d, 16), h = Big32(d, 20);
  const uint32_t byte_order = Big32(d, 28), bpp = Big32(d, 44), line = Big32(d, 48);
  const uint32_t red = Big32(d, 56), green = Big32(d, 60), blue = Big32(d, 64);
  const uint32_t colours = Big32(d, 76);
  const size_t data = header + colours * 12ull;
  const uint32_t bytes = bpp / 8;
  if ((bpp != 16 && bpp != 32) || w == 0 || h == 0 || w > 4096 || h > 4096) return false;
  // Both checks run before any pixel is read, so every read below stays inside d.
  if (line < w * bytes || d.size() < data + static_cast<size_t>(line) * h) return false;
  out.w = static_cast<int>(w);
  out.h = static_cast<int>(h);
  out.px.assign(static_cast<size_t>(w) * h, 0);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const size_t at = data + static_cast<size_t>(y) * line + static_cast<size_t>(x) * bytes;
      uint32_t v = 0;
      for (uint32_t b = 0; b < bytes; ++b) {
        const uint32_t byte = static_cast<unsigned char>(d[at + b]);
        // Byte order 0 puts the first byte lowest: 32-bit bytes 33 22 11 00 give 0x00112233.
        v |= byte_order == 0 ? byte << (8 * b) : byte << (8 * (bytes - 1 - b));
      }
      out.px[static_cast<size_t>(y) * w + x] =
          Channel(v, red) << 16 | Channel(v, green) << 8 | Channel(v, blue);
    }
  }
  return true;
}

void Save_Screen(const Screen& s, const std::string& folder, const std::string& name) {
  std::filesystem::create_directories(folder);
  std::vector<uint32_t> argb(s.px.size());
  // Screens hold 0xRRGGBB, so full alpha is added for the PNG; the write's result is not checked.
  for (size_t i = 0; i < s.px.size(); ++i) argb[i] = 0xFF000000 | s.px[i];
  SysHeadlessWritePng((folder + "/" + name + ".png").c_str(), s.w, s.h, argb.data());
}

// Each channel may differ by up to 24: 0x102030 and 0x283030 differ by 24, 16 and 0, so they are
// near.
bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int ca = static_cast<int>(a >> shift & 0xFF), cb = static_cast<int>(b >> shift & 0xFF);
    if (std::abs(ca - cb) > 24) return false;
  }
  return true;
}

// The rectangle is half-open and is not clipped; At checks no bounds, so it must lie inside both
// screens. An empty rectangle gives 0.
double Likeness(const Screen& a, const Screen& b, SysRect r) {
  if (a.w != b.w || a.h != b.h) return 0;
  long same = 0, all = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      ++all;
      if (Near(a.At(x, y), b.At(x, y))) ++same;
    }
  }
  return all == 0 ? 0 : static_cast<double>(same) / static_cast<double>(all);
}

int Colours(const Screen& s, SysRect r, int limit) {
  std::vector<uint32_t> seen;
  // Only every third pixel in each direction is sampled. The count stops as soon as it reaches
  // limit.
  for (int y = r.top; y < r.bottom; y += 3) {
    for (int x = r.left; x < r.right; x += 3) {
      const uint32_t c = s.At(x, y);
      bool known = false;
      for (uint32_t k : seen) known = known || k == c;
      if (!known) seen.push_back(c);
      if (static_cast<int>(seen.size()) >= limit) return limit;
    }
  }
  return static_cast<int>(seen.size());
}

double Cell_Likeness(const Screen& s, const Screen& cell, int left, int top) {
  if (left < 0 || top < 0 || left + 32 > s.w || top + 32 > s.h) return 0;
  int same = 0;
  // Every second pixel of each row and column is compared: 16 × 16 = 256 samples, hence the
  // divisor.
  for (int y = 0; y < 32; y += 2) {
    for (int x = 0; x < 32; x += 2) {
      if (Near(s.At(left + x, top + y), cell.At(x, y))) ++same;
    }
  }
  return same / 256.0;
}

Screen Headless_Window() {
  Screen s;
  s.w = SysHeadlessWindowWidth();
  s.h = SysHeadlessWindowHeight();
  s.px.resize(static_cast<size_t>(s.w) * s.h);
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) s.px[static_cast<size_t>(y * s.w + x)] = SysHeadlessPixel(x, y);
  }
  return s;
}

// The entries are added to the inherited environment by putenv in the child.
bool XProgram::Start(const std::vector<std::string>& argv, const std::string& window_title,
                     const std::string& suppressions, const std::string& cwd) {
  title = window_title;
  // The X server and nothing else: a program that cannot reach it ends at
  // once instead of running unseen on a stand-in video driver.
  std::vector<std::string> env{"DISPLAY=" + xserver->display, "SDL_VIDEODRIVER=x11"};
  if (!suppressions.empty()) env.push_back(Leak_Suppressions(suppressions));
  // On a busy machine the server now and then turns a new client away; a
  // program that ended before its window showed is started again.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    started = Now();
    pid = Spawn(argv, env, -1, cwd, file_size_limit);
    int ended = -1;
    // Each poll searches for the window first, then looks once for an exit: ended stays -1 while
    // the program runs, and becomes -2 when a signal ended it.
    Poll_Until(60, [&] {
      window = Find_Window(title);
      if (!window.empty()) return true;
      ended = Wait_Exit(pid, 0);
      return ended != -1;
    });
    if (!window.empty()) return true;
    // The time ran out with the program still running; it is left running under pid.
    if (ended == -1) return false;
    // Wait_Exit already reaped this child.
    pid = -1;
    std::fprintf(stderr, "[ x_session ] the program ended (%d) before its window showed; again\n",
                 ended);
  }
  return false;
}

std::string XProgram::Find_Window(const std::string& window_title) const {
  // Anchored, so the whole title must match; when several windows match, the first id line is
  // kept.
  std::string id =
      Output_Of(xserver->On("xdotool search --onlyvisible --name '^" + window_title + "$'"));
  if (const size_t end = id.find_first_of("\r\n"); end != std::string::npos) id.erase(end);
  return id;
}

bool XProgram::Take(Screen& s) {
  // On failure the window is looked up again for the next call, but false is still returned, so
  // Wait_For_Screen polls once more.
  if (Parse_Xwd(Output_Of(xserver->On("xwd -silent -id " + window)), s)) return true;
  window = Find_Window(title);
  return false;
}

void XProgram::Type(const char* key) {
  Output_Of(xserver->On("xdotool windowfocus --sync " + window));
  Output_Of(xserver->On(std::string("xdotool key --delay 30 ") + key));
}

void XProgram::Hold(const char* key, bool down) {
  Output_Of(xserver->On("xdotool windowfocus --sync " + window));
  // Only the one transition is sent, so a held key stays down until Hold(key, false).
  Output_Of(xserver->On(std::string("xdotool ") + (down ? "keydown " : "keyup ") + key));
}

bool XProgram::Close_Window() {
  return Send_Delete_Window(xserver->display, window);
}

std::string Read_File(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened leaves the stream failed, which yields "".
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Names_In(const std::filesystem::path& folder) {
  std::set<std::string> names;
  // Only the folder's own entries, not nested ones; directory_iterator throws when the folder is
  // missing.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename());
  return names;
}
