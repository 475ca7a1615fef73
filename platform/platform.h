// platform.h -- everything the two games may ask of the machine: window,
// drawing, pictures, keys, mouse, clock, files, alerts, level records,
// random numbers and text. Built on SDL2 (only platform/ includes SDL); the
// same code runs with no window in the headless mode (see headless.h).
#pragma once

#include <cstdint>

// ---------------------------------------------------------------------------
// Text: a byte string of at most 255 bytes. Appending truncates. Never
// allocates, so it can live in the frame loop.
// ---------------------------------------------------------------------------
class SysText {
 public:
  static constexpr int kMax = 255;
  SysText() = default;
  SysText(const char* s);                 // NOLINT: texts read like literals
  SysText(const char* bytes, int count);  // the first count bytes (truncated to 255)
  int size() const { return len_; }
  bool empty() const { return len_ == 0; }
  const char* c_str() const { return buf_; }  // always NUL-terminated
  unsigned char operator[](int i) const { return static_cast<unsigned char>(buf_[i]); }
  SysText& operator+=(const SysText& t);  // appends, truncating at 255
  SysText& operator+=(char c);
  friend SysText operator+(SysText a, const SysText& b) { return a += b; }
  friend bool operator==(const SysText& a, const SysText& b);
  friend bool operator!=(const SysText& a, const SysText& b) { return !(a == b); }
  SysText mid(int start, int count) const;  // bytes [start, start+count), 0-based, clamped
  SysText from(int start) const { return mid(start, kMax); }

 private:
  unsigned char len_ = 0;
  char buf_[kMax + 1] = {};
};

// A rectangle (left, top, right, bottom); right and bottom lie outside it.
struct SysRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Virtual key codes: the key's position on a US keyboard. The games use
// these numbers; the platform maps the machine's keys onto them.
// clang-format off
enum SysKey : int {
  kKeyA = 0, kKeyS = 1, kKeyD = 2, kKeyF = 3, kKeyE = 14, kKeyR = 15,
  kKeyQ = 12, kKey1 = 18, kKey2 = 19, kKey3 = 20, kKey4 = 21, kKey6 = 22,
  kKey5 = 23, kKeyEquals = 24, kKey9 = 25, kKey7 = 26, kKeyMinus = 27,
  kKey8 = 28, kKey0 = 29, kKeyRightBracket = 30, kKeyP = 35, kKeyL = 37,
  kKeyJ = 38, kKeySlash = 44, kKeyM = 46, kKeyEsc = 53, kKeyLeftShift = 56,
  kKeyLeftControl = 59, kKeyRightShift = 60, kKeyRightControl = 62,
  kKeyLeft = 123, kKeyRight = 124, kKeyDown = 125, kKeyUp = 126,
};
// clang-format on

// ---------------------------------------------------------------------------
// Start-up, end, quit request
// ---------------------------------------------------------------------------
// Called once, first: seeds SysRnd from the tick count, finds the program's
// folder (the default folder for files and pictures), starts the video layer
// on the first driver that shows a window (SDL_VIDEODRIVER's, if set). With
// no display to show a window on (DISPLAY unset, no X server there or one
// that refuses the program, no Wayland server where the environment points,
// a driver that shows nothing) it prints one line of plain text, without the
// libraries' own messages, and ends the program with status 1; it never
// crashes or runs unseen. From then on every signal whose default would end
// the program ends it at once, wherever it is: SIGTERM, SIGINT, SIGHUP,
// SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGSTKFLT, SIGPWR and
// SIGRTMIN..SIGRTMAX with status 0, as if it had quit; SIGQUIT, SIGTRAP,
// SIGXCPU, SIGSYS and the faults by the same signal, as they would have. One
// that was ignored when the program started stays ignored (but SIGTERM,
// SIGINT, SIGHUP and the faults), and of the status-0 ones, one that someone
// else already handles stays theirs. A closed pipe or the file-size limit
// makes a write fail instead of ending it; and no way out but SIGKILL (or
// such a handler of someone else's) leaves a half-written file. Not in a
// headless run.
void SysInit();
// 0 until the window system asks the program to quit (the window's close
// button); then 255. Set only while events are pumped (SysHandleEvents,
// SysInkey). A signal is no quit request: it has ended the program already.
extern uint8_t SysQuitRequested;
// Ends the program with the status. The only way out: a headless run turns
// it into a catchable SysProgramEnd.
[[noreturn]] void SysExit(int status);

// ---------------------------------------------------------------------------
// Window and drawing. Drawing goes into the current window's buffer; the
// screen sees it only through SysFlush.
// ---------------------------------------------------------------------------
// Opens window id with the title and content (0,0)-(w,h) of rect, centred,
// and makes it the drawing target. Kind 1: document window; kind 0: one that
// may also be zoomed and collapsed. A window the screen cannot show (an
// X screen of 8 bits) ends the program at once with one line and status 1,
// never a window that stays black.
void SysWindow(int id, const char* title, SysRect rect, int kind);
// Largest and smallest content size of the current window; equal fix it.
void SysWindowLimits(int maxW, int maxH, int minW, int minH);
// Closes window id (the drawing target is gone until the next SysWindow).
void SysWindowClose(int id);
// Erases the current window to its background colour (white) and flushes it.
void SysCls();
// Copies the window buffer to the screen, unless fewer than 2 ticks have
// passed since the last real flush: then it does nothing.
void SysFlush();
// Pen colour: 0 white, 1 yellow, 2 green, 3 cyan, 4 blue, 5 magenta, 6 red,
// 7 black. Other numbers leave the pen as it is.
void SysColor(int n);
// Pen colour from 16-bit components (0..65535).
void SysRgbColor(int r, int g, int b);
// The rectangle with its corners put in order, filled (fill != 0) or framed
// one pixel wide, in the pen colour, under the clip.
void SysBox(int x1, int y1, int x2, int y2, int fill);
// Draws picture n scaled into rect; bottom 32768 means natural size with its
// top-left at (left, top). A missing picture draws nothing.
void SysPicture(SysRect rect, int picture);
// Clip rectangle of the current window: every later drawing changes only
// pixels inside it. SysWindow resets it to the whole window.
void SysClip(SysRect rect);

// Offscreen images: made once, filled from a picture, copied many times.
struct SysImage;
// A new image of w x h pixels (32 bits each), white. Never null. It lives
// until SysDisposeImage, or else as long as the program.
SysImage* SysNewImage(int w, int h);
// Frees an image of SysNewImage: the pointer is no longer valid. Null is
// passed over.
void SysDisposeImage(SysImage* image);
// Renders picture n scaled to fill the whole image. Returns false (and
// leaves the image as it was) when the picture set has no picture n.
bool SysRenderPicture(SysImage* image, int picture);
// Copies src of the image into dst of the current window buffer, scaled to
// fit, opaque, under the clip. A dst without area copies nothing.
void SysCopyImage(const SysImage* image, SysRect src, SysRect dst);
// True when the picture set holds picture n (the lookup alone, no drawing).
bool SysPictureExists(int picture);

// ---------------------------------------------------------------------------
// Events, keys, mouse
// ---------------------------------------------------------------------------
// One pump: handles every event that arrives until 2 ticks after the call
// began, and returns as soon after that as the system lets it. Each event
// overwrites the one last-event record that SysInkey reads.
void SysHandleEvents();
// Pumps once; if the pump's last event was a key-down or auto-repeat,
// returns its character and clears the record; else the empty text.
// Printable characters as typed, keypad keys their labels (Enter 13);
// 28 left, 29 right, 30 up, 31 down, 13 Return, 27 Esc, 8 Backspace, 9 Tab,
// 1 Home, 4 End, 5 Insert or Help, 11 Page Up, 12 Page Down, 16 any function
// key, 127 forward Delete, 26 any other printable character (ö, ß, any
// Cyrillic letter: no game reads it, but it is typed). Modifier keys alone
// type nothing, nor do Print, Pause, Scroll Lock, the Menu key or media keys.
SysText SysInkey();
// Drops the key presses and mouse clicks waiting to be handled, and stops a
// typed key's repeat: what was pressed while the program read only the key
// state does not reach the next pump. A quit request is kept.
void SysDropWaitingInput();
// Asks, without handling anything, whether an event is waiting; the call
// alone tells the window system that the program is alive.
bool SysEventAvail();
// The 16-byte key map: bit (k mod 8) of byte (k div 8) is set while the key
// with virtual code k is down. Left and right modifiers are told apart.
void SysGetKeys(uint8_t keyMap[16]);
// True while the key with virtual code k (0..127) is down.
bool SysKeyDown(int key);
// Mouse position in window coordinates: n 1 horizontal, 2 vertical.
int SysMouse(int n);
// True while the (left) mouse button is down.
bool SysButton();
// Typed-character repeat: a held key first repeats after this many ticks.
// Applies to this program's own window only.
int SysKeyThreshold();
void SysSetKeyThreshold(int ticks);

// ---------------------------------------------------------------------------
// Clock
// ---------------------------------------------------------------------------
// Microseconds since the system started: monotonic, 64-bit.
uint64_t SysMicroseconds();
// Ticks (1/60 s) since the system started.
uint32_t SysTicks();
// Sleeps ms milliseconds.
void SysDelay(int ms);

// ---------------------------------------------------------------------------
// Files: numbered 1..255, named in the default folder (the program's own).
// Every failing operation shows SysFileErrorAlert itself and returns its
// error code; after "Continue" the caller goes on as if nothing was done.
// ---------------------------------------------------------------------------
constexpr int kSysFileNotFound = -43;
constexpr int kSysBadFileName = -37;    // the name cannot name a plain file in the folder
constexpr int kSysFileNotOpen = -38;    // no file open under that number
constexpr int kSysEndOfFile = -39;      // a line read past the end
constexpr int kSysBadFileNumber = -51;  // a number outside 1..255
// Any other failure gives the system's own error number, negated (-errno).
// The folder that holds the program: sel 18 its volume, 19 its directory
// (numbers that mean something only to SysFileLookup).
int SysAppFolder(int sel);
// Looks the name up in that folder: 0 found, kSysFileNotFound missing,
// another code when the name cannot name a plain file there.
int SysFileLookup(int volume, int directory, const char* name);
// Opens file n for reading. 0 or the error code.
int SysOpenInput(int n, const char* name);
// Opens file n for writing: what is printed replaces the file's whole content
// (a missing file is created) when SysClose closes it. Until then the file
// stays as it was; a failed write, or the program ending first, keeps it so.
// 0 or the error.
int SysOpenOutput(int n, const char* name);
// The next line of file n: its bytes up to a carriage return (13), which is
// read and dropped; a line feed is data; at most 255 bytes (the rest of a
// longer line, to its carriage return, is passed over). Past the end, or on
// an unopened file: the alert, then the empty text.
SysText SysLineInput(int n);
// Printed text goes to file n after SysRoute(n); SysRoute(0): the window.
void SysRoute(int n);
// Writes the text's bytes, and a carriage return when asked, to the routed
// file. 0 or the error code.
int SysPrintToFile(const SysText& text, bool carriageReturn);
// Closes file n; 0 closes all. A file written since its open takes the new
// content now, unless a write failed: then it keeps the old.
void SysClose(int n);

// ---------------------------------------------------------------------------
// Alerts. "Stop" and "Quit" end the program (status 0); "Continue" returns.
// ---------------------------------------------------------------------------
// "The program has returned a file error." with the error and "File ref:"
// lines; text "At line 0."; Stop / Continue.
void SysFileErrorAlert(int fileNumber, int err);
// fatal: a stop alert with the single button "Quit"; else Stop / Continue.
void SysStopAlert(const char* title, const char* text, bool fatal);
// A caution alert titled with the message, text "At line n."; Stop / Continue.
void SysStopMessage(const char* message, int n);
// "Array bounds error" naming the source line, the index and the declared
// bound; Quit.
[[noreturn]] void SysRangeError(int line, long index, long bound);

// ---------------------------------------------------------------------------
// The built-in records (a game's level table): fixed-width text records.
// ---------------------------------------------------------------------------
// The program's table: count records of width bytes each, one after another.
void SysSetData(const char* records, int width, int count);
// Record i becomes the next one read (a negative i counts as 0).
void SysRestoreData(int i);
// The next record's text; past the last: the fatal "Out of data" alert.
SysText SysReadData();

// ---------------------------------------------------------------------------
// Random numbers and numbers as text
// ---------------------------------------------------------------------------
// 1 plus the integer part of n times a draw in [0, 1); n = 0 gives 1.
int SysRnd(int n);
// Decimal text: a leading space (not negative) or minus; trailing zeros of
// the fraction and a bare point dropped; exponent form above 4294967295 or
// below 0.00782 in magnitude (0 excepted).
SysText SysStr(double x);
// The number the decimal digits at the start of the text spell; 0 if none.
double SysVal(const SysText& text);
