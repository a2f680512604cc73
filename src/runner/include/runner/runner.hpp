#pragma once

#include "runner/check.hpp"

namespace runner {

// The process entry after main: reads the command line and runs `table`
// (or serves it to a build tool). Returns the exit status.
int runMain(int argc, char** argv, Table table);

}  // namespace runner
