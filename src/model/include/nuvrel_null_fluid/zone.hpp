#pragma once

#include <string_view>

#include "nuvrel_null_fluid/config.hpp"

namespace nuvrel_null_fluid {

struct NullFluidZone {
  NullFluidConfig cfg;  // the zone's own copy
  double r_0;           // carried for the zone's user; no query reads it
  double sigma_e;
  double cned_threshold;

  // Time for information to cross L at the speed cPhi of the zone's fluid.
  double infoTime(double L) const;

  // sigma_e strictly below cned_threshold; a NaN in either is no risk.
  bool cnedRisk() const;
};

// A species carries a CNED risk when its coupling to the fluid exceeds the
// level it tolerates, strictly; a NaN in either never counts as a risk.
struct ChemicalSpecies {
  std::string_view name;
  double coupling;
  double cned_threshold;

  bool cnedRisk() const;
};

inline constexpr ChemicalSpecies element_A{.name = "element_A", .coupling = 1.5, .cned_threshold = 5.0};
inline constexpr ChemicalSpecies element_B{.name = "element_B", .coupling = 7.2, .cned_threshold = 5.0};

}  // namespace nuvrel_null_fluid
