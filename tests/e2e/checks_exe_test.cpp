// The shipped executable, run as a child process, seen from outside.
#include <gtest/gtest.h>

#include "child.hpp"

namespace {

using test_support::ChildSpec;
using test_support::runChild;

constexpr const char* kAllPassing =
    "1/17 nuvrel_null_fluid.test.nullFluidDensityExact: zero below \u03b8_crit...OK\n"
    "2/17 nuvrel_null_fluid.test.nullFluidDensityExact: sin\u00b2 at \u03b8 = 90\u00b0...OK\n"
    "3/17 nuvrel_null_fluid.test.nullFluidDensityExact: increases monotonically...OK\n"
    "4/17 nuvrel_null_fluid.test.nullFluidDensityExact vs small-angle: agree near \u03b8_crit...OK\n"
    "5/17 nuvrel_null_fluid.test.nullFluidDensityExact: L_\u2205 is NOT nothing at \u03b8 = 90\u00b0...OK\n"
    "6/17 nuvrel_null_fluid.test.NullFluidConfig: custom parameters...OK\n"
    "7/17 nuvrel_null_fluid.test.ProjectiveOptics: compute values...OK\n"
    "8/17 nuvrel_null_fluid.test.operationalTimeSpectrum: diverges at r=0...OK\n"
    "9/17 nuvrel_null_fluid.test.operationalTimeSpectrum: finite at r=r_0...OK\n"
    "10/17 nuvrel_null_fluid.test.immersionDepth: d_0*(n+0.5)...OK\n"
    "11/17 nuvrel_null_fluid.test.SpectralClassConfig: classify...OK\n"
    "12/17 nuvrel_null_fluid.test.BlackMirrorOptics: high reflectivity at low gamma_coll...OK\n"
    "13/17 nuvrel_null_fluid.test.BlackMirrorOptics: lower reflectivity at high gamma_coll...OK\n"
    "14/17 nuvrel_null_fluid.test.ChemicalSpecies: CNED risk...OK\n"
    "15/17 nuvrel_null_fluid.test.NullFluidZone: info time...OK\n"
    "16/17 nuvrel_null_fluid.test.circlePoint: all on S\u00b3...OK\n"
    "17/17 nuvrel_null_fluid.test.circlePoint: custom N and \u03b8...OK\n"
    "All 17 tests passed.\n";

TEST(ChecksExecutableTest, RunsAllSeventeenAndPasses) {
  const auto result = runChild(ChildSpec{.argv = {NUVREL_CHECKS_EXE}});
  EXPECT_EQ(result.err, kAllPassing);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 0);
}

TEST(RunnerFixtureTest, FailingEntryIsNamedAndFailsTheRun) {
  const auto result =
      runChild(ChildSpec{.argv = {RUNNER_FIXTURE_EXE}, .env = {{"RUNNER_FIXTURE", "pass_fail"}}});
  EXPECT_EQ(result.err,
            "1/2 fixture.test.pass: holds...OK\n"
            "2/2 fixture.test.fail: approx...actual 7.596123493895969e-3, not within absolute "
            "tolerance 1e-10 of expected 0e0\n"
            "FAIL (TestExpectedApproxEqAbs)\n"
            "1 passed; 0 skipped; 1 failed.\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.exit_code, 1);
}

}  // namespace
