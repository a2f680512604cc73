#include <gtest/gtest.h>

#include "bits.hpp"
#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

using test_support::inf;
using test_support::nan;
using test_support::sameBits;

void expectDefaults(const NullFluidConfig& cfg) {
  const double fields[] = {cfg.theta_crit_deg, cfg.delta_deg, cfg.n_omega, cfg.eps_omega, cfg.eps_chi,
                           cfg.c_light,        cfg.f_phi,     cfg.d_k,     cfg.kappa};
  const double defaults[] = {85.0, 5.0, 2.05, 4.2, 1.8, 299800000.0, 1400000000000.0, 0.02, 7.2};
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(sameBits(defaults[i], fields[i])) << "field " << i;
}

TEST(ConfigTest, DefaultsAndQueries) {
  const auto cfg = NullFluidConfig::initDefault();
  expectDefaults(cfg);

  EXPECT_TRUE(sameBits(0.017453292519943295, deg_to_rad));
  EXPECT_TRUE(sameBits(0.42857142857142855, cfg.kappaPhi()));
  // A true division: the reciprocal form would give 0.013333333333333332.
  EXPECT_TRUE(sameBits(0.013333333333333334, cfg.d0()));
  EXPECT_TRUE(sameBits(209389402.67171955, cfg.cPhi()));
}

// Bound as whatever initDefault returns, a reference included: changing the
// caller's record must leave what the next call gives as it was.
TEST(ConfigTest, CopiesAreIndependent) {
  auto&& changed = NullFluidConfig::initDefault();
  changed = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  expectDefaults(NullFluidConfig::initDefault());
}

TEST(ConfigTest, QueriesBitForBit) {
  struct Case {
    const char* name;
    double eps_chi, eps_omega, n_omega;
    double kappa_phi, c_phi;
  } const cases[] = {
      // 1.8 * (1 / 5.0) would give 0.36000000000000004.
      {"kappaPhi a true quotient", 1.8, 5.0, 2.05, 0.36, 209389402.67171955},
      // c_light * (1 / sqrt(n_omega)) would give 2119906129.9972696.
      {"cPhi a true quotient", 1.8, 4.2, 0.02, 0.42857142857142855, 2119906129.9972694},
      {"zero eps_omega", 1.8, 0.0, 2.05, inf, 209389402.67171955},
      {"zero over zero", 0.0, 0.0, 2.05, nan, 209389402.67171955},
      {"zero n_omega", 1.8, 4.2, 0.0, 0.42857142857142855, inf},
      {"negative n_omega", 1.8, 4.2, -1.0, 0.42857142857142855, nan},
  };
  for (const auto& c : cases) {
    auto cfg = NullFluidConfig::initDefault();
    cfg.eps_chi = c.eps_chi;
    cfg.eps_omega = c.eps_omega;
    cfg.n_omega = c.n_omega;
    EXPECT_TRUE(sameBits(c.kappa_phi, cfg.kappaPhi())) << c.name;
    EXPECT_TRUE(sameBits(c.c_phi, cfg.cPhi())) << c.name;
  }
}

TEST(DensityTest, BothFormsBitForBit) {
  struct Case {
    double theta_deg, theta_crit_deg;
    double exact, small_angle;
  } const cases[] = {
      // The default critical angle, from below, at and above it.
      {80.0, 85.0, 0.0, 0.0},
      {85.0, 85.0, 0.0, 0.0},
      {85.5, 85.0, 7.615242180438042e-05, 7.615435494667714e-05},
      {86.0, 85.0, 0.00030458649045213493, 0.00030461741978670857},
      {87.0, 85.0, 0.001217974870087876, 0.0012184696791468343},
      {88.0, 85.0, 0.0027390523158633317, 0.0027415567780803775},
      {90.0, 85.0, 0.007596123493895969, 0.007615435494667714},
      // So close above that the sine returns its argument.
      {85.0000001, 85.0, 3.0461738361754836e-18, 3.0461738361754836e-18},
      // Not clamped.
      {175.0, 85.0, 1.0, 2.4674011002723395},
      // NaN fails the guard and runs through the formula.
      {nan, 85.0, nan, nan},
      {90.0, nan, nan, nan},
      {-inf, 85.0, 0.0, 0.0},
      {inf, 85.0, nan, inf},
      {90.0, inf, 0.0, 0.0},
      {90.0, -inf, nan, inf},
      {inf, inf, 0.0, 0.0},
      {-inf, -inf, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(sameBits(c.exact, nullFluidDensityExact(c.theta_deg, c.theta_crit_deg)))
        << "exact at " << c.theta_deg << " over " << c.theta_crit_deg;
    EXPECT_TRUE(sameBits(c.small_angle, nullFluidDensitySmallAngle(c.theta_deg, c.theta_crit_deg)))
        << "small-angle at " << c.theta_deg << " over " << c.theta_crit_deg;
  }
}

TEST(DensityTest, ZeroIsAlwaysPositive) {
  // Even when both arguments are negative zeros the guard hands back +0.0.
  EXPECT_TRUE(sameBits(0.0, nullFluidDensityExact(-0.0, -0.0)));
  EXPECT_TRUE(sameBits(0.0, nullFluidDensitySmallAngle(-5.0, 0.0)));
}

TEST(DensityTest, ExactFormFallsAgainPastTheQuarterTurn) {
  const double at_265 = nullFluidDensityExact(265.0, 85.0);
  EXPECT_GT(at_265, 0.0);  // deg_to_rad * 180 is only the double nearest pi
  EXPECT_LT(at_265, 1e-30);
}

}  // namespace
}  // namespace nuvrel_null_fluid
