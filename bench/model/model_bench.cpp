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

void densitySmallAngle(benchmark::State& s) {
  over(s, [](double t) { return nullFluidDensitySmallAngle(t, cfg.theta_crit_deg); });
}
void densitySmallAngleBare(benchmark::State& s) {
  over(s, [](double t) {
    const double d = deg_to_rad * (t - cfg.theta_crit_deg);
    return d * d;
  });
}
BENCHMARK(densitySmallAngle);
BENCHMARK(densitySmallAngleBare);

// Three sines: the density's, then those of delta_rad and of arg.
void timeSpectrum(benchmark::State& s) {
  over(s, [](double t) { return operationalTimeSpectrum(t - 85.0, cfg); });
}
void timeSpectrumLibm(benchmark::State& s) {
  over(s, [](double t) {
    const double r = t - 85.0;
    return std::sin(r * deg_to_rad) + std::sin(opaque(cfg.delta_deg) * deg_to_rad) + std::sin(r);
  });
}
BENCHMARK(timeSpectrum);
BENCHMARK(timeSpectrumLibm);

// No libm call: square root and divisions only, held against the same
// arithmetic written inline.
void projectiveOptics(benchmark::State& s) {
  over(s, [](double t) {
    NullFluidConfig c = cfg;
    c.eps_chi = t;
    return ProjectiveOptics::compute(c).delta_opt;
  });
}
void projectiveOpticsBare(benchmark::State& s) {
  over(s, [](double t) {
    const double n_abs = cfg.n_omega * std::sqrt(t / cfg.eps_omega);
    return (cfg.c_light / cfg.f_phi) / (6.283185307179586 * n_abs);
  });
}
BENCHMARK(projectiveOptics);
BENCHMARK(projectiveOpticsBare);

void reflectivity(benchmark::State& s) {
  over(s, [](double t) { return BlackMirrorOptics{1e15, t * 1e13, 1e15}.reflectivity(); });
}
void reflectivityBare(benchmark::State& s) {
  over(s, [](double t) {
    const double w = opaque(1e15), wp2 = opaque(1e15) * opaque(1e15), gc = t * 1e13;
    const double denom = w * ((w * w) + (gc * gc));
    const double re = 1.0 - ((wp2 * w) / denom), im = (wp2 * gc) / denom;
    const double n_abs = std::sqrt(std::sqrt((re * re) + (im * im)));
    const double ratio = (n_abs - 1.0) / (n_abs + 1.0);
    return ratio * ratio;
  });
}
BENCHMARK(reflectivity);
BENCHMARK(reflectivityBare);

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

}  // namespace
}  // namespace nuvrel_null_fluid

BENCHMARK_MAIN();
