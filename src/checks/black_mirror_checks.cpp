/*
 * Two checks of the Drude mirror at equal plasma and seen frequency: a collision rate nine orders
 * below them must give a reflectivity above 0.9, and one equal to them a reflectivity below 1.
 */
#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expect;

Status blackMirrorHighReflectivity() {
  constexpr BlackMirrorOptics mirror{.omega_p = 1e15, .gamma_coll = 1e6, .omega = 1e15};
  const double R = mirror.reflectivity();
  RUNNER_TRY(expect(R > 0.9));
  return runner::success;
}

Status blackMirrorLowerReflectivity() {
  constexpr BlackMirrorOptics mirror{.omega_p = 1e15, .gamma_coll = 1e15, .omega = 1e15};
  const double R = mirror.reflectivity();
  RUNNER_TRY(expect(R < 1.0));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
