#pragma once

namespace nuvrel_null_fluid {

// pi / 180 rounded to a double; every degree-to-radian conversion is one
// multiplication by it.
inline constexpr double deg_to_rad = 0.017453292519943295;

struct NullFluidConfig {
  double theta_crit_deg;
  double delta_deg;
  double n_omega;
  double eps_omega;
  double eps_chi;
  double c_light;
  double f_phi;
  double d_k;
  double kappa;

  static constexpr NullFluidConfig initDefault() {
    return {
        .theta_crit_deg = 85.0,
        .delta_deg = 5.0,
        .n_omega = 2.05,
        .eps_omega = 4.2,
        .eps_chi = 1.8,
        .c_light = 299800000.0,  // 2.998e8 on purpose, not 299792458
        .f_phi = 1400000000000.0,
        .d_k = 0.02,
        .kappa = 7.2,
    };
  }

  double kappaPhi() const;  // eps_chi / eps_omega
  double d0() const;        // d_k / 1.5
  double cPhi() const;      // c_light / sqrt(n_omega)
};

}  // namespace nuvrel_null_fluid
