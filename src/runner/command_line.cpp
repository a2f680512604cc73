#include "command_line.hpp"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

namespace runner {
namespace {

// Decimal, or after a 0x, 0o or 0b prefix, as a build tool may write it.
// from_chars takes no sign for an unsigned type and refuses an empty text,
// so a bare prefix and a sign fail along with any overflow.
bool isUnsigned32(std::string_view text) {
  int base = 10;
  for (const auto& [prefix, prefix_base] : {std::pair{"0x", 16}, {"0o", 8}, {"0b", 2}}) {
    if (text.starts_with(prefix)) {
      text.remove_prefix(2);
      base = prefix_base;
      break;
    }
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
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
