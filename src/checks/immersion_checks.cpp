#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expectApproxEqAbs;

Status immersionDepthHalfLevels() {
  const auto cfg = NullFluidConfig::initDefault();
  // Each depth is computed just before its own comparison, so a failure at
  // level 0 leaves level 1 uncomputed.
  const double depth_0 = immersionDepth(0, cfg);
  const double half_unit = cfg.d0() * 0.5;
  RUNNER_TRY(expectApproxEqAbs(depth_0, half_unit, 1e-15));
  const double depth_1 = immersionDepth(1, cfg);
  RUNNER_TRY(expectApproxEqAbs(depth_1, cfg.d_k, 1e-15));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
