#pragma once

#include "output.hpp"
#include "runner/check.hpp"

namespace runner {

// Walks the table in order on this thread, prints each outcome and the
// summary in `mode`, and returns the exit status.
int runAll(Table table, OutputMode mode);

}  // namespace runner
