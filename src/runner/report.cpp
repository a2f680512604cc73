#include "report.hpp"

#include <string>

#include "format.hpp"
#include "io.hpp"
#include "progress.hpp"
#include "walk.hpp"

namespace runner {
namespace {

struct Tally {
  std::size_t passed = 0;
  std::size_t skipped = 0;
  std::size_t failed = 0;
  std::size_t leaked = 0;
  std::uint64_t errors_logged = 0;
};

std::string summary(const Tally& tally, std::size_t count) {
  std::string text;
  if (tally.passed == count) {
    text.append("All ");
    appendDecimal(text, count);
    text.append(" tests passed.\n");
  } else {
    appendDecimal(text, tally.passed);
    text.append(" passed; ");
    appendDecimal(text, tally.skipped);
    text.append(" skipped; ");
    appendDecimal(text, tally.failed);
    text.append(" failed.\n");
  }
  if (tally.errors_logged != 0) {
    appendDecimal(text, tally.errors_logged);
    text.append(" errors were logged.\n");
  }
  if (tally.leaked != 0) {
    appendDecimal(text, tally.leaked);
    text.append(" tests leaked memory.\n");
  }
  return text;
}

}  // namespace

int runAll(Table table, Output output, int progress_fd) {
  const bool plain = output.mode == OutputMode::plain;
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
      if (plain) io::writeStderr("OK\n");
    }
  }
  display.stop();
  io::writeStderr(summary(tally, table.size()));
  const bool bad = tally.failed != 0 || tally.leaked != 0 || tally.errors_logged != 0;
  return bad ? 1 : 0;
}

}  // namespace runner
