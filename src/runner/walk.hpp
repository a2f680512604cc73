#pragma once

#include "output.hpp"
#include "runner/check.hpp"

namespace runner {

// What one call of a check came to, as the summary and the build-tool
// protocol both report it.
struct Outcome {
  const Failure* failure = nullptr;  // null when passed or skipped
  bool skipped = false;
  bool leaked = false;
  unsigned errors_logged = 0;

  bool failed() const { return failure != nullptr; }
};

Outcome runOne(const Entry& entry);

// Walks the table in order on this thread, prints each outcome and the
// summary as `output` says, and returns the exit status. `progress_fd` is
// where Display::descriptor draws.
int runAll(Table table, Output output, int progress_fd = -1);

}  // namespace runner
