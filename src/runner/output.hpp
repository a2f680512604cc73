#pragma once

#include <string_view>

namespace runner {

enum class OutputMode {
  plain,              // stderr is not a terminal: every line
  terminal,           // only SKIP and FAIL lines, no live display
  terminal_progress,  // as terminal, with the live progress display
};

OutputMode chooseOutput(bool stderr_is_tty, std::string_view term);

}  // namespace runner
