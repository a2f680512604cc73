#include "format.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace runner {

std::string_view formatDouble(double value, DoubleText& buffer) {
  char* out = buffer.data();
  if (std::signbit(value)) *out++ = '-';
  if (std::isnan(value)) {
    std::memcpy(out, "nan", 3);
    return {buffer.data(), static_cast<size_t>(out + 3 - buffer.data())};
  }
  if (std::isinf(value)) {
    std::memcpy(out, "inf", 3);
    return {buffer.data(), static_cast<size_t>(out + 3 - buffer.data())};
  }

  // to_chars writes e.g. "7.596123493895969e-03"; reshape the exponent.
  std::array<char, 32> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                    std::chars_format::scientific);
  const std::string_view text(digits.data(), static_cast<size_t>(result.ptr - digits.data()));
  const size_t e = text.find('e');
  std::memcpy(out, text.data(), e + 1);
  out += e + 1;
  std::string_view exponent = text.substr(e + 1);
  if (exponent.front() == '-') *out++ = '-';
  exponent.remove_prefix(1);  // the sign
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  std::memcpy(out, exponent.data(), exponent.size());
  out += exponent.size();
  return {buffer.data(), static_cast<size_t>(out - buffer.data())};
}

}  // namespace runner

namespace runner {

void appendDecimal(std::string& out, std::uint64_t value) {
  std::array<char, 20> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

}  // namespace runner
