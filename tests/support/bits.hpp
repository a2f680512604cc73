#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace test_support {

inline constexpr double nan = std::numeric_limits<double>::quiet_NaN();
inline constexpr double inf = std::numeric_limits<double>::infinity();

// Bit-for-bit equality, so +0.0 and -0.0 differ. Any NaN matches a NaN:
// its payload is the platform's, not the model's.
inline ::testing::AssertionResult sameBits(double expected, double actual) {
  const bool same = std::isnan(expected)
                        ? std::isnan(actual)
                        : std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual);
  if (same) return ::testing::AssertionSuccess();
  char text[128];
  std::snprintf(text, sizeof text, "expected %.17g (%a), got %.17g (%a)", expected, expected, actual, actual);
  return ::testing::AssertionFailure() << text;
}

}  // namespace test_support
