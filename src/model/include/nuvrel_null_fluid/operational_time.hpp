#pragma once

#include "nuvrel_null_fluid/config.hpp"

namespace nuvrel_null_fluid {

// Operational time over r_ratio = r / r_0. Where the angular factor
// vanishes (r_ratio near 0) it returns the largest finite double rather
// than dividing by almost nothing.
double operationalTimeSpectrum(double r_ratio, NullFluidConfig cfg);

}  // namespace nuvrel_null_fluid
