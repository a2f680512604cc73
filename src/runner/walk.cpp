#include "walk.hpp"

#include "check_context.hpp"

namespace runner {

Outcome runOne(const Entry& entry) {
  const CheckContext context;
  const Status status = entry.func();
  Outcome outcome;
  if (status.skipped()) {
    outcome.skipped = true;
  } else if (!status.ok()) {
    outcome.failure = status.failure();
  }
  outcome.leaked = context.leaked();
  outcome.errors_logged = context.errorsLogged();
  return outcome;
}

}  // namespace runner
