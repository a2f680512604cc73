#include "nuvrel_null_fluid/zone.hpp"

namespace nuvrel_null_fluid {

// Ordered comparisons: a NaN on either side is never a risk.
bool NullFluidZone::cnedRisk() const { return sigma_e < cned_threshold; }

bool ChemicalSpecies::cnedRisk() const { return coupling > cned_threshold; }

}  // namespace nuvrel_null_fluid
