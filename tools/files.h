// files.h -- how every tool reads a file it is given and writes one it
// makes: only regular files are read, only regular files (or new ones) are
// written, and a file written is whole or left as it was, even when SIGINT,
// SIGTERM or SIGHUP ends the tool in the middle.
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/shown.h"

// Every input a tool reads is a small text; more than this is not one.
inline constexpr size_t kMaxInputBytes = size_t{64} << 20;

// The whole of the regular file path. A directory, a FIFO or a device is
// refused before it is opened, so nothing waits for a writer that never comes.
inline bool Read_Input(const std::string& path, std::string& text, std::string& error) {
  auto fail = [&](const char* why) {
    error = "cannot read " + sys::ShownPath(path) + ": " + why;
    return false;
  };
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  // The name may have been pointed somewhere else since the look above.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return fail("not a regular file");
  }
  if (static_cast<size_t>(st.st_size) > kMaxInputBytes) {
    close(fd);
    return fail("larger than 64 MiB");
  }
  text.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int why = errno;
      close(fd);
      return fail(std::strerror(why));
    }
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxInputBytes) {
      close(fd);
      text.clear();
      return fail("larger than 64 MiB");
    }
  }
  close(fd);
  return true;
}

// Whether path, followed link by link, leads through /proc: a name there
// (/dev/stdout, /dev/fd/1) stands for a descriptor some process holds open,
// and replacing what it points at would throw away what was written before.
inline bool Through_Proc(std::string path) {
  for (int link = 0; link < 40; ++link) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct statfs kind;
    if (statfs(folder.c_str(), &kind) == 0 && kind.f_type == PROC_SUPER_MAGIC) return true;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    char to[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), to, sizeof to - 1);
    if (n <= 0) return false;
    to[n] = '\0';
    path = to[0] == '/' ? std::string(to) : folder + "/" + to;
  }
  return false;
}

// Whether path can take a tool's output, asked before the work that makes it:
// a regular file to replace or a new name in an existing folder. Anything
// else (a directory, /dev/full, /dev/stdout, a FIFO) is refused.
inline bool Output_Allowed(const std::string& path, std::string& error) {
  auto fail = [&](const char* why) {
    error = "cannot write " + sys::ShownPath(path) + ": " + why;
    return false;
  };
  if (path.empty() || path.back() == '/') return fail("not a file name");
  if (Through_Proc(path)) return fail("an open descriptor, not a file");
  struct stat st;
  if (stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? true : fail("not a regular file");
  if (errno != ENOENT) return fail(std::strerror(errno));
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  if (stat(folder.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (!S_ISDIR(st.st_mode)) return fail("its folder is not a directory");
  return true;
}

// The hidden file being written, for a stop request that comes before it is
// renamed into place.
inline char gHiddenFile[PATH_MAX];
inline volatile std::sig_atomic_t gHiddenFileMade = 0;

// The stop requests (Ctrl+C, kill, a closed terminal): each removes the
// hidden file, then ends the tool by the same signal, as it would have.
inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only async-signal-safe calls here: unlink, signal and raise. The signal
// sent again waits until the handler returns, and then takes its default.
inline void Stop_Without_Hidden_File(int signal_number) {
  if (gHiddenFileMade != 0) unlink(gHiddenFile);
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// Taken at the first write, where the tool left them at their default: one
// ignored from the start (nohup, a background job) stays ignored.
inline void Handle_Stop_Signals() {
  static bool taken = false;
  if (taken) return;
  taken = true;
  for (int s : kStopSignals) {
    struct sigaction before {};
    if (sigaction(s, nullptr, &before) != 0 || (before.sa_flags & SA_SIGINFO) != 0 ||
        before.sa_handler != SIG_DFL)
      continue;
    struct sigaction stop {};
    stop.sa_handler = Stop_Without_Hidden_File;
    sigfillset(&stop.sa_mask);
    sigaction(s, &stop, nullptr);
  }
}

// Writes data as the file path: into a new file beside it, every write and
// the close checked, then renamed over it. On any failure, or a stop request
// before the rename, the new file is removed and path is as it was. A
// symbolic link keeps its place: what it points at is replaced.
inline bool Write_Output(const std::string& path, std::string_view data, std::string& error) {
  if (!Output_Allowed(path, error)) return false;
  auto fail = [&](const char* why) {
    error = "cannot write " + sys::ShownPath(path) + ": " + why;
    return false;
  };
  std::string target = path;
  struct stat st;
  const bool exists = stat(path.c_str(), &st) == 0;
  if (exists && lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return fail(std::strerror(errno));
    target = resolved;
  }
  // The replaced file's permissions, or those a new file gets.
  mode_t mode = 0666;
  if (exists && stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = target.substr(folder.size());
  std::string temporary = folder + "." + name.substr(0, 200) + ".XXXXXX";
  // Made and marked with the stop requests held back, so none comes between.
  Handle_Stop_Signals();
  sigset_t stops, held;
  sigemptyset(&stops);
  for (int s : kStopSignals) sigaddset(&stops, s);
  sigprocmask(SIG_BLOCK, &stops, &held);
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  const int made_errno = errno;
  if (fd >= 0 && temporary.size() < sizeof gHiddenFile) {
    std::memcpy(gHiddenFile, temporary.c_str(), temporary.size() + 1);
    gHiddenFileMade = 1;
  }
  sigprocmask(SIG_SETMASK, &held, nullptr);
  if (fd < 0) return fail(std::strerror(made_errno));
  // Renamed or removed: the mark goes with it, however this returns.
  struct Unmark {
    ~Unmark() { gHiddenFileMade = 0; }
  } unmark;
  auto give_up = [&](int why) {
    close(fd);
    unlink(temporary.c_str());
    return fail(std::strerror(why));
  };
  if (fchmod(fd, mode) != 0) return give_up(errno);
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return give_up(n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) {
    const int why = errno;
    unlink(temporary.c_str());
    return fail(std::strerror(why));
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int why = errno;
    unlink(temporary.c_str());
    return fail(std::strerror(why));
  }
  return true;
}
