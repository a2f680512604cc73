#include "nuvrel_null_fluid/immersion.hpp"

namespace nuvrel_null_fluid {

double immersionDepth(std::uint32_t n, NullFluidConfig cfg) {
  const double depth_unit = cfg.d0();
  const double level = static_cast<double>(n);  // exact for every unsigned 32-bit value
  const double half_level = level + 0.5;        // exact: at most 34 significant bits
  return depth_unit * half_level;
}

}  // namespace nuvrel_null_fluid
