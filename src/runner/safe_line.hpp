#pragma once

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "io.hpp"

namespace runner {

// Text for stderr gathered in a fixed buffer, for code that may run in a
// signal handler: no allocation, no stdio, no lock. Up to the buffer's 512
// bytes go out together at flush(); longer text goes out each time the
// buffer fills, so a line longer than the buffer takes several writes.
class SafeLine {
 public:
  void put(std::string_view text) {
    while (!text.empty()) {
      if (size_ == sizeof buffer_) flush();
      const std::size_t take = std::min(text.size(), sizeof buffer_ - size_);
      std::memcpy(buffer_ + size_, text.data(), take);
      size_ += take;
      text.remove_prefix(take);
    }
  }
  void putDecimal(std::uint64_t value) { putNumber(value, 10); }
  void putHex(std::uintptr_t value) {
    put("0x");
    putNumber(value, 16);
  }
  void flush() {
    (void)io::writeAll(STDERR_FILENO, {buffer_, size_});
    size_ = 0;
  }

 private:
  void putNumber(std::uint64_t value, int base) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    put({digits, static_cast<std::size_t>(end - digits)});
  }

  char buffer_[512];
  std::size_t size_ = 0;
};

}  // namespace runner
