#pragma once

#include <cstdint>

namespace runner::trace {

struct Options {
  // Start at the frame executing this address (a fault's instruction);
  // zero starts at the caller of writeStackTrace.
  std::uintptr_t from_pc = 0;
  // Demangled names allocate, so the fault handler keeps the linker's.
  bool demangle = false;
};

// Writes "stack trace:\n" and one line per frame to stderr:
//     at {function} ({file}:{line})   with debug information
//     at {symbol} (0x{pc})            with only a symbol
//     at 0x{pc}                       with neither
//     ...                             when cut after `max_frames`
// Takes no lock and, without `demangle`, allocates nothing but libbacktrace's
// own mmap'd memory, so the fault handler may call it. Function names are
// bold when colour is chosen; that choice is made here, only when needed.
void writeStackTrace(const Options& options);

inline constexpr int max_frames = 64;

}  // namespace runner::trace
