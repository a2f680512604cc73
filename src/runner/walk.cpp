/*
 * Runs checks one at a time. runOne turns a check's Status and CheckContext into an Outcome.
 * runAll walks the table, drives the progress display, writes verdicts and tallies them, then
 * writes the summary and returns 1 if anything failed, leaked or logged an error.
 */
#include "walk.hpp"

#include <string>

#include "check_context.hpp"
#include "format.hpp"
#include "io.hpp"
#include "progress.hpp"
#include "report.hpp"

namespace runner {

Outcome runOne(const Entry& entry) {
  // The context spans the call to func and is read after it returns.
  const CheckContext context;
  const Status status = entry.func();
  Outcome outcome;
  if (status.skipped()) {
    outcome.skipped = true;
  } else if (!status.ok()) {
    outcome.failure = status.failure();
  }
  outcome.leaked = context.leaked();
  outcome.errors_logged = context.errorsLogged();
  return outcome;
}

int runAll(Table table, Output output, int progress_fd) {
  const bool plain = output.mode == OutputMode::plain;
  // An empty table gets Display::none, so no progress thread is started.
  ProgressDisplay display(table.empty() ? Display::none : output.display, progress_fd);
  Tally tally;
  std::string line;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Entry& entry = table[i];
    line.clear();
    appendPosition(line, i, table.size(), entry.name);
    line.append("...");
    if (plain) io::writeStderr(line);
    display.show(i, table.size(), entry.name);

    const Outcome outcome = runOne(entry);
    if (outcome.leaked) ++tally.leaked;
    tally.errors_logged += outcome.errors_logged;

    // In a terminal only the lines worth keeping are printed, each whole.
    const auto finish = [&](std::string_view verdict) {
      // In plain mode the position was already written before the check ran, so only the verdict
      // follows it. Otherwise position and verdict go out as one write.
      std::string text = plain ? std::string() : line;
      text.append(verdict);
      io::writeStderr(text);
    };
    if (outcome.skipped) {
      ++tally.skipped;
      finish("SKIP\n");
    } else if (outcome.failed()) {
      ++tally.failed;
      finish("FAIL (" + std::string(outcome.failure->name) + ")\n");
    } else {
      ++tally.passed;
      // Outside plain mode a pass prints nothing.
      if (plain) io::writeStderr("OK\n");
    }
  }
  // Stopped before the summary, so the progress line is erased first.
  display.stop();
  io::writeStderr(summary(tally, table.size()));
  // Leaks or logged errors fail the run even when every check passed.
  const bool bad = tally.failed != 0 || tally.leaked != 0 || tally.errors_logged != 0;
  return bad ? 1 : 0;
}

}  // namespace runner
