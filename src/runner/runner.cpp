#include "runner/runner.hpp"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "command_line.hpp"
#include "output.hpp"
#include "protocol/serve.hpp"
#include "report.hpp"
#include "runner/panic.hpp"

namespace runner {

int runMain(int argc, char** argv, Table table) {
  // A write to a closed pipe must fail quietly, not end the run.
  std::signal(SIGPIPE, SIG_IGN);

  const auto command = parseCommandLine({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
  if (!command) panic("unrecognized command line argument");
  if (*command == Command::listen) return protocol::serve(table);

  const char* term = std::getenv("TERM");
  return runAll(table, chooseOutput(::isatty(STDERR_FILENO) == 1, term != nullptr ? term : ""));
}

}  // namespace runner
