/*
 * Compares two doubles against an absolute tolerance. On a failure it writes one line, built in a
 * fixed stack array from formatDouble texts, and returns the TestExpectedApproxEqAbs failure.
 */
#include "runner/expect.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "format.hpp"
#include "io.hpp"
#include "runner/panic.hpp"

namespace runner {
namespace {

constexpr std::string_view before_actual = "actual ";
constexpr std::string_view before_tolerance = ", not within absolute tolerance ";
constexpr std::string_view before_expected = " of expected ";
constexpr std::string_view after_expected = "\n";

// Room for the whole message with the three numbers at their widest.
using MessageText = std::array<char, before_actual.size() + before_tolerance.size() + before_expected.size() +
                                         after_expected.size() + 3 * sizeof(DoubleText)>;

}  // namespace

Status expectApproxEqAbs(double expected, double actual, double tolerance) {
  // Written as a negated >= so that a NaN tolerance, for which every comparison is false, panics
  // along with a negative one.
  if (!(tolerance >= 0.0)) panic("reached unreachable code");
  // Lets equal infinities pass: inf - inf is NaN, which would fail the tolerance test below.
  if (expected == actual) return success;
  // A NaN on either side skips the test and fails, NaN against NaN included, since == was false
  // for it.
  if (!std::isnan(expected) && !std::isnan(actual)) {
    const double diff = expected - actual;
    if (std::fabs(diff) <= tolerance) return success;
  }

  // Built on the stack and written once: a check allocates nothing, even
  // when it fails.
  DoubleText a, t, e;
  const std::string_view parts[] = {
      before_actual,   formatDouble(actual, a),   before_tolerance, formatDouble(tolerance, t),
      before_expected, formatDouble(expected, e), after_expected,
  };
  // Each formatted number lies inside its own DoubleText, so the seven parts fit this array.
  MessageText message;
  char* end = message.data();
  for (const std::string_view part : parts) end = std::copy(part.begin(), part.end(), end);
  io::writeStderr({message.data(), static_cast<std::size_t>(end - message.data())});
  return TestExpectedApproxEqAbs;
}

}  // namespace runner
