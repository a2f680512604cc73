/*
 * Every model function is defined here so that it first appends "name(arguments)" to calls and
 * then returns whatever the matching member of the global behaviour gives. The text overloads turn
 * each argument into that record, and record joins them. honest() builds the behaviour the globals
 * start with. The approximate comparison at the end is recorded the same way, so calls holds model
 * queries and comparisons in the order the checks made them, until reset clears it.
 */
#include "fake_model.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "runner/check.hpp"

namespace fake_model {

// Set during static initialisation; a test swaps single members to make one function misbehave
// while the rest keep their values.
Behaviour behaviour = honest();
// Only ever appended to here, so it keeps growing across tests unless reset runs between them.
std::vector<std::string> calls;

namespace {

// Shortest text that reads back to the same double, so a call's record pins
// its arguments bit for bit.
std::string text(double value) {
  // A double's shortest round-trip form is at most 24 characters, so 32 bytes is always enough and
  // ptr marks the end of the digits.
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return {digits, end};
}

std::string text(std::uint32_t value) { return std::to_string(value); }

// Unlike ==, a byte comparison tells -0.0 from +0.0 and matches a NaN against the same NaN bits,
// so "defaults" appears only for an exact copy.
template <typename Record>
bool sameBits(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

std::string text(const NullFluidConfig& cfg) {
  // Any difference prints all nine fields in this fixed order, from theta_crit_deg to kappa.
  if (sameBits(cfg, NullFluidConfig::initDefault())) return "defaults";
  return "config{" + text(cfg.theta_crit_deg) + ", " + text(cfg.delta_deg) + ", " + text(cfg.n_omega) + ", " +
         text(cfg.eps_omega) + ", " + text(cfg.eps_chi) + ", " + text(cfg.c_light) + ", " + text(cfg.f_phi) +
         ", " + text(cfg.d_k) + ", " + text(cfg.kappa) + "}";
}

std::string text(const SpectralClassConfig& sc) {
  if (sameBits(sc, SpectralClassConfig::initDefault())) return "defaults";
  return "classes{" + text(sc.gamma_threshold) + ", " + text(sc.tau_threshold) + ", " +
         text(sc.energy_threshold) + "}";
}

// No defaults shortcut, so a mirror is always shown field by field.
std::string text(const BlackMirrorOptics& m) {
  return "mirror{" + text(m.omega_p) + ", " + text(m.gamma_coll) + ", " + text(m.omega) + "}";
}

// Only the name is shown, so two species that share a name but differ in coupling produce the same
// record.
std::string text(const ChemicalSpecies& species) { return std::string(species.name); }

// The config is nested through its own overload, so a zone built on the defaults reads
// "zone{defaults, ...}".
std::string text(const NullFluidZone& zone) {
  return "zone{" + text(zone.cfg) + ", " + text(zone.r_0) + ", " + text(zone.sigma_e) + ", " +
         text(zone.cned_threshold) + "}";
}

// "name(a, b, ...)", each argument by its text.
template <typename... Args>
void record(std::string name, const Args&... args) {
  // The separator is empty for the first argument and ", " afterwards. The comma fold runs left to
  // right, so record("f", 1.0, 2u) gives "f(1, 2)", and no arguments gives "f()".
  std::string separator;
  name += '(';
  ((name += separator + text(args), separator = ", "), ...);
  calls.push_back(name + ')');
}

}  // namespace

Behaviour honest() {
  using nuvrel_null_fluid::deg_to_rad;
  return {
      .kappa_phi = [](const NullFluidConfig& cfg) { return cfg.eps_chi / cfg.eps_omega; },
      .d0 = [](const NullFluidConfig& cfg) { return cfg.d_k / 1.5; },
      .c_phi = [](const NullFluidConfig& cfg) { return cfg.c_light / std::sqrt(cfg.n_omega); },
      .density_exact =
          [](double theta_deg, double theta_crit_deg) {
            // NaN fails this test and goes through the formula. At or below the critical angle the
            // result is +0.0.
            if (theta_deg <= theta_crit_deg) return 0.0;
            const double s = std::sin(deg_to_rad * (theta_deg - theta_crit_deg));
            return s * s;
          },
      .density_small_angle =
          [](double theta_deg, double theta_crit_deg) {
            if (theta_deg <= theta_crit_deg) return 0.0;
            const double x = deg_to_rad * (theta_deg - theta_crit_deg);
            return x * x;
          },
      .projective_optics =
          [](NullFluidConfig cfg) {
            // Only kappa_phi follows cfg; the other three fields are the same whatever cfg holds.
            return ProjectiveOptics{.kappa_phi = cfg.eps_chi / cfg.eps_omega,
                                    .n_null_abs = 1.3420400249513529,
                                    .lambda_phi = 0.0,
                                    .delta_opt = 2.539558702307908e-05};
          },
      .time_spectrum =
          [](double r_ratio, NullFluidConfig) {
            // A ratio of exactly zero, either sign, gives the largest double; any other ratio, NaN
            // included, gives 1.0.
            return r_ratio == 0.0 ? std::numeric_limits<double>::max() : 1.0;
          },
      .immersion_depth = [](std::uint32_t n, NullFluidConfig cfg) { return cfg.d_k / 1.5 * (n + 0.5); },
      .classify =
          [](const SpectralClassConfig& sc, double energy, double gamma_width, double tau) {
            // Energy is tested first, then width, then tau. A NaN fails every comparison, so it
            // falls to the next test and finally to gamma.
            if (energy > sc.energy_threshold) return SpectralClass::gamma;
            if (gamma_width < sc.gamma_threshold) return SpectralClass::alpha;
            if (tau > sc.tau_threshold) return SpectralClass::beta;
            return SpectralClass::gamma;
          },
      .dielectric = [](const BlackMirrorOptics&) { return DielectricValue{.re = 1.0, .im = 0.0}; },
      .reflectivity =
          [](const BlackMirrorOptics& m) {
            // Only gamma_coll picks the value; omega_p and omega are ignored.
            return m.gamma_coll < 1e9 ? 0.9998735168932136 : 0.007469666729509576;
          },
      .info_time = [](const NullFluidZone& zone,
                      double L) { return L / (zone.cfg.c_light / std::sqrt(zone.cfg.n_omega)); },
      .zone_risk = [](const NullFluidZone& zone) { return zone.sigma_e < zone.cned_threshold; },
      .species_risk =
          [](const ChemicalSpecies& species) { return species.coupling > species.cned_threshold; },
      .circle_point =
          [](std::uint32_t k, std::uint32_t n, double theta_deg) {
            const double theta = theta_deg * deg_to_rad;
            // Evaluated as (2 pi k) / n, with k and n converted to double.
            const double phi = 2.0 * std::numbers::pi * k / n;
            return std::array<double, 4>{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                                         0.0, std::cos(theta)};
          },
  };
}

}  // namespace fake_model

namespace nuvrel_null_fluid {

using fake_model::behaviour;
using fake_model::record;
using fake_model::text;

// Member queries record the receiver's text and the name with empty parentheses, for example
// "defaults.kappaPhi()". Because the record comes before the behaviour call, a behaviour that
// throws still leaves its call in calls.
double NullFluidConfig::kappaPhi() const {
  record(text(*this) + ".kappaPhi");
  return behaviour.kappa_phi(*this);
}

double NullFluidConfig::d0() const {
  record(text(*this) + ".d0");
  return behaviour.d0(*this);
}

double NullFluidConfig::cPhi() const {
  record(text(*this) + ".cPhi");
  return behaviour.c_phi(*this);
}

double nullFluidDensityExact(double theta_deg, double theta_crit_deg) {
  record("nullFluidDensityExact", theta_deg, theta_crit_deg);
  return behaviour.density_exact(theta_deg, theta_crit_deg);
}

double nullFluidDensitySmallAngle(double theta_deg, double theta_crit_deg) {
  record("nullFluidDensitySmallAngle", theta_deg, theta_crit_deg);
  return behaviour.density_small_angle(theta_deg, theta_crit_deg);
}

// cfg is passed by value and recorded as an argument, so this reads
// "ProjectiveOptics::compute(defaults)".
ProjectiveOptics ProjectiveOptics::compute(NullFluidConfig cfg) {
  record("ProjectiveOptics::compute", cfg);
  return behaviour.projective_optics(cfg);
}

double operationalTimeSpectrum(double r_ratio, NullFluidConfig cfg) {
  record("operationalTimeSpectrum", r_ratio, cfg);
  return behaviour.time_spectrum(r_ratio, cfg);
}

double immersionDepth(std::uint32_t n, NullFluidConfig cfg) {
  record("immersionDepth", n, cfg);
  return behaviour.immersion_depth(n, cfg);
}

// The receiver comes first and the three values follow in order, as "defaults.classify(e, g, t)".
SpectralClass SpectralClassConfig::classify(double energy, double gamma_width, double tau) const {
  record(text(*this) + ".classify", energy, gamma_width, tau);
  return behaviour.classify(*this, energy, gamma_width, tau);
}

DielectricValue BlackMirrorOptics::dielectric() const {
  record(text(*this) + ".dielectric");
  return behaviour.dielectric(*this);
}

double BlackMirrorOptics::reflectivity() const {
  record(text(*this) + ".reflectivity");
  return behaviour.reflectivity(*this);
}

double NullFluidZone::infoTime(double L) const {
  record(text(*this) + ".infoTime", L);
  return behaviour.info_time(*this, L);
}

bool NullFluidZone::cnedRisk() const {
  record(text(*this) + ".cnedRisk");
  return behaviour.zone_risk(*this);
}

bool ChemicalSpecies::cnedRisk() const {
  record(text(*this) + ".cnedRisk");
  return behaviour.species_risk(*this);
}

std::array<double, 4> circlePoint(std::uint32_t k, std::uint32_t n, double theta_deg) {
  record("circlePoint", k, n, theta_deg);
  return behaviour.circle_point(k, n, theta_deg);
}

}  // namespace nuvrel_null_fluid

// The check bodies' calls of the approximate comparison land here: the test
// binary is linked with --wrap for its symbol, WRAPPED_COMPARISON. Each is
// recorded with its three values in the order passed, then made by the
// runner's own.
#ifndef WRAPPED_COMPARISON
#error "WRAPPED_COMPARISON: the symbol the test binary is linked to wrap"
#endif
// The asm labels bind these two declarations to the linker's __real_ and __wrap_ names for the
// wrapped symbol. Check bodies that call the comparison reach the second one, and it forwards to
// the first.
runner::Status runnersExpectApproxEqAbs(double expected, double actual,
                                        double tolerance) __asm__("__real_" WRAPPED_COMPARISON);
runner::Status recordedExpectApproxEqAbs(double expected, double actual,
                                         double tolerance) __asm__("__wrap_" WRAPPED_COMPARISON);

runner::Status recordedExpectApproxEqAbs(double expected, double actual, double tolerance) {
  // Recorded before the comparison runs, so a failing comparison still shows up in calls. The
  // runner's status is returned unchanged.
  fake_model::record("expectApproxEqAbs", expected, actual, tolerance);
  return runnersExpectApproxEqAbs(expected, actual, tolerance);
}
