#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expect;
using runner::expectApproxEqAbs;

Status densityZeroBelowThetaCrit() {
  const auto cfg = NullFluidConfig::initDefault();
  RUNNER_TRY(expectApproxEqAbs(nullFluidDensityExact(80.0, cfg.theta_crit_deg), 0.0, 1e-10));
  RUNNER_TRY(expectApproxEqAbs(nullFluidDensityExact(85.0, cfg.theta_crit_deg), 0.0, 1e-10));
  return runner::success;
}

Status densitySinSquaredAt90() {
  const auto cfg = NullFluidConfig::initDefault();
  const double rho = nullFluidDensityExact(90.0, cfg.theta_crit_deg);
  // sin(5 degrees) squared, fixed when the system is built.
  const double expected = 0.007596123493895969;
  RUNNER_TRY(expectApproxEqAbs(rho, expected, 1e-10));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
