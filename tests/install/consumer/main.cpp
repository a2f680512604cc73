#include <bit>
#include <cstdint>
#include <cstdio>

#include "nuvrel_null_fluid/model.hpp"

int main() {
  const auto cfg = nuvrel_null_fluid::NullFluidConfig::initDefault();
  const double rho = nuvrel_null_fluid::nullFluidDensityExact(90.0, cfg.theta_crit_deg);
  const bool ok = std::bit_cast<std::uint64_t>(rho) == std::bit_cast<std::uint64_t>(0.007596123493895969);
  std::puts(ok ? "consumer ok" : "consumer wrong");
  return ok ? 0 : 1;
}
