#include "nuvrel_null_fluid/config.hpp"

#include <cmath>

namespace nuvrel_null_fluid {

double NullFluidConfig::kappaPhi() const { return eps_chi / eps_omega; }

// A true division: multiplying by 1/1.5 would round differently.
double NullFluidConfig::d0() const { return d_k / 1.5; }

double NullFluidConfig::cPhi() const {
  const double root = std::sqrt(n_omega);
  return c_light / root;
}

}  // namespace nuvrel_null_fluid
