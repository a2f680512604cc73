#include "nuvrel_null_fluid/black_mirror.hpp"

#include <cmath>

namespace nuvrel_null_fluid {

// Neither part is simplified: the real part keeps its factor w above and
// below the line, so its rounding is that of the steps as written.
DielectricValue BlackMirrorOptics::dielectric() const {
  const double w = omega;
  const double wp2 = omega_p * omega_p;
  const double gc = gamma_coll;
  const double w2 = w * w;
  const double gc2 = gc * gc;
  const double w2_gc2 = w2 + gc2;
  const double denom = w * w2_gc2;
  // omega_p plays no part here; a NaN denom goes on to the formulas.
  if (std::fabs(denom) < 1e-30) return {.re = 1.0, .im = +0.0};
  const double wp2_w = wp2 * w;
  const double re_quotient = wp2_w / denom;
  const double re = 1.0 - re_quotient;
  const double wp2_gc = wp2 * gc;
  const double im = wp2_gc / denom;
  return {.re = re, .im = im};
}

// The modulus is formed plainly, without rescaling: a part beyond about
// 1e154 overflows it to infinity and the reflectivity to NaN.
double BlackMirrorOptics::reflectivity() const {
  const DielectricValue eps = dielectric();
  const double re2 = eps.re * eps.re;
  const double im2 = eps.im * eps.im;
  const double modulus_sq = re2 + im2;
  const double eps_abs = std::sqrt(modulus_sq);
  const double n_abs = std::sqrt(eps_abs);
  const double below = n_abs - 1.0;
  const double above = n_abs + 1.0;
  const double ratio = below / above;
  return ratio * ratio;
}

}  // namespace nuvrel_null_fluid
