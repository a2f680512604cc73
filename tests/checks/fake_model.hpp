#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "nuvrel_null_fluid/model.hpp"

// A stand-in for the whole model library, linked instead of it: every
// function the library defines, the records' queries included, so a test can
// make any of them misbehave and see what the checks do with it.
namespace fake_model {

using nuvrel_null_fluid::BlackMirrorOptics;
using nuvrel_null_fluid::ChemicalSpecies;
using nuvrel_null_fluid::DielectricValue;
using nuvrel_null_fluid::NullFluidConfig;
using nuvrel_null_fluid::NullFluidZone;
using nuvrel_null_fluid::ProjectiveOptics;
using nuvrel_null_fluid::SpectralClass;
using nuvrel_null_fluid::SpectralClassConfig;

struct Behaviour {
  std::function<double(const NullFluidConfig&)> kappa_phi;
  std::function<double(const NullFluidConfig&)> d0;
  std::function<double(const NullFluidConfig&)> c_phi;
  std::function<double(double theta_deg, double theta_crit_deg)> density_exact;
  std::function<double(double theta_deg, double theta_crit_deg)> density_small_angle;
  std::function<ProjectiveOptics(NullFluidConfig)> projective_optics;
  std::function<double(double r_ratio, NullFluidConfig)> time_spectrum;
  std::function<double(std::uint32_t n, NullFluidConfig)> immersion_depth;
  std::function<SpectralClass(const SpectralClassConfig&, double energy, double gamma_width, double tau)>
      classify;
  std::function<DielectricValue(const BlackMirrorOptics&)> dielectric;
  std::function<double(const BlackMirrorOptics&)> reflectivity;
  std::function<double(const NullFluidZone&, double L)> info_time;
  std::function<bool(const NullFluidZone&)> zone_risk;
  std::function<bool(const ChemicalSpecies&)> species_risk;
  std::function<std::array<double, 4>(std::uint32_t k, std::uint32_t n, double theta_deg)> circle_point;
};

// What every function does until a test says otherwise: the model's own
// values at the inputs the checks use, so each check passes. None calls
// another faked function, so each call recorded is one a check made.
Behaviour honest();

// The behaviour in force, and each call made since the last reset, the
// checks' approximate comparisons included, as "name(arguments)", a query
// named after its record: every double in its shortest round-trip text, a
// chemical species by its name, a configuration as "defaults" when it is
// the defaults bit for bit, and otherwise a record as its fields.
extern Behaviour behaviour;
extern std::vector<std::string> calls;

inline void reset() {
  behaviour = honest();
  calls.clear();
}

}  // namespace fake_model
