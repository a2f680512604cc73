#include "runner/panic.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "format.hpp"
#include "io.hpp"
#include "trace.hpp"

namespace runner {

void panic(std::string_view message) {
  std::string line = "thread ";
  appendDecimal(line, static_cast<std::uint64_t>(::gettid()));
  line.append(" panic: ").append(message).append("\n");
  // Held until the abort: no progress redraw and no other thread's line can
  // land between the message and its trace.
  io::stderrLock().lock();
  io::abandonProgress();
  (void)io::writeAll(STDERR_FILENO, line);
  trace::writeStackTrace({.demangle = true});
  std::abort();
}

}  // namespace runner
