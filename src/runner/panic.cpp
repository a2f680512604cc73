#include "runner/panic.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "format.hpp"
#include "io.hpp"

namespace runner {

void panic(std::string_view message) {
  std::string line = "thread ";
  appendDecimal(line, static_cast<std::uint64_t>(::gettid()));
  line.append(" panic: ").append(message).append("\n");
  io::writeStderr(line);
  std::abort();
}

}  // namespace runner
