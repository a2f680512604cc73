// A table with one check of each outcome the protocol reports, served by the
// real runner, so tests can read the flags and counts from outside.
#include <unistd.h>

#include <array>
#include <cstdio>

#include "runner/context.hpp"
#include "runner/expect.hpp"
#include "runner/runner.hpp"

namespace {

using runner::Entry;
using runner::Status;

Status passes() { return runner::success; }
Status fails() { return runner::expect(false); }
Status skips() { return runner::SkipCheck; }

Status leaks() {
  (void)runner::allocator()->allocate(16);
  return runner::success;
}

Status logsTwoErrors() {
  runner::log(runner::LogLevel::err, "first");
  runner::log(runner::LogLevel::warn, "a warning is no error");
  runner::log(runner::LogLevel::info, "dropped at the warning level");
  runner::log(runner::LogLevel::err, "second");
  return runner::success;
}

// Both ways a check can reach descriptor 1: through stdio and raw.
Status printsToStdout() {
  std::printf("printf to stdout\n");
  std::fflush(stdout);
  constexpr char raw[] = "raw write to fd 1\n";
  (void)::write(1, raw, sizeof raw - 1);
  return runner::success;
}

Status leaksLogsAndFails() {
  (void)runner::allocator()->allocate(8);
  runner::log(runner::LogLevel::err, "third");
  return runner::expect(false);
}

constexpr std::array table{
    Entry{"fixture.test.pass", passes},
    Entry{"fixture.test.fail", fails},
    Entry{"fixture.test.skip", skips},
    Entry{"fixture.test.leak", leaks},
    Entry{"fixture.test.log: two errors", logsTwoErrors},
    Entry{"fixture.test.stdout: prints", printsToStdout},
    Entry{"fixture.test.all at once", leaksLogsAndFails},
};

}  // namespace

int main(int argc, char** argv) { return runner::runMain(argc, argv, table); }

// Fixture checks leak on purpose, for the runner to count; the leak
// sanitizer, where built in, would report them again at exit.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
