/*
 * Two checks of operationalTimeSpectrum on defaults: at r = 0 it must exceed 1e10, and at r = 1 it
 * must lie strictly between 0 and 1e10.
 */
#include "checks.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/expect.hpp"

namespace nuvrel_null_fluid::checks {

using runner::expect;

Status timeSpectrumDivergesAtZero() {
  const auto cfg = NullFluidConfig::initDefault();
  const double T = operationalTimeSpectrum(0.0, cfg);
  RUNNER_TRY(expect(T > 1e10));
  return runner::success;
}

Status timeSpectrumFiniteAtR0() {
  const auto cfg = NullFluidConfig::initDefault();
  const double T = operationalTimeSpectrum(1.0, cfg);
  // An ordered comparison with NaN fails, so a NaN result already fails here.
  RUNNER_TRY(expect(T < 1e10));
  RUNNER_TRY(expect(T > 0.0));
  return runner::success;
}

}  // namespace nuvrel_null_fluid::checks
