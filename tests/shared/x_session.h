// x_session.h -- what the end-to-end tests of both games share: an X server
// of their own (Xvfb), a program started in it, keys typed and held with
// xdotool, windows read back with xwd as screens of 0xRRGGBB pixels, and
// the comparisons that check a screen against the headless drawing.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

// Seconds on a steady clock.
double Now();

// Calls check until it holds or the time is up; the machine may be slow and
// shared, so every wait is a poll with a generous limit, never a fixed sleep.
template <typename Check>
bool Poll_Until(double seconds, Check check) {
  const double end = Now() + seconds;
  for (;;) {
    if (check()) return true;
    if (Now() > end) return false;
    usleep(20000);
  }
}

// Runs a shell command; its standard output.
std::string Output_Of(const std::string& command);
bool On_Path(const char* tool);

// Starts argv with the environment variables ("NAME=value") set, in folder
// cwd when it is not empty, standard input and output on /dev/null (but
// keep_fd), and no file it writes larger than file_size_limit bytes when that
// is not negative. The child's pid or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            int keep_fd = -1, const std::string& cwd = "", long long file_size_limit = -1);
// Ends a child started here: a polite signal first, then a hard one. Its
// exit status, or -1 when it had to be killed.
int Stop(pid_t pid, double patience);
// Waits up to seconds for the child to end by itself: its exit status, -1
// when it did not end in time, -2 when a signal ended it.
int Wait_Exit(pid_t pid, double seconds);

// A file's bytes ("" when it cannot be read), and the names in a folder: the
// program's files before and after it runs.
std::string Read_File(const std::filesystem::path& path);
std::set<std::string> Names_In(const std::filesystem::path& folder);

// Sends the window the window manager's request to delete it, as a close
// button does (x_delete_window.cpp). False when it could not be sent.
bool Send_Delete_Window(const std::string& display, const std::string& window_id);

// The environment entry ("LSAN_OPTIONS=...") that has the leak checker pass
// over the window system's message-bus library (it keeps a buffer to the
// end; not ours), its suppressions written to path.
std::string Leak_Suppressions(const std::string& path);

struct XServer {
  pid_t pid = -1;
  std::string display;               // ":N"
  int depth = 24;                    // bits per pixel of its screen
  std::vector<std::string> options;  // more of Xvfb's own ("-auth", a file)

  // Lets Xvfb pick a free display and waits until it says which.
  bool Start(int width = 1600, int height = 900);
  bool Start_Once(int width, int height);
  ~XServer() { Stop(pid, 5); }

  // A command with this server as its display.
  std::string On(const std::string& command) const;
  // The id of the window of exactly that title while it shows, or "". An
  // alert's box names itself in UTF-8 only, which xdotool cannot search.
  std::string Showing_Window(const std::string& title) const;
  // Return typed into that window: an alert's default button.
  void Press_Return_In(const std::string& window) const;
};

struct Screen {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

// An xwd dump of a true-colour window of 16 or 32 bits per pixel, each
// channel brought to 8 bits whatever its own width (5, 6, 8 or 10).
bool Parse_Xwd(const std::string& d, Screen& out);
// Writes the screen as folder/name.png (for a look after a failure).
void Save_Screen(const Screen& s, const std::string& folder, const std::string& name);
// Two colours alike within a small tolerance per channel.
bool Near(uint32_t a, uint32_t b);
// The share of pixels of the rectangle that look alike on both screens.
double Likeness(const Screen& a, const Screen& b, SysRect r);
// How many different colours the rectangle holds, up to limit: a drawn
// picture has many, an empty window one.
int Colours(const Screen& s, SysRect r, int limit);
// The share of a 32 x 32 cell's pixels that the screen shows at (left, top).
double Cell_Likeness(const Screen& s, const Screen& cell, int left, int top);
// The headless platform's window buffer as a screen.
Screen Headless_Window();

// The program under test in its X server: start it, find its window by its
// exact title, read it, type to it.
struct XProgram {
  XServer* xserver = nullptr;
  pid_t pid = -1;
  double started = 0;
  std::string title;               // the window's exact title
  std::string window;              // its id, or ""
  long long file_size_limit = -1;  // the largest file the program may write; -1 none
  Screen last;                     // the last screen taken

  // Starts argv (in cwd when not empty) on the X server's video driver alone,
  // again (at most three times) when it ends before its window shows; false
  // when no visible window of that title shows within the limit. A leak suppression for the window
  // system's message-bus library (it keeps a buffer to the end; not ours) is written to
  // suppressions when that is not empty.
  bool Start(const std::vector<std::string>& argv, const std::string& window_title,
             const std::string& suppressions = "", const std::string& cwd = "");
  // The id of the visible window of the title, or "".
  std::string Find_Window(const std::string& window_title) const;
  // Reads the window into s; looks the window up again when it cannot be
  // read (the video layer may replace a window while it starts).
  bool Take(Screen& s);
  // Polls the window until check holds for a screenshot; the last one taken
  // is left in last.
  template <typename Check>
  bool Wait_For_Screen(double seconds, Check check) {
    return Poll_Until(seconds, [&] { return Take(last) && check(last); });
  }
  void Type(const char* key);
  void Hold(const char* key, bool down);
  // What the window's close button sends: the window manager's request to
  // delete the window. False when it could not be sent.
  bool Close_Window();
};
