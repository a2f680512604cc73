/*
 * Checks ProjectiveOptics::compute bit for bit against a table of configurations, and checks that
 * it ignores the config fields it does not read. Each row starts from NullFluidConfig::initDefault
 * and overwrites eps_chi, eps_omega, n_omega, c_light and f_phi with the row's values. Every
 * output is compared with sameBits, so a NaN row passes only on NaN and a -0.0 row only on -0.0.
 * The expected values follow a chain: kappa_phi comes from the two eps values, n_null_abs from
 * n_omega and kappa_phi, lambda_phi from c_light and f_phi, and delta_opt from lambda_phi and
 * n_null_abs.
 */
#include <gtest/gtest.h>

#include <limits>

#include "bits.hpp"
#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

using test_support::inf;
using test_support::nan;
using test_support::sameBits;

// These are the outputs for the default inputs: lambda_default is 299800000.0 / 1400000000000.0,
// kp_default is 1.8 / 4.2, and n_abs_default is 2.05 times the square root of kp_default. Rows
// that leave those inputs alone expect exactly these values.
constexpr double lambda_default = 0.00021414285714285714;
constexpr double kp_default = 0.42857142857142855;
constexpr double n_abs_default = 1.3420400249513529;

// The five fields compute reads; each row changes some of them from the defaults.
struct Case {
  const char* name;
  // These member defaults give the same outputs as initDefault's fields, as the last test shows. A
  // row names only the inputs it changes, yet the loop writes all five into the config.
  double eps_chi = 1.8, eps_omega = 4.2, n_omega = 2.05, c_light = 299800000.0, f_phi = 1400000000000.0;
  // The expected outputs have no defaults, so every row must state all four.
  double kappa_phi, n_null_abs, lambda_phi, delta_opt;
};

TEST(ProjectiveOpticsTest, ComputeBitForBit) {
  // Rows carry IEEE edge cases through the chain. With eps_omega +0, 1.8 / 0 is +inf, its square
  // root is +inf, and delta_opt is lambda / inf = 0. With eps_omega -0 the ratio is -inf and its
  // square root is NaN. A zero n_null_abs makes delta_opt infinite, unless lambda is also zero,
  // where 0 / 0 gives NaN.
  const Case cases[] = {
      {.name = "defaults",
       .kappa_phi = kp_default,
       .n_null_abs = n_abs_default,
       .lambda_phi = lambda_default,
       .delta_opt = 2.539558702307908e-05},
      {.name = "ratio one",
       .eps_chi = 4.2,
       .eps_omega = 4.2,
       .kappa_phi = 1.0,
       .n_null_abs = 2.05,
       .lambda_phi = lambda_default,
       .delta_opt = 1.6625314264442588e-05},
      {.name = "negative ratio",
       .eps_chi = -1.8,
       .kappa_phi = -kp_default,
       .n_null_abs = nan,
       .lambda_phi = lambda_default,
       .delta_opt = nan},
      {.name = "eps_omega +0",
       .eps_omega = 0.0,
       .kappa_phi = inf,
       .n_null_abs = inf,
       .lambda_phi = lambda_default,
       .delta_opt = 0.0},
      {.name = "eps_omega -0",
       .eps_omega = -0.0,
       .kappa_phi = -inf,
       .n_null_abs = nan,
       .lambda_phi = lambda_default,
       .delta_opt = nan},
      {.name = "eps_chi +0",
       .eps_chi = 0.0,
       .kappa_phi = 0.0,
       .n_null_abs = 0.0,
       .lambda_phi = lambda_default,
       .delta_opt = inf},
      // sqrt(-0.0) is -0.0, and the sign carries to the end.
      {.name = "eps_chi -0",
       .eps_chi = -0.0,
       .kappa_phi = -0.0,
       .n_null_abs = -0.0,
       .lambda_phi = lambda_default,
       .delta_opt = -inf},
      {.name = "both eps zero",
       .eps_chi = 0.0,
       .eps_omega = 0.0,
       .kappa_phi = nan,
       .n_null_abs = nan,
       .lambda_phi = lambda_default,
       .delta_opt = nan},
      {.name = "both eps infinite",
       .eps_chi = inf,
       .eps_omega = inf,
       .kappa_phi = nan,
       .n_null_abs = nan,
       .lambda_phi = lambda_default,
       .delta_opt = nan},
      {.name = "eps_omega infinite",
       .eps_omega = inf,
       .kappa_phi = 0.0,
       .n_null_abs = 0.0,
       .lambda_phi = lambda_default,
       .delta_opt = inf},
      {.name = "eps_chi infinite",
       .eps_chi = inf,
       .kappa_phi = inf,
       .n_null_abs = inf,
       .lambda_phi = lambda_default,
       .delta_opt = 0.0},
      {.name = "n_omega zero",
       .n_omega = 0.0,
       .kappa_phi = kp_default,
       .n_null_abs = 0.0,
       .lambda_phi = lambda_default,
       .delta_opt = inf},
      {.name = "n_omega negative",
       .n_omega = -2.05,
       .kappa_phi = kp_default,
       .n_null_abs = -n_abs_default,
       .lambda_phi = lambda_default,
       .delta_opt = -2.539558702307908e-05},
      // c_light * (1 / f_phi) would give 0.00029979999999999997.
      {.name = "lambda a true quotient",
       .f_phi = 1e12,
       .kappa_phi = kp_default,
       .n_null_abs = n_abs_default,
       .lambda_phi = 0.0002998,
       .delta_opt = 3.555382183231072e-05},
      // lambda * (1 / (2 pi n_abs)) would give 0.0005206095339731209.
      {.name = "delta a true quotient",
       .n_omega = 0.1,
       .kappa_phi = kp_default,
       .n_null_abs = 0.06546536707079771,
       .lambda_phi = lambda_default,
       .delta_opt = 0.000520609533973121},
      {.name = "f_phi zero",
       .f_phi = 0.0,
       .kappa_phi = kp_default,
       .n_null_abs = n_abs_default,
       .lambda_phi = inf,
       .delta_opt = inf},
      {.name = "c_light zero",
       .c_light = 0.0,
       .kappa_phi = kp_default,
       .n_null_abs = n_abs_default,
       .lambda_phi = 0.0,
       .delta_opt = 0.0},
      {.name = "c_light and n_omega zero",
       .n_omega = 0.0,
       .c_light = 0.0,
       .kappa_phi = kp_default,
       .n_null_abs = 0.0,
       .lambda_phi = 0.0,
       .delta_opt = nan},
      {.name = "c_light and f_phi infinite",
       .c_light = inf,
       .f_phi = inf,
       .kappa_phi = kp_default,
       .n_null_abs = n_abs_default,
       .lambda_phi = nan,
       .delta_opt = nan},
      {.name = "NaN eps_chi",
       .eps_chi = nan,
       .kappa_phi = nan,
       .n_null_abs = nan,
       .lambda_phi = lambda_default,
       .delta_opt = nan},
      {.name = "NaN eps_omega",
       .eps_omega = nan,
       .kappa_phi = nan,
       .n_null_abs = nan,
       .lambda_phi = lambda_default,
       .delta_opt = nan},
      {.name = "NaN n_omega",
       .n_omega = nan,
       .kappa_phi = kp_default,
       .n_null_abs = nan,
       .lambda_phi = lambda_default,
       .delta_opt = nan},
      {.name = "NaN c_light",
       .c_light = nan,
       .kappa_phi = kp_default,
       .n_null_abs = n_abs_default,
       .lambda_phi = nan,
       .delta_opt = nan},
      {.name = "NaN f_phi",
       .f_phi = nan,
       .kappa_phi = kp_default,
       .n_null_abs = n_abs_default,
       .lambda_phi = nan,
       .delta_opt = nan},
  };
  // Only the five fields under test are copied, so every other config field keeps its initDefault
  // value in every row.
  for (const auto& c : cases) {
    auto cfg = NullFluidConfig::initDefault();
    cfg.eps_chi = c.eps_chi;
    cfg.eps_omega = c.eps_omega;
    cfg.n_omega = c.n_omega;
    cfg.c_light = c.c_light;
    cfg.f_phi = c.f_phi;
    // All four values come back together from one call, and each check carries the row's name so a
    // failure shows which row and which output differ.
    const auto optics = ProjectiveOptics::compute(cfg);
    EXPECT_TRUE(sameBits(c.kappa_phi, optics.kappa_phi)) << c.name;
    EXPECT_TRUE(sameBits(c.n_null_abs, optics.n_null_abs)) << c.name;
    EXPECT_TRUE(sameBits(c.lambda_phi, optics.lambda_phi)) << c.name;
    EXPECT_TRUE(sameBits(c.delta_opt, optics.delta_opt)) << c.name;
  }
}

// The four fields set to NaN here are ones compute is expected not to read. If any of them reached
// a result, the NaN would spread and the default values checked below would not match.
TEST(ProjectiveOpticsTest, IgnoresTheFieldsItDoesNotRead) {
  auto cfg = NullFluidConfig::initDefault();
  cfg.theta_crit_deg = nan;
  cfg.delta_deg = nan;
  cfg.d_k = nan;
  cfg.kappa = nan;
  const auto optics = ProjectiveOptics::compute(cfg);
  EXPECT_TRUE(sameBits(kp_default, optics.kappa_phi));
  EXPECT_TRUE(sameBits(n_abs_default, optics.n_null_abs));
  EXPECT_TRUE(sameBits(lambda_default, optics.lambda_phi));
  // This is lambda_default / (2 pi n_abs_default), the same value the defaults row expects.
  EXPECT_TRUE(sameBits(2.539558702307908e-05, optics.delta_opt));
}

}  // namespace
}  // namespace nuvrel_null_fluid
