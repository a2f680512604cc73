/*
 * Runs speciesRiskConditions over all four combinations of the two risk flags. Only B at risk with
 * A clear passes, and every other combination must fail with the runner's TestUnexpectedResult.
 * The full chemical-species check must then pass.
 */
#include <gtest/gtest.h>

#include "checks.hpp"
#include "runner/check.hpp"

namespace nuvrel_null_fluid::checks {
namespace {

TEST(SpeciesCheckTest, OnlyOneSpeciesAtRiskPasses) {
  struct Case {
    const char* rule;
    bool element_B_at_risk, element_A_at_risk;
    bool passes;
  } const cases[] = {
      {"B at risk, A not", true, false, true},
      {"always true", true, true, false},
      {"always false", false, false, false},
      {"the two swapped", false, true, false},
  };
  for (const auto& c : cases) {
    const runner::Status status = speciesRiskConditions(c.element_B_at_risk, c.element_A_at_risk);
    EXPECT_EQ(c.passes, status.ok()) << c.rule;
    if (!c.passes) {
      // The failure is matched by the address of the runner's object, so another failure with the
      // same wording would not count.
      EXPECT_EQ(&runner::TestUnexpectedResult, status.failure()) << c.rule;
    }
  }
  EXPECT_TRUE(chemicalSpeciesCnedRisk().ok());
}

}  // namespace
}  // namespace nuvrel_null_fluid::checks
