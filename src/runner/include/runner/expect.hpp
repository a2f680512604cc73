#pragma once

#include "runner/check.hpp"

namespace runner {

// Passes when the two are equal, or when neither is NaN and they differ by
// at most `tolerance`. On failure writes "actual A, not within absolute
// tolerance T of expected E\n" to stderr. A negative or NaN tolerance is a
// programming error and panics.
//
// A check passes each value on the side it means, and the message shows the
// sides as passed: some checks pass their computed value as `expected` and
// the value it is held against as `actual`, on purpose.
Status expectApproxEqAbs(double expected, double actual, double tolerance);

constexpr Status expect(bool ok) { return ok ? success : Status{TestUnexpectedResult}; }

}  // namespace runner
