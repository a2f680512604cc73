// A table with one check of each outcome the protocol reports, served by the
// real runner, so tests can read the flags and counts from outside.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// Logs the descriptors the process holds while serving, and fails unless
// they are 0, 1 and 2 and one more, close-on-exec: the frames', which no
// process a check starts may inherit.
Status holdsOnlyItsDescriptors() {
  DIR* listing = ::opendir("/proc/self/fd");
  if (listing == nullptr) return runner::TestUnexpectedResult;
  std::vector<int> open;
  while (const dirent* entry = ::readdir(listing)) {
    if (entry->d_name[0] == '.') continue;
    const int fd = std::atoi(entry->d_name);
    if (fd != ::dirfd(listing)) open.push_back(fd);
  }
  ::closedir(listing);
  std::sort(open.begin(), open.end());
  std::string text = "descriptors:";
  bool expected = open.size() == 4;
  for (std::size_t i = 0; i < open.size(); ++i) {
    const bool close_on_exec = (::fcntl(open[i], F_GETFD) & FD_CLOEXEC) != 0;
    text += " " + std::to_string(open[i]) + (close_on_exec ? " (close-on-exec)" : "");
    expected = expected && (i < 3 ? open[i] == static_cast<int>(i) && !close_on_exec : close_on_exec);
  }
  runner::log(runner::LogLevel::warn, text);
  return runner::expect(expected);
}

constexpr std::array table{
    Entry{"fixture.test.pass", passes},
    Entry{"fixture.test.fail", fails},
    Entry{"fixture.test.skip", skips},
    Entry{"fixture.test.leak", leaks},
    Entry{"fixture.test.log: two errors", logsTwoErrors},
    Entry{"fixture.test.stdout: prints", printsToStdout},
    Entry{"fixture.test.all at once", leaksLogsAndFails},
    Entry{"fixture.test.descriptors: only its own", holdsOnlyItsDescriptors},
};

}  // namespace

int main(int argc, char** argv) { return runner::runMain(argc, argv, table); }

// Fixture checks leak on purpose, for the runner to count; the leak
// sanitizer, where built in, would report them again at exit.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
