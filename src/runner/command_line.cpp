#include "command_line.hpp"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace runner {
namespace {

bool isUnsigned32(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::optional<Command> parseCommandLine(std::span<const char* const> args) {
  Command command = Command::run_all;
  for (const std::string_view arg : args) {
    if (arg == "--listen=-") {
      command = Command::listen;
    } else if (arg.starts_with("--seed=")) {
      // Accepted for the build tool's sake; the checks are deterministic.
      if (!isUnsigned32(arg.substr(7))) return std::nullopt;
    } else if (arg.starts_with("--cache-dir=")) {
      if (arg.size() == 12) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return command;
}

}  // namespace runner
