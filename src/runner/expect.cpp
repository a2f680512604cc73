#include "runner/expect.hpp"

#include <cmath>
#include <string>

#include "format.hpp"
#include "io.hpp"
#include "runner/panic.hpp"

namespace runner {

Status expectApproxEqAbs(double expected, double actual, double tolerance) {
  if (!(tolerance >= 0.0)) panic("reached unreachable code");
  if (expected == actual) return success;
  if (!std::isnan(expected) && !std::isnan(actual)) {
    const double diff = expected - actual;
    if (std::fabs(diff) <= tolerance) return success;
  }

  DoubleText a, t, e;
  std::string message;
  message.append("actual ").append(formatDouble(actual, a));
  message.append(", not within absolute tolerance ").append(formatDouble(tolerance, t));
  message.append(" of expected ").append(formatDouble(expected, e)).append("\n");
  io::writeStderr(message);
  return TestExpectedApproxEqAbs;
}

}  // namespace runner
