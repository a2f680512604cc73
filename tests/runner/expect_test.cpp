/*
 * Checks how numbers are spelled for failure messages and what the expect checks return and print.
 * formatDouble writes into a caller's DoubleText buffer and is compared as text. expectApproxEqAbs
 * is run under captureStderr, so each case sees both its Status and exactly what it wrote. Passing
 * checks must stay silent, and failing ones must name TestExpectedApproxEqAbs. Tolerances outside
 * the allowed range end the process instead of failing.
 */
#include "runner/expect.hpp"

#include <gtest/gtest.h>

#include <csignal>

#include "bits.hpp"
#include "capture.hpp"
#include "format.hpp"

namespace runner {
namespace {

using test_support::captureStderr;
using test_support::inf;
using test_support::nan;

// Each expected text has one leading digit, then "e" and an exponent with no plus sign or padding,
// even when the exponent is zero: 100.0 gives "1e2". The sign survives on -0 and -nan, and
// infinities and nan carry no exponent.
TEST(FormatDoubleTest, ShortestScientificForm) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {1e-10, "1e-10"},
      {1e-15, "1e-15"},
      {1.5, "1.5e0"},
      {0.5, "5e-1"},
      {100.0, "1e2"},
      {0.0, "0e0"},
      {-0.0, "-0e0"},
      {0.007596123493895969, "7.596123493895969e-3"},
      {0.00030458649045213493, "3.0458649045213493e-4"},
      {-2.5, "-2.5e0"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {5e-324, "5e-324"},
      {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
      {12345678901234567890.0, "1.2345678901234567e19"},
      {inf, "inf"},
      {-inf, "-inf"},
      {nan, "nan"},
      {-nan, "-nan"},
  };
  for (const auto& c : cases) {
    DoubleText buffer;
    EXPECT_EQ(formatDouble(c.value, buffer), c.text);
  }
}

// The tolerance bound is inclusive: 1.5 against 1.0 passes at 0.5 and fails one step below it. Nan
// never passes, even with infinite tolerance, and opposite infinities pass only when the tolerance
// is infinite.
TEST(ExpectApproxEqAbsTest, Outcomes) {
  struct Case {
    const char* name;
    double expected, actual, tolerance;
    bool passes;
  } const cases[] = {
      {"equal, zero tolerance", 1.5, 1.5, 0.0, true},
      {"signed zeros are equal", 0.0, -0.0, 0.0, true},
      {"+inf against +inf", inf, inf, 0.0, true},
      {"-inf against -inf", -inf, -inf, 0.0, true},
      {"difference equal to tolerance", 1.5, 1.0, 0.5, true},
      {"just outside", 1.5, 1.0, 0.49999999999999994, false},
      {"negative zero tolerance is allowed", 1.0, 1.0, -0.0, true},
      {"nan against nan", nan, nan, inf, false},
      {"nan against a number", nan, 1.0, inf, false},
      {"a number against nan", 1.0, nan, inf, false},
      {"infinite tolerance", 1e300, -1e300, inf, true},
      {"opposite infinities, infinite tolerance", inf, -inf, inf, true},
      {"opposite infinities", inf, -inf, 1e308, false},
      {"infinity against a number", inf, 1.0, 1e308, false},
  };
  // Stderr is captured per row, so a passing row must write nothing at all.
  for (const auto& c : cases) {
    Status status;
    const std::string written =
        captureStderr([&] { status = expectApproxEqAbs(c.expected, c.actual, c.tolerance); });
    if (c.passes) {
      EXPECT_TRUE(status.ok()) << c.name;
      EXPECT_EQ(written, "") << c.name;
    } else {
      EXPECT_EQ(status.failure(), &TestExpectedApproxEqAbs) << c.name;
      EXPECT_NE(written, "") << c.name;
    }
  }
}

// The message orders actual, tolerance, expected, each spelled as formatDouble spells it; the
// second call shows nan keeping its sign.
TEST(ExpectApproxEqAbsTest, MessageNamesActualToleranceExpected) {
  Status status;
  const std::string written =
      captureStderr([&] { status = expectApproxEqAbs(0.0, 0.007596123493895969, 1e-10); });
  EXPECT_EQ(status.failure(), &TestExpectedApproxEqAbs);
  EXPECT_EQ(written, "actual 7.596123493895969e-3, not within absolute tolerance 1e-10 of expected 0e0\n");

  const std::string with_nan = captureStderr([&] { (void)expectApproxEqAbs(-nan, inf, 1.5); });
  EXPECT_EQ(with_nan, "actual inf, not within absolute tolerance 1.5e0 of expected -nan\n");
}

// Unlike the approximate check, a plain failure writes nothing.
TEST(ExpectTest, FalseFailsSilently) {
  Status status;
  const std::string written = captureStderr([&] { status = expect(false); });
  EXPECT_EQ(status.failure(), &TestUnexpectedResult);
  EXPECT_EQ(written, "");
  EXPECT_TRUE(expect(true).ok());
}

// Even with equal values these abort before comparing, while a tolerance of -0.0 is accepted in
// the outcomes above; the pattern allows any thread number.
TEST(ExpectApproxEqAbsDeathTest, BadTolerancePanicsBeforeComparing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* const panic = "thread [0-9]+ panic: reached unreachable code\n";
  EXPECT_EXIT((void)expectApproxEqAbs(1.0, 1.0, -1e-300), testing::KilledBySignal(SIGABRT), panic);
  EXPECT_EXIT((void)expectApproxEqAbs(1.0, 2.0, nan), testing::KilledBySignal(SIGABRT), panic);
  EXPECT_EXIT((void)expectApproxEqAbs(1.0, 1.0, -inf), testing::KilledBySignal(SIGABRT), panic);
}

}  // namespace
}  // namespace runner
