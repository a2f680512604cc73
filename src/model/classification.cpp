#include "nuvrel_null_fluid/classification.hpp"

namespace nuvrel_null_fluid {

// Ordered comparisons only: a NaN fails its own test and passes on to the next.
SpectralClass SpectralClassConfig::classify(double energy, double gamma_width, double tau) const {
  if (energy > energy_threshold) return SpectralClass::gamma;
  if (gamma_width < gamma_threshold) return SpectralClass::alpha;
  if (tau > tau_threshold) return SpectralClass::beta;
  return SpectralClass::gamma;
}

}  // namespace nuvrel_null_fluid
