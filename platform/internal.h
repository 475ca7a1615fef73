// internal.h -- what the platform's own files share: the mode, the clock
// without side effects, the folders, the alert answer and the event record.
// Only platform/*.cpp include it, but for the hooks at its end that tests and
// benchmarks call.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/shown.h"

namespace sys {

// True between SysHeadlessBegin and SysHeadlessEnd.
extern bool gHeadless;
// False while a headless run asked for no pixels: drawing calls do all but
// change the buffer.
extern bool gDraw;

// The program's folder (files) and the picture folder, without a trailing '/'.
extern std::string gAppFolder;
extern std::string gPictureFolder;

// The clock as the platform itself reads it: a headless clock does not move
// when the platform looks at it, only when the game reads SysMicroseconds.
uint64_t NowUs();
constexpr uint64_t kUsPerSecond = 1000000;
// True when at least `ticks` ticks of 1/60 s lie between the two times.
inline bool TicksPassed(uint64_t fromUs, uint64_t toUs, int ticks) {
  return toUs >= fromUs && (toUs - fromUs) * 60 >= static_cast<uint64_t>(ticks) * kUsPerSecond;
}
// The smallest whole number of microseconds that spans n ticks.
constexpr uint64_t TicksToUs(int n) {
  return (static_cast<uint64_t>(n) * kUsPerSecond + 59) / 60;
}
uint64_t HeadlessClock();      // headless.cpp
uint64_t HeadlessReadClock();  // the game's read: may move the clock on
void HeadlessAdvanceClock(uint64_t us);

// A picture as the platform keeps it: w x h pixels 0xAARRGGBB, row by row.
struct PictureData {
  int w = 0;
  int h = 0;
  std::unique_ptr<uint32_t[]> px;
};
// The PNG file at path, decoded (picture_file.cpp). False, and out left as it
// was, when it counts as missing. Nothing at path (nor a folder to hold it)
// is passed over silently; anything else is passed over with one line on
// standard error that names it and says what is wrong: no regular file (a
// directory, a FIFO, a device), a loop of symbolic links, no permission to
// read it, a read error, empty, over 16 MiB, over 4096 pixels on a side, cut
// short, a chunk running past the end, far more image data than its size
// needs, or anything the decoder refuses.
bool ReadPicture(const std::string& path, PictureData& out);
// The same for the bytes of a file already in memory; why, if given, gets
// what is wrong.
bool DecodePng(const uint8_t* bytes, size_t size, PictureData& out, std::string* why = nullptr);

// Random generator state (system.cpp).
void SeedRandom(uint32_t seed);
// What a headless snapshot keeps of the generator and the record cursor
// (system.cpp), and of the event record and the key repeat (events.cpp).
struct RandomState {
  uint64_t s[4];
  int recordNext;
};
RandomState SaveRandom();
void RestoreRandom(const RandomState& state);
struct EventState {
  bool recordKey;
  char recordCh;
  bool heldOn;
  char heldCh;
  int heldKey;
  uint64_t heldNextUs;
  int threshold;
  uint64_t lastKeyPumpUs;
  uint8_t quitRequested;
};
EventState SaveEvents();
void RestoreEvents(const EventState& state);

// Closes every file as the program ends (system.cpp): a file being written
// is dropped, and the file it was to replace stays as it was.
void CloseAllFiles();

// Alerts. Button 0 ends the program ("Quit" or "Stop"), 1 is "Continue".
int WindowAlert(const char* title, const char* text, bool fatal);    // window.cpp
int HeadlessAlert(const char* title, const char* text, bool fatal);  // headless.cpp
uint32_t HeadlessSeed();

// The event record of one pump (events.cpp). Headless pumps feed it too.
void PumpBegin();
void EventTypedKey(char c, int heldKey);  // heldKey: what a later release names; -1 none
void EventKeyUp(int heldKey);
void EventOther();  // a mouse button, for example: it overwrites the record
void EventQuit();
void EventCheckRepeat(uint64_t nowUs);
void EventStopRepeat();

// Headless pieces the window code calls.
void HeadlessPump();  // delivers the scripted events of one pump
bool HeadlessEventWaiting();
void HeadlessCallHook();
bool HeadlessKeyDown(int key);
// Every held key at once, as SysGetKeys hands them out (bit k % 8 of byte k / 8).
void HeadlessKeyMap(uint8_t keyMap[16]);
int HeadlessMouse(int n);
bool HeadlessButton();

// Resets the window and picture state (window.cpp), the event state
// (events.cpp) and the files (system.cpp) when a mode begins.
void ResetWindows();
void ResetEvents();
void ResetFiles();
// Sets SDL's event handling up the way the pump wants it (events.cpp).
void StartEvents();

// The real start (start.cpp). While a HeldErrors lives, standard error goes
// to an anonymous file: what the video libraries print while they start is
// no message for the player, and it may tell why they failed.
class HeldErrors {
 public:
  HeldErrors();
  ~HeldErrors();
  HeldErrors(const HeldErrors&) = delete;
  HeldErrors& operator=(const HeldErrors&) = delete;
  // Standard error as it was; what was written meanwhile (its first 4 KB).
  std::string Release();

 private:
  int file_ = -1;
  int saved_ = -1;
};
// The one line of a start that cannot go on, "program: why.", then status 1.
[[noreturn]] void StartFailed(const std::string& why);
// The video driver in use and the display it names, for that line.
std::string DisplayInUse();

// A real flush when something was drawn since the last one, and one
// whatever the case, when the system lost the window's content (window.cpp).
void FlushIfDirty();
void ShowWindowAgain();

// Headless read-back of the current window (window.cpp).
uint32_t WindowPixel(int x, int y);
int WindowWidth();
int WindowHeight();
const char* WindowTitle();
bool WindowSavePng(const char* path);
int FlushCount();
int RenderCount();
int ImageCount();  // images made and not yet disposed of
bool WritePng(const char* path, int w, int h, const uint32_t* argb);

// Every signal whose default ends the program removes the marked file first
// (signals.cpp), and so does exit(). Then:
//   SIGTERM, SIGINT, SIGHUP            status 0, always
//   SIGUSR1, SIGUSR2, SIGALRM,         status 0, unless ignored from the start
//   SIGVTALRM, SIGPROF, SIGIO,         or handled by someone else already:
//   SIGSTKFLT, SIGPWR, SIGRTMIN..MAX   then left as they were
//   SIGQUIT, SIGTRAP, SIGXCPU, SIGSYS  the same signal, unless ignored from the
//                                      start: then left ignored
//   SIGABRT, SIGSEGV, SIGBUS, SIGFPE,  the same signal, always
//   SIGILL
// The same signal goes to the handler someone installed before (a sanitizer's)
// if there was one, else takes its default. An inherited mask holds none of
// the first three groups back. SIGPIPE and SIGXFSZ are ignored: a write fails
// instead. Installed when the real window system starts (SysInit);
// a headless run puts back what was there before, so a test process keeps its
// own handling.
void InstallSignalHandlers();
void RemoveSignalHandlers();
bool SignalHandlersInstalled();
// The signals whose handler removes the marked file: a file is made and marked
// with them held back, so none comes in between.
sigset_t EndingSignals();

// A file being written beside the one it will replace (signals.cpp). While
// one is marked, every way out of the process that marked it (a child of it
// leaves it alone) removes it, so no half-written file is ever left behind.
// The path is copied; at most one.
void TempFileBegin(const char* path);
void TempFileEnd();

// Around a modal alert (window.cpp): the box, shown by a child process, goes
// when the program goes.
void AlertBegin();
void AlertEnd();

// ---------------------------------------------------------------------------
// Hooks for tests and benchmarks only (events.cpp, start.cpp); the games never
// call them.
// ---------------------------------------------------------------------------

// The character a key-down of the key at virtual code `key` types on a US
// layout with the modifiers as given; 0 when it types nothing.
char TypedCharAt(int key, bool shift, bool caps);
// The character a key-down types when the layout gives the key the symbol of
// that name ("ö", "ф", "PrintScreen", as the video layer names them).
char TypedCharNamed(const char* name, bool shift, bool caps);
// Starts SDL's video layer on its invisible driver, and the event handling
// as SysInit sets it up, with no window and without SysInit: the real pump
// can then be run and timed where no screen is. Once; false when the video
// layer cannot start. Call it out of the headless mode.
bool StartEventsOffscreen();
// Puts a key-down or key-up of the key at virtual code `key` into the real
// event queue, as the machine would send it (US layout, no modifier). Safe
// from any thread once StartEventsOffscreen has succeeded.
void PushKeyEvent(int key, bool down);
// True when the connected socket fd answers a round trip as a Wayland server
// does, within limitMs; the connection is then as a new one (start.cpp).
bool AnswersAsWayland(int fd, int limitMs);
// How many seats (wl_seat globals) the Wayland server on the connected
// socket fd offers, asked over a connection of our own that is then good for
// nothing more; -1 when it does not answer as a Wayland server does within
// limitMs (start.cpp).
int WaylandSeats(int fd, int limitMs);

}  // namespace sys
