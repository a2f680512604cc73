#include "nuvrel_null_fluid/zone.hpp"

namespace nuvrel_null_fluid {

// A quotient by the finished speed: L * sqrt(n_omega) / c_light would
// differ in the last bit for some lengths.
double NullFluidZone::infoTime(double L) const {
  const double speed = cfg.cPhi();
  return L / speed;
}

// Ordered comparisons: a NaN on either side is never a risk.
bool NullFluidZone::cnedRisk() const { return sigma_e < cned_threshold; }

bool ChemicalSpecies::cnedRisk() const { return coupling > cned_threshold; }

}  // namespace nuvrel_null_fluid
