/*
 * Builds the run's closing text from a Tally. A line for logged errors and a line for leaks are
 * added only when their counts are nonzero.
 */
#include "report.hpp"

#include "format.hpp"

namespace runner {

std::string summary(const Tally& tally, std::size_t count) {
  std::string text;
  // An empty table with nothing passed still gives "All 0 tests passed."; otherwise, for example,
  // "3 passed; 1 skipped; 0 failed."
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

}  // namespace runner
