#pragma once

#include <optional>
#include <span>

namespace runner {

enum class Command { run_all, listen };

// Null for any argument we do not know; the caller panics on it.
std::optional<Command> parseCommandLine(std::span<const char* const> args);

}  // namespace runner
