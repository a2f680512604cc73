#pragma once

#include <string_view>

namespace runner {

// Prints "thread {id} panic: {message}" and a stack trace to stderr, then
// ends the process by SIGABRT.
[[noreturn]] void panic(std::string_view message);

}  // namespace runner
