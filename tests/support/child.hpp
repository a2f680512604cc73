#pragma once

#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// Where the child's stderr goes.
enum class Stderr {
  captured,     // a pipe, read into ChildResult::err
  terminal,     // a pseudo-terminal (raw, 80 columns), read into err
  closed,       // no descriptor 2 at all
  full,         // /dev/full: every write fails with ENOSPC
  closed_pipe,  // a pipe whose reading end is closed before the child starts
  // A non-blocking pipe of one page that is read only once it is nearly full
  // (or the child has ended), so the child meets EAGAIN; then read into err.
  late_pipe,
  // A regular file, empty at the start, read into err once the child has
  // ended: a file-size limit holds for files, not pipes.
  file,
  same_as_stdout,  // descriptor 2 a copy of descriptor 1, as 2>&1 makes it
};

// A resource limit set, soft and hard, in the child before exec.
struct Limit {
  int resource;  // RLIMIT_*
  rlim_t value;
};

// Where the child's stdout goes.
enum class Stdout {
  captured,  // a pipe, read into ChildResult::out
  terminal,  // a pseudo-terminal of its own (raw, 120 columns), read into out
  closed,    // no descriptor 1 at all
  full,      // /dev/full: every write fails with ENOSPC
  file,      // a regular file, read into out once the child has ended
  // The child's controlling terminal opened as /dev/tty: stderr's terminal
  // (Stderr::terminal) by another name, read into err with it.
  controlling_terminal,
};

struct ChildSpec {
  std::vector<std::string> argv;  // argv[0] is the program's path
  // Changes to this process's environment: a value sets, nullopt unsets.
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  std::string stdin_data;
  Stderr stderr_to = Stderr::captured;
  // When set, the child gets a pipe at this descriptor, read into `extra`.
  std::optional<int> extra_fd;
  bool extra_is_file = false;  // there a regular file instead, read likewise
  // When set, the child gets at this descriptor the writing end of a pipe
  // that is full and that nobody reads (its descriptor blocking).
  std::optional<int> full_pipe_fd;
  std::vector<Limit> limits;
  // When set, a child still running this long after its start is killed
  // (SIGKILL), so a hang shows as a failed result instead of a stuck test.
  std::optional<std::chrono::seconds> kill_after;
  Stdout stdout_to = Stdout::captured;
  bool stdin_closed = false;  // no descriptor 0 at all
  // O_NONBLOCK on the child's stdin pipe.
  bool stdin_nonblocking = false;
  // O_NONBLOCK on the child's stdout pipe (captured), which is also shrunk
  // to one page and filled to the brim before the child starts, so its
  // first write cannot go through at once. The filling is not in `out`.
  bool stdout_nonblocking_full = false;
  // Neither feeds stdin nor reads stdout until the child first sleeps
  // waiting on a descriptor, or ends: a client slow to write and to read.
  bool hold_until_child_waits = false;
  // Blocked in the child before exec, as a parent's mask is handed down.
  std::vector<int> blocked_signals;
  // The width Stderr::terminal reports; 0 is a terminal of unknown width.
  unsigned short terminal_columns = 80;
};

struct ChildResult {
  std::string out;
  std::string err;
  std::string extra;
  int exit_code = -1;  // -1 when ended by a signal
  int signal = 0;      // the terminating signal, 0 when it exited
};

// Runs the program with stdin fed from `stdin_data` and stdout and stderr
// captured separately (or stderr put where `stderr_to` says), and waits for
// it.
ChildResult runChild(const ChildSpec& spec);

}  // namespace test_support
