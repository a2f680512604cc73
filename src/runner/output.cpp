#include "output.hpp"

namespace runner {

OutputMode chooseOutput(bool stderr_is_tty, std::string_view term) {
  if (!stderr_is_tty) return OutputMode::plain;
  if (term == "dumb") return OutputMode::terminal;
  return OutputMode::terminal_progress;
}

}  // namespace runner
