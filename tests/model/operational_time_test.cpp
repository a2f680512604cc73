#include <gtest/gtest.h>

#include <limits>

#include "bits.hpp"
#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

using test_support::inf;
using test_support::nan;
using test_support::sameBits;

constexpr double largest = std::numeric_limits<double>::max();

// The three fields that reach the result; each row changes some of them.
struct Case {
  const char* name;
  double r_ratio;
  double theta_crit_deg = 85.0, delta_deg = 5.0, kappa = 7.2;
  double result;
};

TEST(OperationalTimeSpectrumTest, BitForBit) {
  const Case cases[] = {
      {.name = "r = 0", .r_ratio = 0.0, .result = largest},
      {.name = "r = -0", .r_ratio = -0.0, .result = largest},
      {.name = "half r_0", .r_ratio = 0.5, .result = 4.047081485339541},
      {.name = "r = r_0", .r_ratio = 1.0, .result = 1.0},
      {.name = "1.5 r_0", .r_ratio = 1.5, .result = 0.4458581187228599},
      {.name = "2 r_0", .r_ratio = 2.0, .result = 0.2519135665613881},
      {.name = "negative, not symmetric", .r_ratio = -1.0, .result = 1.2171065651707298},
      // deg_to_rad * (delta_deg * r_ratio) would give 11.382932605437851.
      {.name = "arg grouped as delta_rad * r_ratio", .r_ratio = 0.3, .result = 11.382932605437855},
      // d_sigma is exactly 1e-10 here: the strict guard lets it through.
      {.name = "at the threshold", .r_ratio = 9.987312439538757e-06, .result = 10546909994.820522},
      {.name = "just below the threshold", .r_ratio = 9.987312439538755e-06, .result = largest},
      {.name = "arg near pi", .r_ratio = 36.0, .result = largest},
      {.name = "arg near 2 pi", .r_ratio = 72.0, .result = largest},
      {.name = "arg near -pi", .r_ratio = -36.0, .result = largest},
      {.name = "NaN r_ratio", .r_ratio = nan, .result = nan},
      {.name = "+inf r_ratio", .r_ratio = inf, .result = nan},
      {.name = "-inf r_ratio", .r_ratio = -inf, .result = nan},
      // 0/0 is NaN, which the guard lets through.
      {.name = "zero delta_deg", .r_ratio = 1.0, .delta_deg = 0.0, .result = nan},
      {.name = "zero delta_deg, half r_0", .r_ratio = 0.5, .delta_deg = 0.0, .result = nan},
      {.name = "NaN delta_deg", .r_ratio = 1.0, .delta_deg = nan, .result = nan},
      // theta_r comes from 90, not from theta_crit_deg + delta_deg.
      {.name = "critical angle 80", .r_ratio = 1.0, .theta_crit_deg = 80.0, .result = 1.054692089156051},
      // fma(kappa, rho_r, 1.0) would give 16.706192198083436.
      {.name = "1 + kappa * rho_r unfused", .r_ratio = 0.25, .kappa = 10.9, .result = 16.706192198083432},
      // fma(-delta_deg, r_ratio, 90.0) would give 94.1166305323983.
      {.name = "90 - delta_deg * r_ratio unfused", .r_ratio = 0.10518, .result = 94.11663053239826},
      {.name = "NaN kappa", .r_ratio = 1.0, .kappa = nan, .result = nan},
      {.name = "NaN critical angle", .r_ratio = 1.0, .theta_crit_deg = nan, .result = nan},
      // The guard returns before a NaN in kappa or the critical angle is used.
      {.name = "NaN kappa at r = 0", .r_ratio = 0.0, .kappa = nan, .result = largest},
      {.name = "NaN critical angle at r = 0", .r_ratio = 0.0, .theta_crit_deg = nan, .result = largest},
  };
  for (const auto& c : cases) {
    auto cfg = NullFluidConfig::initDefault();
    cfg.theta_crit_deg = c.theta_crit_deg;
    cfg.delta_deg = c.delta_deg;
    cfg.kappa = c.kappa;
    EXPECT_TRUE(sameBits(c.result, operationalTimeSpectrum(c.r_ratio, cfg))) << c.name;
  }
}

TEST(OperationalTimeSpectrumTest, ReadsOnlyItsThreeFields) {
  auto cfg = NullFluidConfig::initDefault();
  cfg.n_omega = nan;
  cfg.eps_omega = nan;
  cfg.eps_chi = nan;
  cfg.c_light = nan;
  cfg.f_phi = nan;
  cfg.d_k = nan;
  EXPECT_TRUE(sameBits(4.047081485339541, operationalTimeSpectrum(0.5, cfg)));
}

}  // namespace
}  // namespace nuvrel_null_fluid
