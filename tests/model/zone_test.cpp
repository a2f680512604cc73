/*
 * Tests NullFluidZone::infoTime and NullFluidZone::cnedRisk, the ChemicalSpecies constants
 * element_A and element_B, and the species' own cnedRisk. infoTime is checked bit for bit against
 * L divided by a speed of c_light over the square root of n_omega, with rows for signed zeros,
 * infinities and NaNs. The risk tests pin down the strict comparisons, including that each NaN
 * operand shown gives no risk.
 */
#include <gtest/gtest.h>

#include "bits.hpp"
#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

using test_support::inf;
using test_support::nan;
using test_support::sameBits;

// Builds a zone from the default config with only n_omega and c_light changed. r_0, sigma_e and
// cned_threshold stay fixed, since the test below shows infoTime ignores them.
NullFluidZone zoneWith(double n_omega, double c_light) {
  auto cfg = NullFluidConfig::initDefault();
  cfg.n_omega = n_omega;
  cfg.c_light = c_light;
  return {.cfg = cfg, .r_0 = 0.5, .sigma_e = 4.0, .cned_threshold = 5.0};
}

TEST(NullFluidZoneTest, InfoTimeBitForBit) {
  // The speed is 299800000 / sqrt(2.05) ≈ 209389402.67, so an L equal to it gives exactly 1.0.
  // n_omega 0 makes the speed +inf: a finite L then gives a zero carrying L's sign, and an
  // infinite L gives inf / inf = NaN. c_light 0 makes the speed 0, so L / 0 is ±inf, or NaN when L
  // is 0.
  struct Case {
    const char* name;
    double n_omega, c_light, L;
    double time;
  } const cases[] = {
      {"L 1", 2.05, 299800000.0, 1.0, 4.7757908816799045e-09},
      // L * sqrt(n_omega) / c_light would give 1.4327372645039714e-08.
      {"L 3, a quotient by the speed", 2.05, 299800000.0, 3.0, 1.4327372645039713e-08},
      // L * (1 / speed) would give 2.3878954408399523e-08.
      {"L 5, a true quotient", 2.05, 299800000.0, 5.0, 2.387895440839952e-08},
      {"L 100", 2.05, 299800000.0, 100.0, 4.775790881679904e-07},
      {"L 1000", 2.05, 299800000.0, 1000.0, 4.775790881679904e-06},
      {"L the speed itself", 2.05, 299800000.0, 209389402.67171955, 1.0},
      {"L +0", 2.05, 299800000.0, 0.0, 0.0},
      {"L -0", 2.05, 299800000.0, -0.0, -0.0},
      {"L negative", 2.05, 299800000.0, -100.0, -4.775790881679904e-07},
      {"L NaN", 2.05, 299800000.0, nan, nan},
      {"L +inf", 2.05, 299800000.0, inf, inf},
      {"n_omega 1: speed is c_light", 1.0, 299800000.0, 1.0, 3.3355570380253504e-09},
      {"n_omega 0, finite L", 0.0, 299800000.0, 5.0, 0.0},
      {"n_omega 0, negative L", 0.0, 299800000.0, -5.0, -0.0},
      {"n_omega 0, infinite L", 0.0, 299800000.0, inf, nan},
      {"n_omega negative", -1.0, 299800000.0, 100.0, nan},
      {"c_light 0, positive L", 2.05, 0.0, 1.0, inf},
      {"c_light 0, negative L", 2.05, 0.0, -1.0, -inf},
      {"c_light 0, zero L", 2.05, 0.0, 0.0, nan},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(sameBits(c.time, zoneWith(c.n_omega, c.c_light).infoTime(c.L))) << c.name;
  }
}

TEST(NullFluidZoneTest, InfoTimeReadsOnlyTheSpeed) {
  // The config is built positionally, and only 2.05 and 299800000.0 are finite. The result matches
  // the "L 100" row, so infoTime reads those two fields and none of the NaN ones, nor r_0, sigma_e
  // or cned_threshold.
  const NullFluidZone zone{.cfg = {nan, nan, 2.05, nan, nan, 299800000.0, nan, nan, nan},
                           .r_0 = nan,
                           .sigma_e = nan,
                           .cned_threshold = nan};
  EXPECT_TRUE(sameBits(4.775790881679904e-07, zone.infoTime(100.0)));
}

TEST(NullFluidZoneTest, CnedRiskIsStrictlyBelow) {
  // A zone is at risk when sigma_e < cned_threshold. Equal values, -0 against 0, and any NaN give
  // false, while -inf counts as below both 5 and +inf.
  struct Case {
    double sigma_e, cned_threshold;
    bool at_risk;
  } const cases[] = {
      {4.0, 5.0, true},  {5.0, 5.0, false}, {6.0, 5.0, false}, {-0.0, 0.0, false}, {nan, 5.0, false},
      {4.0, nan, false}, {inf, inf, false}, {-inf, 5.0, true}, {-inf, inf, true},
  };
  for (const auto& c : cases) {
    // r_0 is carried, never read.
    const NullFluidZone zone{.cfg = NullFluidConfig::initDefault(),
                             .r_0 = nan,
                             .sigma_e = c.sigma_e,
                             .cned_threshold = c.cned_threshold};
    EXPECT_EQ(c.at_risk, zone.cnedRisk()) << c.sigma_e << " against " << c.cned_threshold;
  }
}

// element_A's coupling of 1.5 is below its threshold of 5.0 and element_B's 7.2 is above it, so
// only B is at risk.
TEST(ChemicalSpeciesTest, TheTwoSpecies) {
  EXPECT_EQ("element_A", element_A.name);
  EXPECT_TRUE(sameBits(1.5, element_A.coupling));
  EXPECT_TRUE(sameBits(5.0, element_A.cned_threshold));
  EXPECT_EQ("element_B", element_B.name);
  EXPECT_TRUE(sameBits(7.2, element_B.coupling));
  EXPECT_TRUE(sameBits(5.0, element_B.cned_threshold));

  EXPECT_FALSE(element_A.cnedRisk());
  EXPECT_TRUE(element_B.cnedRisk());
}

// Unlike the zone, a species is at risk when its coupling exceeds the threshold. 5.000000000000001
// is the next double above 5.0, so the test catches the boundary exactly.
TEST(ChemicalSpeciesTest, RiskOnlyStrictlyAbove) {
  EXPECT_FALSE((ChemicalSpecies{"x", 5.0, 5.0}.cnedRisk()));
  EXPECT_TRUE((ChemicalSpecies{"x", 5.000000000000001, 5.0}.cnedRisk()));
  EXPECT_FALSE((ChemicalSpecies{"x", nan, 5.0}.cnedRisk()));
  EXPECT_FALSE((ChemicalSpecies{"x", 7.2, nan}.cnedRisk()));
}

}  // namespace
}  // namespace nuvrel_null_fluid
