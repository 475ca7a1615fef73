// system.cpp -- the platform operations that need no screen: texts, numbers
// as text, random numbers, the record table, files in the program's folder,
// the alerts' wording and answers, the clock and the program's end.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/headless.h"
#include "platform/internal.h"

namespace sys {

bool gHeadless = false;
bool gDraw = true;
std::string gAppFolder;
std::string gPictureFolder;

uint64_t NowUs() {
  if (gHeadless) return HeadlessClock();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * kUsPerSecond + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

}  // namespace sys

using namespace sys;

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

SysText::SysText(const char* s) {
  if (s == nullptr) return;
  int n = 0;
  while (n < kMax && s[n] != '\0') ++n;
  std::memcpy(buf_, s, static_cast<size_t>(n));
  len_ = static_cast<unsigned char>(n);
  buf_[n] = '\0';
}

SysText::SysText(const char* bytes, int count) {
  if (bytes == nullptr || count <= 0) return;
  const int n = count > kMax ? kMax : count;
  std::memcpy(buf_, bytes, static_cast<size_t>(n));
  len_ = static_cast<unsigned char>(n);
  buf_[n] = '\0';
}

SysText& SysText::operator+=(const SysText& t) {
  int n = t.len_;
  if (len_ + n > kMax) n = kMax - len_;
  std::memmove(buf_ + len_, t.buf_, static_cast<size_t>(n));
  len_ = static_cast<unsigned char>(len_ + n);
  buf_[len_] = '\0';
  return *this;
}

SysText& SysText::operator+=(char c) {
  if (len_ < kMax) {
    buf_[len_] = c;
    ++len_;
    buf_[len_] = '\0';
  }
  return *this;
}

bool operator==(const SysText& a, const SysText& b) {
  return a.len_ == b.len_ && std::memcmp(a.buf_, b.buf_, a.len_) == 0;
}

SysText SysText::mid(int start, int count) const {
  if (start < 0) start = 0;
  if (start >= len_ || count <= 0) return SysText();
  if (count > len_ - start) count = len_ - start;
  return SysText(buf_ + start, count);
}

// ---------------------------------------------------------------------------
// Numbers as text
// ---------------------------------------------------------------------------

namespace {

// Drops the trailing zeros of a fraction and then a bare point.
void TrimFraction(char* s) {
  if (std::strchr(s, '.') == nullptr) return;
  size_t n = std::strlen(s);
  while (n > 0 && s[n - 1] == '0') s[--n] = '\0';
  if (n > 0 && s[n - 1] == '.') s[--n] = '\0';
}

}  // namespace

// Fifteen significant digits at most, so that sums like 0.1 + 0.2 read as
// 0.3. Magnitudes above 4294967295 or below 0.00782 take the exponent form
// mantissa "E", sign and at least two exponent digits: " 1.5E+10",
// " 4.294967296E+09", "-7.8E-03". Fractions keep their leading zero (" 0.5").
SysText SysStr(double x) {
  if (std::isnan(x)) return SysText(" NaN");
  if (std::isinf(x)) return SysText(x < 0 ? "-Inf" : " Inf");
  const double a = std::fabs(x);
  char digits[400];
  if (a == 0) {
    std::snprintf(digits, sizeof digits, "0");
  } else if (a > 4294967295.0 || a < 0.00782) {
    char mantissa[64];
    std::snprintf(mantissa, sizeof mantissa, "%.14E", a);
    char* e = std::strchr(mantissa, 'E');
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "%s", e);
    *e = '\0';
    TrimFraction(mantissa);
    std::snprintf(digits, sizeof digits, "%s%s", mantissa, exponent);
  } else {
    const int magnitude = static_cast<int>(std::floor(std::log10(a)));
    int decimals = 14 - magnitude;
    if (decimals < 0) decimals = 0;
    std::snprintf(digits, sizeof digits, "%.*f", decimals, a);
    TrimFraction(digits);
  }
  SysText t(x < 0 ? "-" : " ");
  t += SysText(digits);
  return t;
}

// Only the run of digits at the very start counts: no space, sign, point or
// exponent. A run of any length gives a finite double (at most 255 digits).
double SysVal(const SysText& text) {
  char digits[SysText::kMax + 1];
  int n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') {
    digits[n] = static_cast<char>(text[n]);
    ++n;
  }
  if (n == 0) return 0;
  digits[n] = '\0';
  return std::strtod(digits, nullptr);
}

// ---------------------------------------------------------------------------
// Random numbers: xoshiro256** seeded through splitmix64.
// ---------------------------------------------------------------------------

namespace {

uint64_t gRandom[4] = {1, 2, 3, 4};

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

uint64_t NextRandom() {
  const uint64_t result = Rotl(gRandom[1] * 5, 7) * 9;
  const uint64_t t = gRandom[1] << 17;
  gRandom[2] ^= gRandom[0];
  gRandom[3] ^= gRandom[1];
  gRandom[1] ^= gRandom[2];
  gRandom[0] ^= gRandom[3];
  gRandom[2] ^= t;
  gRandom[3] = Rotl(gRandom[3], 45);
  return result;
}

}  // namespace

void sys::SeedRandom(uint32_t seed) {
  uint64_t z = seed;
  for (uint64_t& s : gRandom) {
    z += 0x9E3779B97F4A7C15ull;
    uint64_t v = z;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    s = v ^ (v >> 31);
  }
}

int SysRnd(int n) {
  const double draw = static_cast<double>(NextRandom() >> 11) * 0x1.0p-53;  // [0, 1)
  return 1 + static_cast<int>(n * draw);
}

// ---------------------------------------------------------------------------
// The record table
// ---------------------------------------------------------------------------

namespace {

const char* gRecords = nullptr;
int gRecordWidth = 0;
int gRecordCount = 0;
int gRecordNext = 0;

}  // namespace

void SysSetData(const char* records, int width, int count) {
  gRecords = records;
  gRecordWidth = width > 0 ? width : 0;
  gRecordCount = (records != nullptr && count > 0) ? count : 0;
  gRecordNext = 0;
}

void SysRestoreData(int i) {
  gRecordNext = i < 0 ? 0 : i;
}

SysText SysReadData() {
  if (gRecordNext >= gRecordCount) SysStopAlert("Out of data", "", true);
  const char* record = gRecords + static_cast<long>(gRecordNext) * gRecordWidth;
  ++gRecordNext;
  return SysText(record, gRecordWidth);
}

RandomState sys::SaveRandom() {
  RandomState state{};
  for (int i = 0; i < 4; ++i) state.s[i] = gRandom[i];
  state.recordNext = gRecordNext;
  return state;
}

void sys::RestoreRandom(const RandomState& state) {
  for (int i = 0; i < 4; ++i) gRandom[i] = state.s[i];
  gRecordNext = state.recordNext;
}

// ---------------------------------------------------------------------------
// Alerts
// ---------------------------------------------------------------------------

namespace {

int AnswerAlert(const char* title, const char* text, bool fatal) {
  return gHeadless ? HeadlessAlert(title, text, fatal) : WindowAlert(title, text, fatal);
}

}  // namespace

void SysStopAlert(const char* title, const char* text, bool fatal) {
  const int answer = AnswerAlert(title, text, fatal);
  if (fatal || answer == 0) SysExit(0);
}

void SysStopMessage(const char* message, int n) {
  SysText text("At line");
  text += SysStr(n);
  text += '.';
  SysStopAlert(message, text.c_str(), false);
}

void SysFileErrorAlert(int fileNumber, int err) {
  SysText message("The program has returned a file error.\n");
  message += SysStr(err);
  message += SysText("\nFile ref:");
  message += SysStr(fileNumber);
  SysStopMessage(message.c_str(), 0);
}

void SysRangeError(int line, long index, long bound) {
  char text[128];
  std::snprintf(text, sizeof text, "Index %ld is outside 0 to %ld at line %d.", index, bound, line);
  SysStopAlert("Array bounds error", text, true);
  SysExit(0);  // not reached: a fatal alert always ends the program
}

void SysExit(int status) {
  CloseAllFiles();
  if (gHeadless) throw SysProgramEnd{status};
  std::exit(status);
}

// ---------------------------------------------------------------------------
// Clock
// ---------------------------------------------------------------------------

uint64_t SysMicroseconds() {
  if (!gHeadless) return NowUs();
  return HeadlessReadClock();
}

uint32_t SysTicks() {
  return static_cast<uint32_t>(NowUs() * 60 / kUsPerSecond);
}

void SysDelay(int ms) {
  if (ms <= 0) return;
  if (gHeadless) {
    HeadlessAdvanceClock(static_cast<uint64_t>(ms) * 1000);
    return;
  }
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// ---------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------

namespace {

constexpr int kMaxFiles = 255;
constexpr int kVolume = -1;    // what SysAppFolder(18) names
constexpr int kDirectory = 2;  // what SysAppFolder(19) names

// A file written for output goes to a new file beside the one it replaces and
// takes its name only when everything has been written and closed: a save that
// fails, or a program that ends before the close, leaves the old file as it
// was and no new one.
struct File {
  FILE* f = nullptr;
  bool output = false;
  bool failed = false;  // a write failed: the new content never takes the name
  std::string temp;     // output: the file being written
  std::string target;   // output: the file it replaces
};

File gFiles[kMaxFiles + 1];
int gRoute = 0;
int gMarked = 0;  // the file number whose new file a signal must remove

// A plain name inside the folder: no path, nothing that walks out of it.
bool PlainName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  if (std::strlen(name) > 255) return false;
  return std::strchr(name, '/') == nullptr;
}

std::string Folder() {
  return gAppFolder.empty() ? std::string(".") : gAppFolder;
}

std::string PathOf(const char* name) {
  return Folder() + "/" + name;
}

int ErrnoCode(int e) {
  return e == ENOENT ? kSysFileNotFound : -e;
}

int WriteError() {
  return errno != 0 ? -errno : -EIO;
}

int Fail(int n, int err) {
  SysFileErrorAlert(n, err);
  return err;
}

// The new file of an output is no longer marked for a signal to remove.
void Unmark(int n) {
  if (gMarked != n) return;
  TempFileEnd();
  gMarked = 0;
}

// Drops what was written: the file it would have replaced stays as it was.
void Discard(int n) {
  File& file = gFiles[n];
  if (file.f != nullptr) std::fclose(file.f);
  if (file.output) unlink(file.temp.c_str());
  Unmark(n);
  file = File();
}

// Makes a rename in the folder last through a power cut; a folder that
// cannot be synced keeps the rename all the same.
void SyncFolder() {
  const int fd = open(Folder().c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  static_cast<void>(fsync(fd));
  close(fd);
}

// Writes out what is buffered, syncs, closes and, when nothing failed, puts
// the new file in place of the old. 0 or the error of the step that failed.
int Commit(int n) {
  File& file = gFiles[n];
  int err = 0;
  errno = 0;
  if (std::fflush(file.f) != 0) err = WriteError();
  if (err == 0 && fsync(fileno(file.f)) != 0) err = -errno;
  errno = 0;
  if (std::fclose(file.f) != 0 && err == 0) err = WriteError();
  file.f = nullptr;
  if (err == 0 && !file.failed && rename(file.temp.c_str(), file.target.c_str()) != 0) {
    err = -errno;
  }
  if (err != 0 || file.failed) {
    unlink(file.temp.c_str());
  } else {
    SyncFolder();
  }
  Unmark(n);
  file = File();
  return err;
}

// The new file beside the old, with the old file's permissions (or the
// usual ones for a new file).
int OpenOutput(int n, const char* name, const std::string& path) {
  struct stat st {};
  mode_t mode = 0;
  if (stat(path.c_str(), &st) == 0) {
    // A file the program may not write stays as it is.
    if (access(path.c_str(), W_OK) != 0) return Fail(n, ErrnoCode(errno));
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  std::string temp = Folder() + "/." + name + ".XXXXXX";
  // No signal between making the new file and marking it for removal.
  const sigset_t ending = EndingSignals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &ending, &before);
  const int fd = mkstemp(temp.data());
  const int made_errno = errno;
  if (fd >= 0) {
    TempFileBegin(temp.c_str());
    gMarked = n;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (fd < 0) return Fail(n, ErrnoCode(made_errno));
  FILE* f = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : nullptr;
  if (f == nullptr) {
    const int err = -errno;
    close(fd);
    unlink(temp.c_str());
    Unmark(n);
    return Fail(n, err);
  }
  File& file = gFiles[n];
  file.f = f;
  file.output = true;
  file.temp = temp;
  file.target = path;
  return 0;
}

int OpenFile(int n, const char* name, bool output) {
  if (n < 1 || n > kMaxFiles) return Fail(n, kSysBadFileNumber);
  if (!PlainName(name)) return Fail(n, kSysBadFileName);
  if (gFiles[n].f != nullptr) SysClose(n);
  const std::string path = PathOf(name);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Fail(n, kSysBadFileName);
  if (output) return OpenOutput(n, name, path);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return Fail(n, ErrnoCode(errno));
  gFiles[n].f = f;
  return 0;
}

}  // namespace

int SysAppFolder(int sel) {
  if (sel == 18) return kVolume;
  if (sel == 19) return kDirectory;
  return 0;
}

int SysFileLookup(int volume, int directory, const char* name) {
  if (volume != kVolume || directory != kDirectory || !PlainName(name)) return kSysBadFileName;
  struct stat st {};
  if (stat(PathOf(name).c_str(), &st) != 0) return ErrnoCode(errno);
  return S_ISREG(st.st_mode) ? 0 : kSysBadFileName;
}

int SysOpenInput(int n, const char* name) {
  return OpenFile(n, name, false);
}

int SysOpenOutput(int n, const char* name) {
  return OpenFile(n, name, true);
}

// A line longer than a text keeps its first 255 bytes; the rest of it, up to
// and with its carriage return, is passed over, so the next read starts on the
// next line.
SysText SysLineInput(int n) {
  if (n < 1 || n > kMaxFiles) {
    Fail(n, kSysBadFileNumber);
    return SysText();
  }
  FILE* f = gFiles[n].f;
  if (f == nullptr || gFiles[n].output) {
    Fail(n, kSysFileNotOpen);
    return SysText();
  }
  char line[SysText::kMax];
  int count = 0;
  int c = std::getc(f);
  if (c == EOF) {
    Fail(n, std::ferror(f) ? -EIO : kSysEndOfFile);
    return SysText();
  }
  while (c != EOF && c != 13) {
    if (count < SysText::kMax) line[count++] = static_cast<char>(c);
    c = std::getc(f);
  }
  return SysText(line, count);
}

void SysRoute(int n) {
  gRoute = (n >= 0 && n <= kMaxFiles) ? n : 0;
}

// Each print is written out at once, so a full disk shows at the line that
// did not fit.
int SysPrintToFile(const SysText& text, bool carriageReturn) {
  // Printing to the window is not used by either game: it shows nothing.
  if (gRoute == 0) return 0;
  File& file = gFiles[gRoute];
  if (file.f == nullptr || !file.output) return Fail(gRoute, kSysFileNotOpen);
  errno = 0;
  const size_t size = static_cast<size_t>(text.size());
  bool written = std::fwrite(text.c_str(), 1, size, file.f) == size;
  if (written && carriageReturn) written = std::fputc(13, file.f) != EOF;
  if (written) written = std::fflush(file.f) == 0;
  if (!written) {
    file.failed = true;
    return Fail(gRoute, WriteError());
  }
  return 0;
}

void SysClose(int n) {
  if (n < 0 || n > kMaxFiles) return;
  const int first = n == 0 ? 1 : n;
  const int last = n == 0 ? kMaxFiles : n;
  for (int i = first; i <= last; ++i) {
    File& file = gFiles[i];
    if (file.f == nullptr) continue;
    if (file.output) {
      if (const int err = Commit(i); err != 0) Fail(i, err);
      continue;
    }
    std::fclose(file.f);
    file = File();
  }
}

// The program ends here: what was being written is dropped.
void sys::CloseAllFiles() {
  for (int i = 1; i <= kMaxFiles; ++i) {
    if (gFiles[i].f != nullptr) Discard(i);
  }
}

void sys::ResetFiles() {
  CloseAllFiles();
  gRoute = 0;
  SysSetData(nullptr, 0, 0);
}
