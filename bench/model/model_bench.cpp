// Each model operation beside the bare libm calls it makes, over the same
// inputs, so the difference is the model's own arithmetic and call.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

constexpr std::size_t kInputs = 1024;

// Angles spread over the range the checks use, so no branch is predictable
// from a constant and nothing folds.
const std::array<double, kInputs>& angles() {
  static const auto values = [] {
    std::array<double, kInputs> a{};
    for (std::size_t i = 0; i < kInputs; ++i) a[i] = 85.0 + 10.0 * static_cast<double>(i) / kInputs;
    return a;
  }();
  return values;
}

template <typename Op>
void over(benchmark::State& state, Op op) {
  const auto& in = angles();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(op(in[i]));
    i = (i + 1) % kInputs;
  }
}

const NullFluidConfig cfg = NullFluidConfig::initDefault();

// Hides a value from the optimiser, so a baseline cannot fold a libm call
// on a constant that the model must compute at run time.
double opaque(double value) {
  benchmark::DoNotOptimize(value);
  return value;
}

void densityExact(benchmark::State& s) {
  over(s, [](double t) { return nullFluidDensityExact(t, cfg.theta_crit_deg); });
}
void densityExactLibm(benchmark::State& s) {
  over(s, [](double t) { return std::sin(t * deg_to_rad); });
}
BENCHMARK(densityExact);
BENCHMARK(densityExactLibm);

// Three sines, inputs where all three are taken: r_ratio in [0, 1) keeps
// theta_r above the critical angle, so the density's sine runs too.
void timeSpectrum(benchmark::State& s) {
  over(s, [](double t) { return operationalTimeSpectrum((t - 85.0) / 10.0, cfg); });
}
void timeSpectrumLibm(benchmark::State& s) {
  over(s, [](double t) {
    const double r = (t - 85.0) / 10.0;
    return std::sin(r * deg_to_rad) + std::sin(opaque(cfg.delta_deg) * deg_to_rad) + std::sin(r);
  });
}
BENCHMARK(timeSpectrum);
BENCHMARK(timeSpectrumLibm);

// Four libm calls: sine and cosine of the polar angle and of the azimuth.
void circle(benchmark::State& s) {
  over(s, [](double t) { return circlePoint(static_cast<std::uint32_t>(t), 12, t)[0]; });
}
void circleLibm(benchmark::State& s) {
  over(s, [](double t) {
    const double theta = t * deg_to_rad;
    const double phi = (6.283185307179586 * static_cast<double>(static_cast<std::uint32_t>(t))) / 12.0;
    return std::sin(theta) * std::cos(phi) + std::cos(theta) + std::sin(phi);
  });
}
BENCHMARK(circle);
BENCHMARK(circleLibm);

// Operations that make no libm call: their cost is their own arithmetic,
// with nothing bare to hold it against.
void densitySmallAngle(benchmark::State& s) {
  over(s, [](double t) { return nullFluidDensitySmallAngle(t, cfg.theta_crit_deg); });
}
void projectiveOptics(benchmark::State& s) {
  over(s, [](double t) {
    NullFluidConfig c = cfg;
    c.eps_chi = t;
    return ProjectiveOptics::compute(c).delta_opt;
  });
}
void immersion(benchmark::State& s) {
  over(s, [](double t) { return immersionDepth(static_cast<std::uint32_t>(t), cfg); });
}
void classify(benchmark::State& s) {
  const auto sc = SpectralClassConfig::initDefault();
  over(s, [&sc](double t) { return sc.classify(t - 90.0, t * 1e-5, t - 86.0); });
}
void reflectivity(benchmark::State& s) {
  over(s, [](double t) { return BlackMirrorOptics{1e15, t * 1e13, 1e15}.reflectivity(); });
}
void infoTime(benchmark::State& s) {
  const NullFluidZone zone{.cfg = cfg, .r_0 = 0.5, .sigma_e = 4.0, .cned_threshold = 5.0};
  over(s, [&zone](double t) { return zone.infoTime(t); });
}
BENCHMARK(densitySmallAngle);
BENCHMARK(projectiveOptics);
BENCHMARK(immersion);
BENCHMARK(classify);
BENCHMARK(reflectivity);
BENCHMARK(infoTime);

}  // namespace
}  // namespace nuvrel_null_fluid

BENCHMARK_MAIN();
