#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "capture.hpp"
#include "checks.hpp"
#include "fake_model.hpp"
#include "runner/check.hpp"

namespace nuvrel_null_fluid::checks {
namespace {

using fake_model::behaviour;

class CheckFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_model::reset(); }
  void TearDown() override { fake_model::reset(); }
};

// Without this, a row's failure could come from the fake rather than from
// the fault the row sets.
TEST_F(CheckFaultTest, EveryCheckPassesSilentlyOnTheHonestFake) {
  const runner::CheckFn checks[] = {
      densityZeroBelowThetaCrit,
      densitySinSquaredAt90,
      densityIncreasesMonotonically,
      densityAgreesWithSmallAngle,
      densityNotNothingAt90,
      configCustomParameters,
      projectiveOpticsComputeValues,
      timeSpectrumDivergesAtZero,
      timeSpectrumFiniteAtR0,
      immersionDepthHalfLevels,
      spectralClassify,
      blackMirrorHighReflectivity,
      blackMirrorLowerReflectivity,
      chemicalSpeciesCnedRisk,
      zoneInfoTime,
      circlePointAllOnS3,
      circlePointCustomNAndTheta,
  };
  for (std::size_t i = 0; i < std::size(checks); ++i) {
    runner::Status status;
    const std::string err = test_support::captureStderr([&] { status = checks[i](); });
    EXPECT_TRUE(status.ok()) << "position " << i;
    EXPECT_EQ("", err) << "position " << i;
  }
  // The loop ran to its end: a check that stopped early would pass too.
  fake_model::calls.clear();
  ASSERT_TRUE(circlePointAllOnS3().ok());
  EXPECT_EQ(12u, fake_model::calls.size());
}

std::vector<std::string> circleCalls(unsigned last_k) {
  std::vector<std::string> calls;
  for (unsigned k = 0; k <= last_k; ++k) calls.push_back("circlePoint(" + std::to_string(k) + ", 12, 80)");
  return calls;
}

// Each row: a fault the check must catch, the failure it ends with, the
// message that shows on which side each value was passed (actual first,
// expected last), and the model calls made before it stopped.
TEST_F(CheckFaultTest, ChecksFailOnTheFaultAndStopThere) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    runner::CheckFn check;
    void (*fault)();
    const runner::Failure* failure;
    std::string_view message;
    std::vector<std::string> calls;
  } const cases[] = {
      {"0: density above zero below the critical angle; 85 never computed",
       densityZeroBelowThetaCrit,
       [] { behaviour.density_exact = [](double, double) { return 1e-9; }; },
       &runner::TestExpectedApproxEqAbs,
       "actual 0e0, not within absolute tolerance 1e-10 of expected 1e-9\n",
       {"nullFluidDensityExact(80, 85)"}},
      {"1: zero density at 90 degrees, the reference named as actual",
       densitySinSquaredAt90,
       [] { behaviour.density_exact = [](double, double) { return 0.0; }; },
       &runner::TestExpectedApproxEqAbs,
       "actual 7.596123493895969e-3, not within absolute tolerance 1e-10 of expected 0e0\n",
       {"nullFluidDensityExact(90, 85)"}},
      {"2: flat from 86 to 87; all three computed before the first expect",
       densityIncreasesMonotonically,
       [] {
         behaviour.density_exact = [](double theta, double) {
           return theta < 87.5 ? 3.0458649045213493e-4 : 1.0;
         };
       },
       &runner::TestUnexpectedResult,
       "",
       {"nullFluidDensityExact(86, 85)", "nullFluidDensityExact(87, 85)", "nullFluidDensityExact(88, 85)"}},
      {"3: small-angle far off, tolerance two per cent of the exact",
       densityAgreesWithSmallAngle,
       [] { behaviour.density_small_angle = [](double, double) { return 1e-4; }; },
       &runner::TestExpectedApproxEqAbs,
       "actual 1e-4, not within absolute tolerance 1.5230484360876084e-6 of expected 7.615242180438042e-5\n",
       {"nullFluidDensityExact(85.5, 85)", "nullFluidDensitySmallAngle(85.5, 85)"}},
      {"6: wrong kappa_phi, the literal named as actual",
       projectiveOpticsComputeValues,
       [] {
         behaviour.projective_optics = [](NullFluidConfig) {
           return ProjectiveOptics{.kappa_phi = 0.5, .n_null_abs = 1.5, .lambda_phi = 0.0, .delta_opt = 1e-5};
         };
       },
       &runner::TestExpectedApproxEqAbs,
       "actual 4.2857142857142855e-1, not within absolute tolerance 1e-10 of expected 5e-1\n",
       {"ProjectiveOptics::compute()"}},
      {"8: NaN time at r_0 fails the first expect",
       timeSpectrumFiniteAtR0,
       [] { behaviour.time_spectrum = [](double, NullFluidConfig) { return nan; }; },
       &runner::TestUnexpectedResult,
       "",
       {"operationalTimeSpectrum(1)"}},
      {"9: level-0 depth off; level 1 never computed",
       immersionDepthHalfLevels,
       [] { behaviour.immersion_depth = [](std::uint32_t, NullFluidConfig) { return 7e-3; }; },
       &runner::TestExpectedApproxEqAbs,
       "actual 6.666666666666667e-3, not within absolute tolerance 1e-15 of expected 7e-3\n",
       {"immersionDepth(0)"}},
      {"15: a point off the sphere at k = 3; no later k tried", circlePointAllOnS3,
       [] {
         behaviour.circle_point = [](std::uint32_t k, std::uint32_t n, double theta_deg) {
           return k == 3 ? std::array<double, 4>{1.0, 1.0, 0.0, 0.0}
                         : fake_model::honest().circle_point(k, n, theta_deg);
         };
       },
       &runner::TestExpectedApproxEqAbs, "actual 1e0, not within absolute tolerance 1e-10 of expected 2e0\n",
       circleCalls(3)},
      {"16: wrong fourth component, cos 70 named as actual",
       circlePointCustomNAndTheta,
       [] {
         behaviour.circle_point = [](std::uint32_t, std::uint32_t, double) {
           return std::array<double, 4>{0.9396926207859083, 0.0, 0.0, 0.5};
         };
       },
       &runner::TestExpectedApproxEqAbs,
       "actual 3.420201433256688e-1, not within absolute tolerance 1e-10 of expected 5e-1\n",
       {"circlePoint(0, 8, 70)"}},
  };
  for (const auto& c : cases) {
    fake_model::reset();
    c.fault();
    runner::Status status;
    const std::string err = test_support::captureStderr([&] { status = c.check(); });
    EXPECT_EQ(c.failure->name, status.ok() ? "success" : status.failure()->name) << c.name;
    EXPECT_EQ(c.message, err) << c.name;
    EXPECT_EQ(c.calls, fake_model::calls) << c.name;
  }
}

}  // namespace
}  // namespace nuvrel_null_fluid::checks
