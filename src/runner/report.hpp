#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace runner {

// The outcomes of a whole run, counted.
struct Tally {
  std::size_t passed = 0;
  std::size_t skipped = 0;
  std::size_t failed = 0;
  std::size_t leaked = 0;
  std::uint64_t errors_logged = 0;
};

// The run's closing lines for a table of `count` checks.
std::string summary(const Tally& tally, std::size_t count);

}  // namespace runner
