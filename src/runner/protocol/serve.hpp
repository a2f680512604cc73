#pragma once

#include "runner/check.hpp"

namespace runner::protocol {

// Serves `table` to a build tool over stdin/stdout; returns the exit status.
int serve(Table table);

}  // namespace runner::protocol
