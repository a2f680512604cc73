#pragma once

#include <array>
#include <string_view>

namespace runner {

using DoubleText = std::array<char, 32>;

// Shortest round-trip digits in scientific form without exponent padding:
// 1.5e0, 5e-1, 1e2, 0e0, -0e0, inf, -inf, nan, -nan.
std::string_view formatDouble(double value, DoubleText& buffer);

}  // namespace runner

#include <cstdint>
#include <string>

namespace runner {

void appendDecimal(std::string& out, std::uint64_t value);

}  // namespace runner
