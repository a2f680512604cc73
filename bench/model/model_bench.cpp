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

void densityExact(benchmark::State& s) { over(s, [](double t) { return nullFluidDensityExact(t, cfg.theta_crit_deg); }); }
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

}  // namespace
}  // namespace nuvrel_null_fluid

BENCHMARK_MAIN();
