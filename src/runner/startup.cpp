#include "startup.hpp"

#include <algorithm>
#include <csignal>

#include "fault.hpp"

namespace runner {

std::optional<rlim_t> raisedStackLimit(rlim_t soft, rlim_t hard) {
  // RLIM_INFINITY is the largest rlim_t, so it needs no case of its own.
  const rlim_t target = std::min(wanted_stack_bytes, hard);
  if (target <= soft) return std::nullopt;
  return target;
}

void prepareProcess() {
  // The main thread's stack grows on demand up to the soft limit in force
  // at the time, so raising it now still serves the checks that run here.
  rlimit stack{};
  if (::getrlimit(RLIMIT_STACK, &stack) == 0) {
    if (const auto raised = raisedStackLimit(stack.rlim_cur, stack.rlim_max)) {
      stack.rlim_cur = *raised;
      (void)::setrlimit(RLIMIT_STACK, &stack);
    }
  }
  installFaultHandlers();
  // A write to a closed pipe or past a file-size limit must fail with its
  // error (EPIPE, EFBIG) for the writer to handle, not end the run.
  (void)std::signal(SIGPIPE, SIG_IGN);
  (void)std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace runner
