// run_child.h -- a program run by a test to its end: the environment
// changed, its output caught (or sent into a pipe that nobody reads), and
// killed when it outlives the test's limit, so a fault never hangs a test.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

struct ChildRun {
  std::vector<std::string> set;    // "NAME=value"
  std::vector<std::string> unset;  // names taken out of the environment
  bool closed_pipe = false;        // output and errors into a pipe already closed for reading
  int fd3 = -1;                    // when not -1: handed to the child as its descriptor 3
  double limit = 30;               // seconds
  std::string folder;              // when not empty: the child's working folder
  // When not negative: no file the child writes grows past this many bytes,
  // and a write beyond fails as on a full disk (SIGXFSZ ignored).
  long long file_size_limit = -1;
  std::string out_path;  // when not empty: standard output goes to this existing file
};

struct ChildEnd {
  bool in_time = false;  // false: it was killed at the limit
  int status = -1;       // its exit status; -1 when a signal ended it
  int signal = 0;        // the signal that ended it
  long peak_kb = 0;      // the most memory it held at once (resident), in KiB
  std::string out;       // standard output (empty with closed_pipe)
  std::string err;       // standard error (empty with closed_pipe)
};

ChildEnd Run_Child(const std::vector<std::string>& argv, const ChildRun& how);

// A child that says "ready" on a pipe once it is in the state its test
// wants: started with the arguments, the pipe's write end as its last one.
struct Child {
  pid_t pid = -1;
  ~Child();
  // True once it said "ready" (within the limit). No file it writes grows
  // past file_size_limit bytes when that is not negative.
  bool Start(std::vector<std::string> argv, const std::vector<std::string>& env,
             long long file_size_limit = -1);
  // Sends the signal; the exit status if the child is gone within a second.
  int End_With(int signal_number);
};

// While it lives, the children started here find these signals at their
// defaults even where this process ignores them (a shell's background job
// does), and write no core file when a signal ends them.
class DefaultSignals {
 public:
  explicit DefaultSignals(const std::vector<int>& signals);
  ~DefaultSignals();
  DefaultSignals(const DefaultSignals&) = delete;
  DefaultSignals& operator=(const DefaultSignals&) = delete;

 private:
  std::vector<int> ignored_;  // ignored here before, and again after
  rlimit core_{};
};
