/*
 * Five checks of nullFluidDensityExact under the default critical angle of 85 degrees: zero at and
 * below it, the squared sine of the 5-degree excess at 90, rising over 86 to 88, within two per
 * cent of the small-angle form at 85.5, and positive at 90.
 */
#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expect;
using runner::expectApproxEqAbs;

Status densityZeroBelowThetaCrit() {
  const auto cfg = NullFluidConfig::initDefault();
  RUNNER_TRY(expectApproxEqAbs(nullFluidDensityExact(80.0, cfg.theta_crit_deg), 0.0, 1e-10));
  // 85 equals the critical angle itself, so this exercises the guard's equal case, which returns
  // +0.0 without any sine.
  RUNNER_TRY(expectApproxEqAbs(nullFluidDensityExact(85.0, cfg.theta_crit_deg), 0.0, 1e-10));
  return runner::success;
}

Status densitySinSquaredAt90() {
  const auto cfg = NullFluidConfig::initDefault();
  const double rho = nullFluidDensityExact(90.0, cfg.theta_crit_deg);
  // sin(5 degrees) squared, fixed when the system is built.
  const double expected = 0.007596123493895969;
  // At 90 the excess over the 85-degree critical angle is 5 degrees, hence the squared sine of 5
  // degrees.
  RUNNER_TRY(expectApproxEqAbs(rho, expected, 1e-10));
  return runner::success;
}

Status densityIncreasesMonotonically() {
  const auto cfg = NullFluidConfig::initDefault();
  const double rho_86 = nullFluidDensityExact(86.0, cfg.theta_crit_deg);
  const double rho_87 = nullFluidDensityExact(87.0, cfg.theta_crit_deg);
  const double rho_88 = nullFluidDensityExact(88.0, cfg.theta_crit_deg);
  RUNNER_TRY(expect(rho_87 > rho_86));
  RUNNER_TRY(expect(rho_88 > rho_87));
  return runner::success;
}

Status densityAgreesWithSmallAngle() {
  const auto cfg = NullFluidConfig::initDefault();
  // An excess of 0.5 degrees is about 0.00873 rad; x squared over sin squared x is about 1 + x
  // squared / 3, roughly 1.000025, far inside the two per cent.
  const double rho_exact = nullFluidDensityExact(85.5, cfg.theta_crit_deg);
  const double rho_small = nullFluidDensitySmallAngle(85.5, cfg.theta_crit_deg);
  // Two per cent of the exact density.
  const double tolerance = rho_exact * 0.02;
  // The tolerance scales with the exact value, so this is a relative bound, not an absolute one.
  RUNNER_TRY(expectApproxEqAbs(rho_exact, rho_small, tolerance));
  return runner::success;
}

Status densityNotNothingAt90() {
  const auto cfg = NullFluidConfig::initDefault();
  const double rho = nullFluidDensityExact(90.0, cfg.theta_crit_deg);
  RUNNER_TRY(expect(rho > 0.0));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
