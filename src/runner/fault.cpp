#include "fault.hpp"

#include <signal.h>
#include <sys/types.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "io.hpp"
#include "safe_line.hpp"
#include "trace.hpp"

namespace runner {
namespace {

struct FaultSignal {
  int number;
  std::string_view name;
  std::string_view meaning;
};

constexpr FaultSignal fault_signals[] = {
    {SIGSEGV, "SIGSEGV", "segmentation fault"},
    {SIGILL, "SIGILL", "illegal instruction"},
    {SIGBUS, "SIGBUS", "bus error"},
    {SIGFPE, "SIGFPE", "arithmetic exception"},
};

// Untouched until a fault, so it costs no memory before one. It serves the
// main thread, where the checks run.
alignas(64) constinit char alternate_stack[256 * 1024];

// Everything the handler does is async-signal-safe: no allocation, no
// stdio, no lock the interrupted code could hold.
void onFault(int number, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  // A second thread faulting meanwhile waits: the first ends the process.
  static constinit std::atomic<pid_t> reporter{0};
  pid_t none = 0;
  if (!reporter.compare_exchange_strong(none, ::gettid())) {
    for (;;) ::pause();
  }

  io::abandonProgress();
  SafeLine text;
  text.put("thread ");
  text.putDecimal(static_cast<std::uint64_t>(::gettid()));
  text.put(" fault: ");
  for (const FaultSignal& signal : fault_signals) {
    if (signal.number != number) continue;
    text.put(signal.name);
    text.put(" (");
    text.put(signal.meaning);
    text.put(")");
  }
  // Only a fault the kernel raised has an address; one sent by kill has none.
  if (info->si_code > 0) {
    text.put(" at address ");
    text.putHex(reinterpret_cast<std::uintptr_t>(info->si_addr));
  }
  text.put("\n");
  text.flush();

  const auto* interrupted = static_cast<const ucontext_t*>(context);
  trace::writeStackTrace({.from_pc = static_cast<std::uintptr_t>(interrupted->uc_mcontext.gregs[REG_RIP])});

  // Die by the same signal, so the parent sees what happened. It stays
  // blocked until this handler returns, then takes its default action.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  (void)::sigaction(number, &fallback, nullptr);
  (void)::raise(number);
  errno = saved_errno;
}

}  // namespace

void installFaultHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;

  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  (void)::sigaltstack(&stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = onFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // A fault inside the handler itself is then fatal at once, by the kernel.
  sigemptyset(&action.sa_mask);
  for (const FaultSignal& signal : fault_signals) sigaddset(&action.sa_mask, signal.number);
  for (const FaultSignal& signal : fault_signals) (void)::sigaction(signal.number, &action, nullptr);
  // A mask outlives exec: blocked by the parent, a fault would kill the
  // process unreported and a sent one would never arrive. Unblocked only
  // once handled, so one already pending is reported too. The rest of the
  // mask is the parent's business.
  (void)::sigprocmask(SIG_UNBLOCK, &action.sa_mask, nullptr);
}

}  // namespace runner
