#pragma once

namespace nuvrel_null_fluid {

struct DielectricValue {
  double re;
  double im;
};

// A Drude mirror: plasma frequency, collision rate and the angular
// frequency it is seen at, all in one unit.
struct BlackMirrorOptics {
  double omega_p;
  double gamma_coll;
  double omega;

  // 1 - omega_p^2 / (omega^2 + i gamma omega), over the common denominator
  // omega (omega^2 + gamma^2); a denominator below 1e-30 in magnitude gives 1.
  DielectricValue dielectric() const;
  // Normal incidence, ((n - 1) / (n + 1))^2, with n the square root of the
  // dielectric value's modulus.
  double reflectivity() const;
};

}  // namespace nuvrel_null_fluid
