#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace test_support {

// A table row's label as a test's name: its index, then the label's words
// joined by underscores, so ctest names the row that fails.
inline std::string caseName(std::size_t index, std::string_view label) {
  std::string name;
  for (const char ch : label) {
    const bool word = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (word) {
      name += ch;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return std::to_string(index) + "_" + name;
}

}  // namespace test_support
