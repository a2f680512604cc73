#pragma once

#include <optional>
#include <string_view>

namespace runner {

enum class OutputMode {
  plain,     // stderr is not a terminal: every line
  terminal,  // only the SKIP and FAIL lines
};

// Where the live progress display draws, if anywhere.
enum class Display {
  none,
  terminal,    // a line on stderr, redrawn in place
  descriptor,  // text lines on the descriptor the environment named
};

struct Output {
  OutputMode mode;
  Display display;

  friend bool operator==(const Output&, const Output&) = default;
};

// Names a descriptor to draw progress on instead of the terminal.
inline constexpr const char* progress_fd_variable = "NUVREL_NULL_FLUID_PROGRESS_FD";

// `progress_fd_open`: the variable named a descriptor that is open.
Output chooseOutput(bool stderr_is_tty, std::string_view term, bool progress_fd_open);

// Colour in stack traces. Null means the variable is unset.
bool chooseColor(bool stderr_is_tty, const char* no_color, const char* clicolor_force);

// The descriptor the progress variable names: a plain non-negative decimal
// int, nothing else. Whether it is open is for the caller to ask.
std::optional<int> parseProgressFd(const char* value);

}  // namespace runner
