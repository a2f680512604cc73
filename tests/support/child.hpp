#pragma once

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
};

struct ChildSpec {
  std::vector<std::string> argv;  // argv[0] is the program's path
  // Changes to this process's environment: a value sets, nullopt unsets.
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  std::string stdin_data;
  Stderr stderr_to = Stderr::captured;
  // When set, the child gets a pipe at this descriptor, read into `extra`.
  std::optional<int> extra_fd;
  // Blocked in the child before exec, as a parent's mask is handed down.
  std::vector<int> blocked_signals;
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
