#pragma once

#include <sys/resource.h>

#include <optional>

namespace runner {

// What the process needs before the command line is read: the stack limit,
// the fault handlers, and a harmless SIGPIPE and SIGXFSZ. Only cheap system
// calls: a run pays at start for nothing it does not use.
void prepareProcess();

inline constexpr rlim_t wanted_stack_bytes = rlim_t{16} << 20;

// The soft stack limit to set: 16 MiB where the hard limit allows, or the
// hard limit below that; never lower than now. Null means leave it.
std::optional<rlim_t> raisedStackLimit(rlim_t soft, rlim_t hard);

}  // namespace runner
