/*
 * Hands the command line and the check table to runner::runMain and returns its result as the exit
 * status.
 */
#include "checks/table.hpp"
#include "runner/runner.hpp"

int main(int argc, char** argv) {
  return runner::runMain(argc, argv, nuvrel_null_fluid::checks::test_functions);
}
