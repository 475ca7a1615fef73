// run_child.cpp -- fork, exec, poll and wait for the tests' child programs.
#include "tests/shared/run_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/shared/x_session.h"

// Reads the child's stdout and stderr while polling for its exit, until both pipes reach end of
// file and the child is reaped, or the time limit passes. On time out the child is killed and
// reaped, and only the output read so far is returned.
ChildEnd Run_Child(const std::vector<std::string>& argv, const ChildRun& how) {
  ChildEnd end;
  int out[2], err[2];
  if (pipe(out) != 0) return end;
  if (pipe(err) != 0) {
    close(out[0]);
    close(out[1]);
    return end;
  }
  // The read ends are closed before the fork, so the child writes to pipes with no reader; its
  // stderr goes to the same pipe as its stdout, and the loop never reads.
  if (how.closed_pipe) {
    close(out[0]);
    close(err[0]);
    out[0] = err[0] = -1;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // 126 marks a failure in the child's setup and 127 a failed exec, so neither can be confused
    // with the program's own status.
    if (!how.folder.empty() && chdir(how.folder.c_str()) != 0) _exit(126);
    if (how.file_size_limit >= 0) {
      const rlimit limit{static_cast<rlim_t>(how.file_size_limit),
                         static_cast<rlim_t>(how.file_size_limit)};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
      // child.
      signal(SIGXFSZ, SIG_IGN);
    }
    for (const std::string& name : how.unset) unsetenv(name.c_str());
    // Unset before set, so a name in both lists ends up set.
    for (const std::string& e : how.set) {
      const size_t eq = e.find('=');
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    // Opened without O_CREAT, so out_path must already exist.
    const int to = how.out_path.empty() ? out[1] : open(how.out_path.c_str(), O_WRONLY);
    if (to < 0) _exit(126);
    dup2(to, 1);
    dup2(how.closed_pipe ? out[1] : err[1], 2);
    // A plain dup first: it leaves no close-on-exec flag, even on 3 itself.
    if (how.fd3 >= 0) dup2(dup(how.fd3), 3);
    // Every other descriptor up to 1023 is closed, so the pipe ends and the test's own files do
    // not reach the program.
    for (int fd = how.fd3 >= 0 ? 4 : 3; fd < 1024; ++fd) close(fd);
    // The test process may ignore it; a program starts with the default.
    signal(SIGPIPE, SIG_DFL);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  const double deadline = Now() + how.limit;
  int fds[2] = {out[0], err[0]};
  std::string* into[2] = {&end.out, &end.err};
  int status = 0;
  rusage usage{};
  // A failed fork counts as already waited, so the loop only drains the pipes, which give end of
  // file once the parent closes its write ends.
  bool waited = pid < 0;
  while (Now() < deadline && !(waited && fds[0] < 0 && fds[1] < 0)) {
    // Checked on every pass, so a child that exits with output still in the pipes is still
    // drained.
    if (!waited && wait4(pid, &status, WNOHANG, &usage) == pid) waited = true;
    pollfd polls[2];
    int n = 0;
    for (int fd : fds) {
      if (fd >= 0) polls[n++] = {fd, POLLIN, 0};
    }
    // Both pipes closed but the child not yet reaped: wait 10 ms instead of polling nothing.
    if (n == 0) {
      usleep(10000);
      continue;
    }
    // The 50 ms timeout brings the loop back to wait4 and the deadline even while no output comes.
    if (poll(polls, static_cast<nfds_t>(n), 50) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      for (int k = 0; k < n; ++k) {
        if (polls[k].fd != fds[i] || polls[k].revents == 0) continue;
        char buf[4096];
        // A read of 0 (end of file) or an error closes that pipe and stops polling it.
        const ssize_t got = read(fds[i], buf, sizeof buf);
        if (got > 0) {
          into[i]->append(buf, static_cast<size_t>(got));
        } else {
          close(fds[i]);
          fds[i] = -1;
        }
      }
    }
  }
  for (int fd : fds) {
    if (fd >= 0) close(fd);
  }
  if (pid < 0) return end;
  if (!waited) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return end;
  }
  end.in_time = true;
  // ru_maxrss is in kilobytes on Linux.
  end.peak_kb = usage.ru_maxrss;
  if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

Child::~Child() {
  Stop(pid, 5);
}

bool Child::Start(std::vector<std::string> argv, const std::vector<std::string>& env,
                  long long file_size_limit) {
  int fds[2];
  // The write end's number goes to the program as its last argument. The parent closes its own
  // copy, so the read ends at end of file once the child closes it or dies.
  if (pipe(fds) != 0) return false;
  argv.push_back(std::to_string(fds[1]));
  pid = Spawn(argv, env, fds[1], "", file_size_limit);
  close(fds[1]);
  std::string said;
  const double end = Now() + 30;
  // One byte at a time, so reading stops at the first newline. Only an exact first line of "ready"
  // within 30 s counts as started.
  while (Now() < end && said.find('\n') == std::string::npos) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    said += c;
  }
  close(fds[0]);
  return said == "ready\n";
}

int Child::End_With(int signal_number) {
  kill(pid, signal_number);
  const int status = Wait_Exit(pid, 1.0);
  // pid is kept when the child is not gone within a second, so the destructor can still stop it.
  if (status != -1) pid = -1;
  return status;
}

DefaultSignals::DefaultSignals(const std::vector<int>& signals) {
  // Ignored signals stay ignored across exec. Any that the test process inherited ignored (plain
  // handlers only) are set to default for the children and remembered.
  for (int s : signals) {
    struct sigaction now {};
    if (sigaction(s, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 &&
        now.sa_handler == SIG_IGN) {
      signal(s, SIG_DFL);
      ignored_.push_back(s);
    }
  }
  getrlimit(RLIMIT_CORE, &core_);
  const rlimit none{0, core_.rlim_max};
  // The soft core limit drops to 0 and the hard limit is kept, so a child ended by a signal leaves
  // no core file; the destructor puts the old limits back.
  setrlimit(RLIMIT_CORE, &none);
}

DefaultSignals::~DefaultSignals() {
  for (int s : ignored_) signal(s, SIG_IGN);
  setrlimit(RLIMIT_CORE, &core_);
}
