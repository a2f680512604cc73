/*
 * Checks of values derived from a configuration: the ratio and d0 of a custom one, and what
 * ProjectiveOptics::compute gives on the defaults.
 */
#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expect;
using runner::expectApproxEqAbs;

Status configCustomParameters() {
  const NullFluidConfig cfg{
      .theta_crit_deg = 80.0,
      .delta_deg = 10.0,
      .n_omega = 1.5,
      .eps_omega = 3.0,
      .eps_chi = 1.2,
      .c_light = 300000000.0,
      .f_phi = 2000000000000.0,
      .d_k = 0.01,
      .kappa = 5.0,
  };
  // The comparisons live apart from the configuration, so they can be run on any configuration
  // handed in.
  return configCustomParametersOf(cfg);
}

Status configCustomParametersOf(const NullFluidConfig& cfg) {
  // 1.2 / 3.0 is the double just below 0.4: it holds by the tolerance, not by equality.
  const double ratio = cfg.eps_chi / cfg.eps_omega;
  RUNNER_TRY(expectApproxEqAbs(ratio, 0.4, 1e-10));
  // d0 is 0.01 / 1.5, about 0.0066667, held to within 1e-15.
  RUNNER_TRY(expectApproxEqAbs(cfg.d0(), 0.006666666666666667, 1e-15));
  return runner::success;
}

Status projectiveOpticsComputeValues() {
  const auto cfg = NullFluidConfig::initDefault();
  const auto optics = ProjectiveOptics::compute(cfg);
  // The expected value is the default eps_chi over eps_omega, 1.8 / 4.2, which is 3/7 rounded to a
  // double.
  RUNNER_TRY(expectApproxEqAbs(optics.kappa_phi, 0.42857142857142855, 1e-10));
  RUNNER_TRY(expect(optics.n_null_abs > 1.0));
  RUNNER_TRY(expect(optics.n_null_abs < 2.0));
  RUNNER_TRY(expect(optics.delta_opt > 1e-6));
  RUNNER_TRY(expect(optics.delta_opt < 0.001));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
