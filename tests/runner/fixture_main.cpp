// A runner over small fixture tables, picked by RUNNER_FIXTURE, so tests can
// watch the runner's behaviour from outside the process.
#include <cstdlib>
#include <string_view>

#include "fixtures.hpp"
#include "runner/runner.hpp"

int main(int argc, char** argv) {
  const char* name = std::getenv("RUNNER_FIXTURE");
  const runner::Table table = fixtures::find(name != nullptr ? name : "");
  return runner::runMain(argc, argv, table);
}

// Fixture checks leak on purpose, for the runner to count; the leak
// sanitizer, where built in, would report them again at exit.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
