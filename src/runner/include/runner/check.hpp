#pragma once

#include <span>
#include <string_view>

namespace runner {

// A failure identity. Checks hand back the address of one of these; the
// runner reports it by name and tells the skip request apart by address.
struct Failure {
  std::string_view name;
};

inline constexpr Failure TestExpectedApproxEqAbs{"TestExpectedApproxEqAbs"};
inline constexpr Failure TestUnexpectedResult{"TestUnexpectedResult"};
// Returned by a check that asks to be counted as skipped rather than failed.
inline constexpr Failure SkipCheck{"SkipCheck"};

class [[nodiscard]] Status {
 public:
  constexpr Status() = default;
  constexpr Status(const Failure& failure) : failure_(&failure) {}  // NOLINT(google-explicit-constructor)

  constexpr bool ok() const { return failure_ == nullptr; }
  constexpr bool skipped() const { return failure_ == &SkipCheck; }
  constexpr const Failure* failure() const { return failure_; }

 private:
  const Failure* failure_ = nullptr;
};

inline constexpr Status success{};

// Ends the enclosing check with the first unmet comparison's failure.
#define RUNNER_TRY(expr)                                                                             \
  do {                                                                                               \
    if (const ::runner::Status runner_status_ = (expr); !runner_status_.ok()) return runner_status_; \
  } while (false)

using CheckFn = Status (*)();

struct Entry {
  std::string_view name;  // printed exactly as stored
  CheckFn func;
};

using Table = std::span<const Entry>;

}  // namespace runner
