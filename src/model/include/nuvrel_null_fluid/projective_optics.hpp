#pragma once

#include "nuvrel_null_fluid/config.hpp"

namespace nuvrel_null_fluid {

// Optical quantities of the fluid, all derived in closed form from one
// configuration. Whatever the configuration gives, NaN and infinities
// included, is stored as it comes.
struct ProjectiveOptics {
  double kappa_phi;
  double n_null_abs;
  double lambda_phi;
  double delta_opt;

  static ProjectiveOptics compute(NullFluidConfig cfg);
};

}  // namespace nuvrel_null_fluid
