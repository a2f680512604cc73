#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct ChildSpec {
  std::vector<std::string> argv;  // argv[0] is the program's path
  // Changes to this process's environment: a value sets, nullopt unsets.
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  std::string stdin_data;
};

struct ChildResult {
  std::string out;
  std::string err;
  int exit_code = -1;  // -1 when ended by a signal
  int signal = 0;      // the terminating signal, 0 when it exited
};

// Runs the program with stdin fed from `stdin_data` and stdout and stderr
// captured separately, and waits for it.
ChildResult runChild(const ChildSpec& spec);

}  // namespace test_support
