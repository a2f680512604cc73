#include "fixtures.hpp"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "runner/context.hpp"
#include "runner/expect.hpp"
#include "runner/panic.hpp"

namespace fixtures {
namespace {

using runner::Entry;
using runner::Status;

Status passes() { return runner::expectApproxEqAbs(1.0, 1.0, 0.0); }
Status failsApprox() { return runner::expectApproxEqAbs(0.0, 0.007596123493895969, 1e-10); }
Status failsExpect() { return runner::expect(false); }
Status skips() { return runner::SkipCheck; }

Status leaks() {
  (void)runner::allocator()->allocate(64, 8);
  return runner::success;
}

Status freesWhatItTakes() {
  std::pmr::memory_resource* memory = runner::allocator();
  void* block = memory->allocate(64, 8);
  memory->deallocate(block, 64, 8);
  return runner::success;
}

Status logsError() {
  runner::log(runner::LogLevel::err, "fixture error");
  return runner::success;
}

Status logsTwoErrorsAndAWarning() {
  runner::log(runner::LogLevel::err, "fixture error");
  runner::log(runner::LogLevel::warn, "fixture warning");
  runner::log(runner::LogLevel::err, "fixture error again");
  return runner::success;
}

Status logsWarning() {
  runner::log(runner::LogLevel::warn, "fixture warning");
  runner::log(runner::LogLevel::info, "fixture info, above the level");
  return runner::success;
}

Status panics() { runner::panic("fixture panic"); }

}  // namespace

// Linked outside the anonymous namespace, so that every build, with debug
// information or without, names the faulting function the same way.

// The faults below are the point: the undefined-behaviour sanitizer must let
// the hardware raise them.
__attribute__((no_sanitize("undefined"))) Status dereferencesNull() {
  // Volatile both ways, so the compiler can neither see the null nor drop
  // the store.
  volatile int* volatile pointer = nullptr;
  *pointer = 1;
  return runner::success;
}

__attribute__((no_sanitize("undefined"))) Status dividesByZero() {
  volatile int numerator = 1;
  volatile int denominator = 0;
  volatile int quotient = numerator / denominator;
  (void)quotient;
  return runner::success;
}

Status executesIllegalInstruction() {
  asm volatile("ud2");
  return runner::success;
}

Status touchesPastEndOfFile() {
  // A mapping whose file shrank under it: touching it is a bus error.
  const long page = ::sysconf(_SC_PAGESIZE);
  const int fd = ::memfd_create("fixture", 0);
  if (fd < 0 || ::ftruncate(fd, page) != 0) return runner::TestUnexpectedResult;
  void* mapping = ::mmap(nullptr, static_cast<std::size_t>(page), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapping == MAP_FAILED || ::ftruncate(fd, 0) != 0) return runner::TestUnexpectedResult;
  *static_cast<volatile char*>(mapping) = 1;
  return runner::success;
}

// Deep enough to pass any stack limit the runner sets.
[[gnu::noinline]] std::uint64_t recurse(std::uint64_t depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return depth == 0 ? frame[0] : recurse(depth + 1) + frame[0];
}

Status overflowsStack() { return runner::expect(recurse(1) != 0); }

namespace {

Status sleeps() {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return runner::success;
}

// Long enough for the display thread to be waiting, well short of a redraw.
Status pauses() {
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return runner::success;
}

// Fails unless start-up raised the soft stack limit to 16 MiB, or to the hard
// limit below that; logs the limit so a test can see it was not lowered.
Status stackLimitRaised() {
  rlimit stack{};
  if (::getrlimit(RLIMIT_STACK, &stack) != 0) return runner::TestUnexpectedResult;
  const rlim_t floor = std::min<rlim_t>(rlim_t{16} << 20, stack.rlim_max);
  std::string text = "stack soft limit ";
  text += stack.rlim_cur == RLIM_INFINITY ? "unlimited" : std::to_string(stack.rlim_cur);
  runner::log(runner::LogLevel::warn, text);
  return runner::expect(stack.rlim_cur >= floor);
}

// Logs which of these the process has blocked, to show what start-up left
// of the mask a parent handed down.
Status logsBlockedSignals() {
  sigset_t mask;
  if (::sigprocmask(SIG_BLOCK, nullptr, &mask) != 0) return runner::TestUnexpectedResult;
  std::string text = "blocked:";
  for (const int number : {SIGSEGV, SIGILL, SIGBUS, SIGFPE, SIGABRT, SIGTERM}) {
    if (sigismember(&mask, number) == 1) text.append(" ").append(::sigabbrev_np(number));
  }
  runner::log(runner::LogLevel::warn, text);
  return runner::success;
}

// Leaves the process no descriptor to open, nor one poll may be given: the
// limit counts descriptors, not the ones open.
Status dropsDescriptorLimit() {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) != 0) return runner::TestUnexpectedResult;
  files.rlim_cur = 0;
  return runner::expect(::setrlimit(RLIMIT_NOFILE, &files) == 0);
}

constexpr std::array pass{Entry{"fixture.test.pass: holds", passes}};
constexpr std::array pass_fail{
    Entry{"fixture.test.pass: holds", passes},
    Entry{"fixture.test.fail: approx", failsApprox},
};
constexpr std::array fail_expect{Entry{"fixture.test.fail: expect", failsExpect}};
constexpr std::array skip{Entry{"fixture.test.skip: asks", skips}};
constexpr std::array mixed{
    Entry{"fixture.test.pass: holds", passes},       Entry{"fixture.test.skip: asks", skips},
    Entry{"fixture.test.fail: approx", failsApprox}, Entry{"fixture.test.fail: expect", failsExpect},
    Entry{"fixture.test.pass: holds again", passes},
};
constexpr std::array leak{
    Entry{"fixture.test.leak: keeps a block", leaks},
    Entry{"fixture.test.leak: gives it back", freesWhatItTakes},
};
constexpr std::array log_error{Entry{"fixture.test.log: error", logsError}};
constexpr std::array log_warning{Entry{"fixture.test.log: warning", logsWarning}};
constexpr std::array panic{Entry{"fixture.test.panic: now", panics},
                           Entry{"fixture.test.pass: holds", passes}};
constexpr std::array null_pointer{Entry{"fixture.test.fault: null pointer", dereferencesNull}};
constexpr std::array divide_by_zero{Entry{"fixture.test.fault: divide by zero", dividesByZero}};
constexpr std::array illegal_instruction{
    Entry{"fixture.test.fault: illegal instruction", executesIllegalInstruction}};
constexpr std::array bus_error{Entry{"fixture.test.fault: bus error", touchesPastEndOfFile}};
constexpr std::array stack_overflow{Entry{"fixture.test.fault: stack overflow", overflowsStack}};
constexpr std::array slow{
    Entry{"fixture.test.slow: first", sleeps},
    Entry{"fixture.test.slow: second", sleeps},
};
constexpr std::array slow_fail{
    Entry{"fixture.test.slow: first", sleeps},
    Entry{"fixture.test.fail: approx", failsApprox},
    Entry{"fixture.test.slow: second", sleeps},
};
constexpr std::array brief{Entry{"fixture.test.brief: 10 ms", pauses}};
constexpr std::array slow_panic{
    Entry{"fixture.test.slow: first", sleeps},
    Entry{"fixture.test.panic: now", panics},
};
constexpr std::array slow_fault{
    Entry{"fixture.test.slow: first", sleeps},
    Entry{"fixture.test.fault: null pointer", dereferencesNull},
};
constexpr std::array stack_limit{Entry{"fixture.test.stack: limit raised", stackLimitRaised}};
// More output than a one-page pipe holds.
constexpr auto bulk = [] {
  std::array<Entry, 200> entries{};
  for (Entry& entry : entries) entry = Entry{"fixture.test.bulk: one of many", passes};
  return entries;
}();
// The same after the descriptor limit drops to 0, ending in a failure.
constexpr auto bulk_no_descriptors = [] {
  std::array<Entry, 202> entries{};
  entries.front() = Entry{"fixture.test.limit: no descriptors", dropsDescriptorLimit};
  for (std::size_t i = 1; i + 1 < entries.size(); ++i)
    entries[i] = Entry{"fixture.test.bulk: one of many", passes};
  entries.back() = Entry{"fixture.test.fail: approx", failsApprox};
  return entries;
}();
// A check's name of `length` bytes, padded with x, for the lengths the
// progress line and the terminal's width make matter.
template <std::size_t length>
constexpr std::array<char, length> long_name = [] {
  std::array<char, length> name{};
  std::fill(name.begin(), name.end(), 'x');
  const std::string_view head = "fixture.test.long: ";
  std::copy(head.begin(), head.end(), name.begin());
  return name;
}();
template <std::size_t length>
constexpr std::array slow_long{Entry{{long_name<length>.data(), length}, sleeps}};
// Its progress line "1/1 {name}\n" exactly PIPE_BUF bytes long.
constexpr std::size_t pipe_buf_name = PIPE_BUF - std::string_view("1/1 \n").size();
constexpr std::array errors_and_leak{
    Entry{"fixture.test.log: two errors and a warning", logsTwoErrorsAndAWarning},
    Entry{"fixture.test.leak: keeps a block", leaks},
};
constexpr std::array signal_mask{Entry{"fixture.test.mask: blocked signals", logsBlockedSignals}};

struct Named {
  std::string_view name;
  runner::Table table;
};

constexpr std::array tables{
    Named{"pass", pass},
    Named{"pass_fail", pass_fail},
    Named{"fail_expect", fail_expect},
    Named{"skip", skip},
    Named{"mixed", mixed},
    Named{"leak", leak},
    Named{"log_error", log_error},
    Named{"log_warning", log_warning},
    Named{"panic", panic},
    Named{"null_pointer", null_pointer},
    Named{"divide_by_zero", divide_by_zero},
    Named{"illegal_instruction", illegal_instruction},
    Named{"bus_error", bus_error},
    Named{"stack_overflow", stack_overflow},
    Named{"slow", slow},
    Named{"slow_fail", slow_fail},
    Named{"brief", brief},
    Named{"slow_panic", slow_panic},
    Named{"slow_fault", slow_fault},
    Named{"stack_limit", stack_limit},
    Named{"bulk", bulk},
    Named{"bulk_no_descriptors", bulk_no_descriptors},
    Named{"signal_mask", signal_mask},
    Named{"errors_and_leak", errors_and_leak},
    Named{"pipe_buf_line", slow_long<pipe_buf_name>},
    Named{"pipe_buf_line_over", slow_long<pipe_buf_name + 1>},
    Named{"wide", slow_long<150>},
    Named{"longer_than_a_redraw", slow_long<600>},
};

}  // namespace

runner::Table find(std::string_view name) {
  for (const Named& named : tables) {
    if (named.name == name) return named.table;
  }
  return {};
}

}  // namespace fixtures
