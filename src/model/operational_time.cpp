#include "nuvrel_null_fluid/operational_time.hpp"

#include <cmath>
#include <limits>

#include "nuvrel_null_fluid/density.hpp"

namespace nuvrel_null_fluid {

double operationalTimeSpectrum(double r_ratio, NullFluidConfig cfg) {
  const double shift_deg = cfg.delta_deg * r_ratio;
  // From 90 itself, not from theta_crit_deg + delta_deg: the two part
  // whenever a configuration does not add up to 90.
  const double theta_r = 90.0 - shift_deg;
  const double rho_r = nullFluidDensityExact(theta_r, cfg.theta_crit_deg);
  const double delta_rad = deg_to_rad * cfg.delta_deg;
  const double s = std::sin(delta_rad);
  const double sin2_delta = s * s;
  const double arg = delta_rad * r_ratio;
  const double t = std::sin(arg);
  const double sin2_arg = t * t;
  const double d_sigma = sin2_arg / sin2_delta;
  // The time diverges as d_sigma vanishes; answer with the largest finite
  // double instead. A NaN d_sigma fails the test and propagates.
  if (d_sigma < 1e-10) return std::numeric_limits<double>::max();
  const double coupled = cfg.kappa * rho_r;
  const double numerator = 1.0 + coupled;
  return numerator / d_sigma;
}

}  // namespace nuvrel_null_fluid
