#pragma once

#include <memory_resource>
#include <string_view>

// Services the runner offers the check that is running now.
namespace runner {

// A fresh leak-checking allocator for each check: whatever is still
// allocated from it when the check returns counts the check as leaked.
std::pmr::memory_resource* allocator();

enum class LogLevel { err, warn, info, debug };

// Messages above the check's level (warnings) in the enum's order, info and
// debug, are dropped; errors are counted and make the run fail.
void log(LogLevel level, std::string_view message);

}  // namespace runner
