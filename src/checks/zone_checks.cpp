#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expect;

// One species must be at risk and the other not, so a rule that always
// gives the same answer fails one of the two.
Status chemicalSpeciesCnedRisk() {
  RUNNER_TRY(expect(element_B.cnedRisk()));
  RUNNER_TRY(expect(!element_A.cnedRisk()));
  return runner::success;
}

Status zoneInfoTime() {
  const NullFluidZone zone{
      .cfg = NullFluidConfig::initDefault(),
      .r_0 = 0.5,
      .sigma_e = 4.0,
      .cned_threshold = 5.0,
  };
  const double tau = zone.infoTime(100.0);
  RUNNER_TRY(expect(tau > 1e-9));
  RUNNER_TRY(expect(tau < 1e-5));
  RUNNER_TRY(expect(zone.cnedRisk()));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
