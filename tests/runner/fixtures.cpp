#include "fixtures.hpp"

#include <array>

#include "runner/expect.hpp"

namespace fixtures {
namespace {

using runner::Entry;
using runner::Status;

Status passes() { return runner::expectApproxEqAbs(1.0, 1.0, 0.0); }
Status failsApprox() { return runner::expectApproxEqAbs(0.0, 0.007596123493895969, 1e-10); }

constexpr std::array pass_fail{
    Entry{"fixture.test.pass: holds", passes},
    Entry{"fixture.test.fail: approx", failsApprox},
};

struct Named {
  std::string_view name;
  runner::Table table;
};

constexpr std::array tables{
    Named{"pass_fail", pass_fail},
};

}  // namespace

runner::Table find(std::string_view name) {
  for (const Named& named : tables) {
    if (named.name == name) return named.table;
  }
  return {};
}

}  // namespace fixtures
