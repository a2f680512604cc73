#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace runner {

using DoubleText = std::array<char, 32>;

// Shortest round-trip digits in scientific form without exponent padding:
// 1.5e0, 5e-1, 1e2, 0e0, -0e0, inf, -inf, nan, -nan.
std::string_view formatDouble(double value, DoubleText& buffer);

void appendDecimal(std::string& out, std::uint64_t value);

// "{index + 1}/{count} {name}": a check's place as the runner shows it.
void appendPosition(std::string& out, std::size_t index, std::size_t count, std::string_view name);

}  // namespace runner
