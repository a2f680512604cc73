#pragma once

namespace nuvrel_null_fluid {

// Both forms are +0.0 at and below the critical angle; above it the exact
// form squares the sine of the excess in radians, the small-angle form the
// excess itself.
double nullFluidDensityExact(double theta_deg, double theta_crit_deg);
double nullFluidDensitySmallAngle(double theta_deg, double theta_crit_deg);

}  // namespace nuvrel_null_fluid
