/*
 * Pure decisions from facts about the environment: line mode and progress display, colour, and the
 * progress descriptor's number.
 */
#include "output.hpp"

#include <charconv>
#include <cstring>

namespace runner {

Output chooseOutput(bool stderr_is_tty, std::string_view term, bool progress_fd_open) {
  const OutputMode mode = stderr_is_tty ? OutputMode::terminal : OutputMode::plain;
  // An open progress descriptor wins even when stderr is a terminal.
  if (progress_fd_open) return {mode, Display::descriptor};
  // A terminal named dumb gets no redrawn line.
  if (stderr_is_tty && term != "dumb") return {mode, Display::terminal};
  return {mode, Display::none};
}

bool chooseColor(bool stderr_is_tty, const char* no_color, const char* clicolor_force) {
  const auto set = [](const char* value) { return value != nullptr && value[0] != '\0'; };
  // A non-empty no-colour setting overrides both a terminal and the force setting.
  if (set(no_color)) return false;
  return stderr_is_tty || set(clicolor_force);
}

std::optional<int> parseProgressFd(const char* value) {
  if (value == nullptr) return std::nullopt;
  const char* end = value + std::strlen(value);
  // from_chars would take a leading minus sign; a descriptor has none.
  if (value == end || *value < '0' || *value > '9') return std::nullopt;
  int fd = 0;
  const auto [stop, error] = std::from_chars(value, end, fd);
  // Rejects overflow past int and trailing text: "12a" stops at 'a'.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return fd;
}

}  // namespace runner
