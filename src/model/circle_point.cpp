#include "nuvrel_null_fluid/circle_point.hpp"

#include <cmath>

#include "nuvrel_null_fluid/config.hpp"

namespace nuvrel_null_fluid {

std::array<double, 4> circlePoint(std::uint32_t k, std::uint32_t n, double theta_deg) {
  // Exactly twice the double nearest pi.
  constexpr double two_pi = 6.283185307179586;
  const double theta_rad = theta_deg * deg_to_rad;
  // (2 pi k) / n: neither 2 pi (k / n) nor (2 pi / n) k, which round differently.
  const double k_value = static_cast<double>(k);
  const double turn = two_pi * k_value;
  const double n_value = static_cast<double>(n);
  const double phi_rad = turn / n_value;
  const double st = std::sin(theta_rad);
  const double ct = std::cos(theta_rad);
  const double cos_phi = std::cos(phi_rad);
  const double sin_phi = std::sin(phi_rad);
  const double x0 = st * cos_phi;
  const double x1 = st * sin_phi;
  return {x0, x1, +0.0, ct};
}

}  // namespace nuvrel_null_fluid
