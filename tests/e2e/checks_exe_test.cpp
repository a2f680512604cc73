// The shipped executable, run as a child process, seen from outside.
#include <gtest/gtest.h>

#include "check_names.hpp"
#include "child.hpp"

namespace {

using test_support::ChildSpec;
using test_support::runChild;

// Every check in table order, then the summary, byte for byte.
std::string allPassing() {
  std::string text;
  for (std::size_t i = 0; i < kCheckNames.size(); ++i) {
    text += std::to_string(i + 1) + "/17 " + kCheckNames[i] + "...OK\n";
  }
  return text + "All 17 tests passed.\n";
}

TEST(ChecksExecutableTest, RunsAllSeventeenAndPasses) {
  const auto result = runChild(ChildSpec{.argv = {NUVREL_CHECKS_EXE}});
  EXPECT_EQ(result.err, allPassing());
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 0);
}

}  // namespace
