#include "fake_model.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <numbers>

namespace fake_model {

Behaviour behaviour = honest();
std::vector<std::string> calls;

namespace {

// %g is enough to tell the checks' literal arguments apart.
[[gnu::format(printf, 1, 2)]] void record(const char* format, ...) {
  char text[128];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  calls.emplace_back(text);
}

}  // namespace

Behaviour honest() {
  using nuvrel_null_fluid::deg_to_rad;
  return {
      .density_exact =
          [](double theta_deg, double theta_crit_deg) {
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
            return ProjectiveOptics{.kappa_phi = cfg.kappaPhi(),
                                    .n_null_abs = 1.3420400249513529,
                                    .lambda_phi = 0.0,
                                    .delta_opt = 2.539558702307908e-05};
          },
      .time_spectrum =
          [](double r_ratio, NullFluidConfig) {
            return r_ratio == 0.0 ? std::numeric_limits<double>::max() : 1.0;
          },
      .immersion_depth = [](std::uint32_t n, NullFluidConfig cfg) { return cfg.d0() * (n + 0.5); },
      .classify =
          [](const SpectralClassConfig& sc, double energy, double gamma_width, double tau) {
            if (energy > sc.energy_threshold) return SpectralClass::gamma;
            if (gamma_width < sc.gamma_threshold) return SpectralClass::alpha;
            if (tau > sc.tau_threshold) return SpectralClass::beta;
            return SpectralClass::gamma;
          },
      .reflectivity =
          [](const BlackMirrorOptics& m) {
            return m.gamma_coll < 1e9 ? 0.9998735168932136 : 0.007469666729509576;
          },
      .info_time = [](const NullFluidZone& zone, double L) { return L / zone.cfg.cPhi(); },
      .circle_point =
          [](std::uint32_t k, std::uint32_t n, double theta_deg) {
            const double theta = theta_deg * deg_to_rad;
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

double nullFluidDensityExact(double theta_deg, double theta_crit_deg) {
  record("nullFluidDensityExact(%g, %g)", theta_deg, theta_crit_deg);
  return behaviour.density_exact(theta_deg, theta_crit_deg);
}

double nullFluidDensitySmallAngle(double theta_deg, double theta_crit_deg) {
  record("nullFluidDensitySmallAngle(%g, %g)", theta_deg, theta_crit_deg);
  return behaviour.density_small_angle(theta_deg, theta_crit_deg);
}

ProjectiveOptics ProjectiveOptics::compute(NullFluidConfig cfg) {
  record("ProjectiveOptics::compute()");
  return behaviour.projective_optics(cfg);
}

double operationalTimeSpectrum(double r_ratio, NullFluidConfig cfg) {
  record("operationalTimeSpectrum(%g)", r_ratio);
  return behaviour.time_spectrum(r_ratio, cfg);
}

double immersionDepth(std::uint32_t n, NullFluidConfig cfg) {
  record("immersionDepth(%u)", n);
  return behaviour.immersion_depth(n, cfg);
}

SpectralClass SpectralClassConfig::classify(double energy, double gamma_width, double tau) const {
  record("classify(%g, %g, %g)", energy, gamma_width, tau);
  return behaviour.classify(*this, energy, gamma_width, tau);
}

double BlackMirrorOptics::reflectivity() const {
  record("reflectivity(%g)", gamma_coll);
  return behaviour.reflectivity(*this);
}

double NullFluidZone::infoTime(double L) const {
  record("infoTime(%g)", L);
  return behaviour.info_time(*this, L);
}

std::array<double, 4> circlePoint(std::uint32_t k, std::uint32_t n, double theta_deg) {
  record("circlePoint(%u, %u, %g)", k, n, theta_deg);
  return behaviour.circle_point(k, n, theta_deg);
}

}  // namespace nuvrel_null_fluid
