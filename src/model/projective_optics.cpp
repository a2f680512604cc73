#include "nuvrel_null_fluid/projective_optics.hpp"

#include <cmath>

namespace nuvrel_null_fluid {

ProjectiveOptics ProjectiveOptics::compute(NullFluidConfig cfg) {
  // Exactly twice the double nearest pi.
  constexpr double two_pi = 6.283185307179586;
  const double kp = cfg.kappaPhi();
  const double sqrt_kp = std::sqrt(kp);
  const double n_abs = cfg.n_omega * sqrt_kp;
  const double lambda = cfg.c_light / cfg.f_phi;
  // One rounded product as the divisor, not two divisions in turn.
  const double two_pi_n_abs = two_pi * n_abs;
  const double delta = lambda / two_pi_n_abs;
  return {.kappa_phi = kp, .n_null_abs = n_abs, .lambda_phi = lambda, .delta_opt = delta};
}

}  // namespace nuvrel_null_fluid
