/*
 * Pins the SpectralClass enum to one byte with fixed values, the default thresholds bit for bit,
 * and the order of classify's tests. Energy above its threshold gives gamma, a width below its
 * threshold gives alpha, and a tau above its threshold gives beta. Anything else, NaN included,
 * gives gamma.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "bits.hpp"
#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

using test_support::inf;
using test_support::nan;
using test_support::sameBits;

// Persisted or printed class values depend on these numbers, so a reorder of the enum fails to
// compile here.
static_assert(sizeof(SpectralClass) == 1);
static_assert(std::is_same_v<std::underlying_type_t<SpectralClass>, std::uint8_t>);
static_assert(static_cast<int>(SpectralClass::alpha) == 0);
static_assert(static_cast<int>(SpectralClass::beta) == 1);
static_assert(static_cast<int>(SpectralClass::gamma) == 2);

TEST(SpectralClassConfigTest, Defaults) {
  const auto sc = SpectralClassConfig::initDefault();
  EXPECT_TRUE(sameBits(0.001, sc.gamma_threshold));
  EXPECT_TRUE(sameBits(4.0, sc.tau_threshold));
  EXPECT_TRUE(sameBits(0.0, sc.energy_threshold));  // positive zero
}

// Each threshold is compared strictly, so a value equal to it fails its test. NaN energy skips the
// first test, so with width 1e-6 the result is alpha.
TEST(SpectralClassConfigTest, ClassifyWithTheDefaults) {
  using enum SpectralClass;
  struct Case {
    const char* why;
    double energy, gamma_width, tau;
    SpectralClass expected;
  } const cases[] = {
      {"equal to every threshold", 0.0, 0.001, 4.0, gamma},
      {"-0 is not above +0", -0.0, 0.1, 1.0, gamma},
      {"smallest positive energy", 5e-324, 0.1, 1.0, gamma},
      {"width just below", -1.0, 0.0009999999999999998, 1.0, alpha},
      {"tau just above", -1.0, 0.1, 4.000000000000001, beta},
      {"energy test first", 1.0, 1e-6, 1e10, gamma},
      {"width before tau", -1.0, 1e-6, 10.0, alpha},
      {"negative width", -1.0, -1.0, 1.0, alpha},
      {"all NaN", nan, nan, nan, gamma},
      {"NaN energy", nan, 1e-6, 1e10, alpha},
      {"NaN width", -1.0, nan, 10.0, beta},
      {"NaN tau", -1.0, 0.1, nan, gamma},
      {"+inf energy", inf, 0.1, 1.0, gamma},
      {"-inf energy", -inf, 0.1, 1.0, gamma},
      {"-inf width", -1.0, -inf, 1.0, alpha},
      {"+inf tau", -1.0, 0.1, inf, beta},
  };
  const auto sc = SpectralClassConfig::initDefault();
  for (const auto& c : cases) EXPECT_EQ(c.expected, sc.classify(c.energy, c.gamma_width, c.tau)) << c.why;
}

// With every threshold NaN each comparison is false, so every input reaches the final gamma.
TEST(SpectralClassConfigTest, NanThresholdsFallThrough) {
  const SpectralClassConfig sc{.gamma_threshold = nan, .tau_threshold = nan, .energy_threshold = nan};
  EXPECT_EQ(SpectralClass::gamma, sc.classify(1.0, 1e-6, 1e10));
  EXPECT_EQ(SpectralClass::gamma, sc.classify(-1.0, -1.0, 10.0));
  EXPECT_EQ(SpectralClass::gamma, sc.classify(-inf, -inf, inf));
}

}  // namespace
}  // namespace nuvrel_null_fluid
