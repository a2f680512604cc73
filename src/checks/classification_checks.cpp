#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expect;

// Each class reached by its own test; the second input satisfies the tau
// test as well, which pins the width test ahead of it.
Status spectralClassify() {
  const auto sc = SpectralClassConfig::initDefault();
  RUNNER_TRY(expect(sc.classify(1.0, 0.1, 1.0) == SpectralClass::gamma));
  RUNNER_TRY(expect(sc.classify(-1.0, 1e-6, 1e10) == SpectralClass::alpha));
  RUNNER_TRY(expect(sc.classify(-1.0, 0.1, 10.0) == SpectralClass::beta));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
