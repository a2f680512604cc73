#pragma once

#include <cstdint>

#include "nuvrel_null_fluid/config.hpp"

namespace nuvrel_null_fluid {

// Depth of level n: the depth unit d0 times n + 0.5, exact for every n.
double immersionDepth(std::uint32_t n, NullFluidConfig cfg);

}  // namespace nuvrel_null_fluid
