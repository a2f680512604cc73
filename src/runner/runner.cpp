/*
 * Prepares the process and reads the command line. It then either serves the protocol, or runs
 * every check with output chosen from whether stderr is a terminal, TERM, and a usable progress
 * descriptor.
 */
#include "runner/runner.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "command_line.hpp"
#include "output.hpp"
#include "protocol/serve.hpp"
#include "runner/panic.hpp"
#include "startup.hpp"
#include "walk.hpp"

namespace runner {

int runMain(int argc, char** argv, Table table) {
  prepareProcess();

  // argv[0] is skipped. An argc of 0 gives an empty list, not a negative size.
  const auto command = parseCommandLine({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
  if (!command) panic("unrecognized command line argument");
  // Returns before TERM or the progress variable is read.
  if (*command == Command::listen) return protocol::serve(table);

  const char* term = std::getenv("TERM");
  const std::optional<int> named_fd = parseProgressFd(std::getenv(progress_fd_variable));
  // A number that names no open descriptor is ignored, like any other junk.
  const int progress_fd = named_fd && ::fcntl(*named_fd, F_GETFD) != -1 ? *named_fd : -1;
  const Output output =
      chooseOutput(::isatty(STDERR_FILENO) == 1, term != nullptr ? term : "", progress_fd >= 0);
  return runAll(table, output, progress_fd);
}

}  // namespace runner
