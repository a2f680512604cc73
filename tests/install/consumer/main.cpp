// Prints the model's values as bits, one per line, so that builds of this
// consumer under different flags can be compared byte for byte.
#include <bit>
#include <cstdint>
#include <cstdio>

#include "nuvrel_null_fluid/model.hpp"

namespace {

using namespace nuvrel_null_fluid;

void show(const char* name, double value) {
  std::printf("%s %016llx\n", name, static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
}

void show(const char* name, bool value) { std::printf("%s %d\n", name, value ? 1 : 0); }

}  // namespace

int main() {
  // A NaN the compiler cannot see through, as one read at run time would be.
  volatile std::uint64_t nan_bits = 0x7ff8000000000000;
  const double nan = std::bit_cast<double>(std::uint64_t{nan_bits});
  const auto cfg = NullFluidConfig::initDefault();
  show("kappaPhi", cfg.kappaPhi());
  show("d0", cfg.d0());
  show("cPhi", cfg.cPhi());
  // A sweep over one field: a compiler free to use reciprocals would divide
  // once before the loop and multiply in it.
  auto swept = cfg;
  swept.eps_omega = 5.0;
  swept.n_omega = 3.0;
  for (const double x : {0.9, 1.8, 2.7, 3.6, 4.5, 5.4, 6.3, 7.2}) {
    swept.eps_chi = x;
    swept.c_light = x * 1e8;
    show("kappaPhi(eps_omega 5)", swept.kappaPhi());
    show("cPhi(n_omega 3)", swept.cPhi());
  }

  show("densityExact(90)", nullFluidDensityExact(90.0, cfg.theta_crit_deg));
  show("densitySmallAngle(90)", nullFluidDensitySmallAngle(90.0, cfg.theta_crit_deg));

  const auto optics = ProjectiveOptics::compute(cfg);
  show("optics.kappa_phi", optics.kappa_phi);
  show("optics.n_null_abs", optics.n_null_abs);
  show("optics.lambda_phi", optics.lambda_phi);
  show("optics.delta_opt", optics.delta_opt);

  show("timeSpectrum(0.5)", operationalTimeSpectrum(0.5, cfg));
  show("immersionDepth(0)", immersionDepth(0, cfg));
  show("immersionDepth(4294967295)", immersionDepth(4294967295u, cfg));

  const auto sc = SpectralClassConfig::initDefault();
  std::printf("classify(NaN, 1e-6, 1e10) %d\n", static_cast<int>(sc.classify(nan, 1e-6, 1e10)));

  const BlackMirrorOptics mirror{.omega_p = 1e15, .gamma_coll = 1e6, .omega = 1e15};
  const auto eps = mirror.dielectric();
  show("dielectric.re", eps.re);
  show("dielectric.im", eps.im);
  show("reflectivity", mirror.reflectivity());

  const NullFluidZone zone{.cfg = cfg, .r_0 = 0.5, .sigma_e = 4.0, .cned_threshold = 5.0};
  show("infoTime(3)", zone.infoTime(3.0));
  show("zone.cnedRisk", zone.cnedRisk());
  // A NaN on either side: each compiler's -ffinite-math-only gets one of them wrong.
  show("zone.cnedRisk(NaN, 5)",
       NullFluidZone{.cfg = cfg, .r_0 = 0.5, .sigma_e = nan, .cned_threshold = 5.0}.cnedRisk());
  show("zone.cnedRisk(4, NaN)",
       NullFluidZone{.cfg = cfg, .r_0 = 0.5, .sigma_e = 4.0, .cned_threshold = nan}.cnedRisk());
  show("element_B.cnedRisk", element_B.cnedRisk());
  show("species.cnedRisk(NaN, 5)",
       ChemicalSpecies{.name = "x", .coupling = nan, .cned_threshold = 5.0}.cnedRisk());
  show("species.cnedRisk(7.2, NaN)",
       ChemicalSpecies{.name = "x", .coupling = 7.2, .cned_threshold = nan}.cnedRisk());

  const auto point = circlePoint(1, 12, 80.0);
  for (const double x : point) show("circlePoint(1, 12, 80)", x);

  // Whatever the flags, the plain value must be right as well as stable.
  const double rho = nullFluidDensityExact(90.0, cfg.theta_crit_deg);
  return std::bit_cast<std::uint64_t>(rho) == std::bit_cast<std::uint64_t>(0.007596123493895969) ? 0 : 1;
}
