#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nuvrel_null_fluid/model.hpp"

// A stand-in for the model's out-of-line functions, linked in its place so a
// test can make the model misbehave and see what the checks do with it.
namespace fake_model {

using nuvrel_null_fluid::BlackMirrorOptics;
using nuvrel_null_fluid::NullFluidConfig;
using nuvrel_null_fluid::NullFluidZone;
using nuvrel_null_fluid::ProjectiveOptics;
using nuvrel_null_fluid::SpectralClass;
using nuvrel_null_fluid::SpectralClassConfig;

struct Behaviour {
  std::function<double(double theta_deg, double theta_crit_deg)> density_exact;
  std::function<double(double theta_deg, double theta_crit_deg)> density_small_angle;
  std::function<ProjectiveOptics(NullFluidConfig)> projective_optics;
  std::function<double(double r_ratio, NullFluidConfig)> time_spectrum;
  std::function<double(std::uint32_t n, NullFluidConfig)> immersion_depth;
  std::function<SpectralClass(const SpectralClassConfig&, double energy, double gamma_width, double tau)>
      classify;
  std::function<double(const BlackMirrorOptics&)> reflectivity;
  std::function<double(const NullFluidZone&, double L)> info_time;
  std::function<std::array<double, 4>(std::uint32_t k, std::uint32_t n, double theta_deg)> circle_point;
};

// What every function does until a test says otherwise: the model's own
// values at the inputs the checks use, so each check passes.
Behaviour honest();

// The behaviour in force, and each call made since the last reset, the
// checks' approximate comparisons included, as "name(arguments)": every
// double in its shortest round-trip text, a record as its fields or
// "defaults" when it is the defaults bit for bit.
extern Behaviour behaviour;
extern std::vector<std::string> calls;

inline void reset() {
  behaviour = honest();
  calls.clear();
}

}  // namespace fake_model
