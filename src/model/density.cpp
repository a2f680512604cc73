#include "nuvrel_null_fluid/density.hpp"

#include <cmath>

#include "nuvrel_null_fluid/config.hpp"

namespace nuvrel_null_fluid {
namespace {

// The two forms must share the guard's result and diff_rad bit for bit.
double excessRad(double theta_deg, double theta_crit_deg) {
  const double diff_deg = theta_deg - theta_crit_deg;
  return deg_to_rad * diff_deg;
}

}  // namespace

double nullFluidDensityExact(double theta_deg, double theta_crit_deg) {
  if (theta_deg <= theta_crit_deg) return +0.0;
  const double diff_rad = excessRad(theta_deg, theta_crit_deg);
  const double s = std::sin(diff_rad);
  return s * s;
}

double nullFluidDensitySmallAngle(double theta_deg, double theta_crit_deg) {
  if (theta_deg <= theta_crit_deg) return +0.0;
  const double diff_rad = excessRad(theta_deg, theta_crit_deg);
  return diff_rad * diff_rad;
}

}  // namespace nuvrel_null_fluid
