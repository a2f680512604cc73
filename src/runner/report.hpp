#pragma once

#include "output.hpp"
#include "runner/check.hpp"

namespace runner {

// Walks the table in order on this thread, prints each outcome and the
// summary as `output` says, and returns the exit status. `progress_fd` is
// where Display::descriptor draws.
int runAll(Table table, Output output, int progress_fd = -1);

}  // namespace runner
