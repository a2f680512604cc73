/*
 * Two checks of circlePoint: all twelve points at polar angle 80 degrees must lie on the unit
 * three-sphere, and point 0 of 8 at 70 degrees must have cos 70 degrees as its fourth coordinate.
 */
#include <cstdint>
#include <utility>

#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"
#include "runner/panic.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expectApproxEqAbs;

Status circlePointAllOnS3() {
  constexpr std::uint32_t n = 12;
  for (std::uint64_t k = 0; k < std::uint64_t{n}; ++k) {
    // The index is narrowed only after in_range confirms it fits; with n at 12 the panic cannot
    // fire.
    if (!std::in_range<std::uint32_t>(k)) runner::panic("circle index does not fit in 32 bits");
    const auto p = circlePoint(static_cast<std::uint32_t>(k), n, 80.0);
    // The squares are summed one step at a time in coordinate order, so the rounding is fixed, and
    // the result must be within 1e-10 of 1.
    const double x0_sq = p[0] * p[0];
    const double x1_sq = p[1] * p[1];
    const double x2_sq = p[2] * p[2];
    const double x3_sq = p[3] * p[3];
    const double sum_01 = x0_sq + x1_sq;
    const double sum_012 = sum_01 + x2_sq;
    const double norm_sq = sum_012 + x3_sq;
    RUNNER_TRY(expectApproxEqAbs(norm_sq, 1.0, 1e-10));
  }
  return runner::success;
}

Status circlePointCustomNAndTheta() {
  const auto p = circlePoint(0, 8, 70.0);
  // cos(70 degrees), fixed when the system is built.
  const double cos_70 = 0.3420201433256688;
  // The fourth coordinate is cos(theta) alone, whatever k and n are.
  RUNNER_TRY(expectApproxEqAbs(p[3], cos_70, 1e-10));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
