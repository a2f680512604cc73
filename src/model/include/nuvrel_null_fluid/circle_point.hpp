#pragma once

#include <array>
#include <cstdint>

namespace nuvrel_null_fluid {

// Point k of n equally spaced points on the circle of the unit three-sphere
// at polar angle theta_deg from the fourth axis: sin(theta) cos(phi),
// sin(theta) sin(phi), +0.0, cos(theta), with phi = 2 pi k / n. Neither k
// nor n is reduced or tested.
std::array<double, 4> circlePoint(std::uint32_t k, std::uint32_t n, double theta_deg);

}  // namespace nuvrel_null_fluid
