/*
 * Pins immersionDepth bit for bit against d_k / 1.5 * (n + 0.5) for n from 0 to the largest
 * uint32. Signed zeros, infinities and NaN in d_k pass straight through, and the result overflows
 * to infinity at the top of the double range. It also shows that no other config field affects the
 * result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "bits.hpp"
#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

using test_support::inf;
using test_support::nan;
using test_support::sameBits;

// The largest std::uint32_t; it must convert to a positive double.
constexpr std::uint32_t top = 4294967295;
constexpr double largest = std::numeric_limits<double>::max();

// Overflow example: largest / 1.5 is finite, but times 1.5 at n 1 exceeds the range and gives inf.
TEST(ImmersionDepthTest, BitForBit) {
  struct Case {
    std::uint32_t n;
    double d_k;
    double depth;
  } const cases[] = {
      {0, 0.02, 0.006666666666666667},
      // Level 0 is half the unit (d_k / 1.5) * 0.5, whatever d_k.
      {0, 0.01, 0.0033333333333333335},
      {0, 0.3333333333333333, 0.1111111111111111},
      {0, 7.0, 2.3333333333333335},
      {0, 1e-300, 3.3333333333333334e-301},
      {1, 0.02, 0.02},  // back to d_k exactly
      {2, 0.02, 0.03333333333333333},
      // Unsigned: never the negative number of a signed conversion.
      {2147483648, 0.02, 28633115.313333336},
      {top, 0.02, 57266230.60666667},
      {0, nan, nan},
      {top, nan, nan},
      {0, inf, inf},
      {top, -inf, -inf},
      {0, 0.0, 0.0},
      {top, 0.0, 0.0},
      {0, -0.0, -0.0},
      {top, -0.0, -0.0},
      {1, -0.02, -0.02},
      {0, largest, 5.992310449541053e307},
      {1, largest, inf},
  };
  for (const auto& c : cases) {
    // Starts from the defaults each time, so d_k is the only field that changes.
    auto cfg = NullFluidConfig::initDefault();
    cfg.d_k = c.d_k;
    EXPECT_TRUE(sameBits(c.depth, immersionDepth(c.n, cfg))) << "n " << c.n << ", d_k " << c.d_k;
  }
}

TEST(ImmersionDepthTest, ReadsOnlyDk) {
  // Every field but d_k is NaN, so if any of them reached the result it would be NaN.
  NullFluidConfig cfg{nan, nan, nan, nan, nan, nan, nan, 0.02, nan};
  EXPECT_TRUE(sameBits(0.03333333333333333, immersionDepth(2, cfg)));
}

}  // namespace
}  // namespace nuvrel_null_fluid
