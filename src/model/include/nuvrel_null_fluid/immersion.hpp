#pragma once

#include <cstdint>

#include "nuvrel_null_fluid/config.hpp"

namespace nuvrel_null_fluid {

// Depth of level n: the depth unit d0 times n + 0.5. The factor n + 0.5 is
// exact for every n, so the depth takes one rounding, that of the product.
double immersionDepth(std::uint32_t n, NullFluidConfig cfg);

}  // namespace nuvrel_null_fluid
