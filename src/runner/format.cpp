/*
 * Turns numbers into text for the runner's messages: doubles in compact scientific form, into a
 * caller's fixed buffer, and unsigned integers appended to a string, which appendPosition combines
 * into a check's place.
 */
#include "format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace runner {

std::string_view formatDouble(double value, DoubleText& buffer) {
  char* out = buffer.data();
  const auto put = [&out](std::string_view piece) { out = std::copy(piece.begin(), piece.end(), out); };
  const auto written = [&] {
    return std::string_view(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
  };

  // Taken from the sign bit, so -0.0 gives "-0e0" and a negative NaN "-nan"; to_chars then gets
  // the magnitude.
  if (std::signbit(value)) put("-");
  if (std::isnan(value)) {
    put("nan");
    return written();
  }
  if (std::isinf(value)) {
    put("inf");
    return written();
  }

  // to_chars writes e.g. "7.596123493895969e-03"; drop the exponent's plus
  // sign and leading zeros.
  std::array<char, 32> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                    std::chars_format::scientific);
  const std::string_view text(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
  // A finite value in scientific form always has an 'e'.
  const std::size_t e = text.find('e');
  put(text.substr(0, e + 1));
  std::string_view exponent = text.substr(e + 1);
  // The exponent starts with '+' or '-'; only a minus is kept, and either sign is dropped next.
  if (exponent.front() == '-') put("-");
  exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  // The loop keeps the last digit: "1e+00" becomes "1e0", "7.5e-03" becomes "7.5e-3".
  put(exponent);
  return written();
}

void appendDecimal(std::string& out, std::uint64_t value) {
  // Twenty digits hold the largest uint64_t, 18446744073709551615.
  std::array<char, 20> digits;
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

void appendPosition(std::string& out, std::size_t index, std::size_t count, std::string_view name) {
  // The index is zero-based and shown from one: index 0 of 12 prints "1/12 name".
  appendDecimal(out, index + 1);
  out += '/';
  appendDecimal(out, count);
  out.append(" ").append(name);
}

}  // namespace runner
