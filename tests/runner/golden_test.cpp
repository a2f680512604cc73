// The runner seen from outside: fixture tables run in child processes, their
// stderr and stdout compared byte for byte after normalising only what varies
// from run to run.
#include "golden.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "case_name.hpp"
#include "child.hpp"

namespace {

using golden::Progress;
using test_support::Stderr;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool sanitized = false;
#endif
// A panic's trace starts at runner::panic, demangled; a fault's at the
// faulting function, as linked.
const std::string panic_frames =
    "    at runner::panic(std::basic_string_view<char, std::char_traits<char> >) {where}\n"
    "    at {frames}\n";
const std::string bold_panic_frames =
    "    at \x1b[1mrunner::panic(std::basic_string_view<char, std::char_traits<char> >)\x1b[0m {where}\n"
    "    at {frames}\n";
// The panic fixture up to its trace's frames.
const std::string fixture_panic =
    "1/2 fixture.test.panic: now...thread {tid} panic: fixture panic\n"
    "stack trace:\n";
std::string faultFrames(const std::string& function) {
  return "    at " + function + " {where}\n    at {frames}\n";
}

// The slow_fail table in a terminal: only the failure is kept.
const std::string slow_fail_in_terminal =
    "actual 7.596123493895969e-3, not within absolute tolerance 1e-10 of expected 0e0\n"
    "2/3 fixture.test.fail: approx...FAIL (TestExpectedApproxEqAbs)\n"
    "2 passed; 0 skipped; 1 failed.\n";

const std::string pass_run = "1/1 fixture.test.pass: holds...OK\nAll 1 tests passed.\n";

const std::string panic_line =
    "thread {tid} panic: unrecognized command line argument\n"
    "stack trace:\n" +
    panic_frames;

// Descriptors and limits a caller may hand the process, beyond where stderr
// goes.
enum class Plumbing {
  ordinary,
  progress_to_full_pipe,   // descriptor 3: a full pipe nobody reads
  stderr_read_late,        // stderr a non-blocking one-page pipe, read once full
  no_room_for_thread,      // an address space too small for a thread's stack
  stdout_wider_terminal,   // stdout a terminal of its own, wider than stderr's
  unknown_width_terminal,  // stderr a terminal that reports 0 columns
};

// The "bulk" fixture's whole output: more than a one-page pipe holds.
std::string bulkOutput() {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += std::to_string(i) + "/200 fixture.test.bulk: one of many...OK\n";
  return text + "All 200 tests passed.\n";
}

// The "bulk_no_descriptors" fixture's: the same lines under a descriptor
// limit of 0, then a failure.
std::string bulkNoDescriptorsOutput() {
  std::string text = "1/202 fixture.test.limit: no descriptors...OK\n";
  for (int i = 2; i <= 201; ++i) text += std::to_string(i) + "/202 fixture.test.bulk: one of many...OK\n";
  return text +
         "202/202 fixture.test.fail: approx...actual 7.596123493895969e-3, not within absolute tolerance "
         "1e-10 of expected 0e0\n"
         "FAIL (TestExpectedApproxEqAbs)\n"
         "201 passed; 0 skipped; 1 failed.\n";
}

struct Golden {
  const char* name;
  const char* fixture;  // RUNNER_FIXTURE
  std::vector<std::string> args;
  golden::Env env;
  std::string stdin_data;
  bool pty = false;
  int exit_code = -1;  // -1 when ended by `signal`
  int signal = 0;
  std::string err;
  std::string out;
  Progress progress = Progress::any;
  Plumbing plumbing = Plumbing::ordinary;
  // A sanitizer's runtime needs descriptors of its own (it checks memory
  // through a pipe): without any, it reports faults that are not there.
  bool needs_descriptors_of_its_own = false;
};

// A command line that runs the passing table as if it were not there, and
// one that panics before any check runs; each named by its only argument
// unless a name is given.
Golden accepted(const char* name, std::vector<std::string> args) {
  return {.name = name, .fixture = "pass", .args = std::move(args), .exit_code = 0, .err = pass_run};
}
Golden accepted(const char* arg) { return accepted(arg, {arg}); }
Golden refused(const char* name, std::vector<std::string> args) {
  return {.name = name, .fixture = "pass", .args = std::move(args), .signal = SIGABRT, .err = panic_line};
}
Golden refused(const char* arg) { return refused(arg, {arg}); }

const Golden golden_cases[] = {
    // Outcomes and the summary, stderr not a terminal: every line.
    {.name = "passing",
     .fixture = "pass",
     .exit_code = 0,
     .err = "1/1 fixture.test.pass: holds...OK\n"
            "All 1 tests passed.\n"},
    {.name = "empty table", .fixture = "none", .exit_code = 0, .err = "All 0 tests passed.\n"},
    {.name = "failing with a message",
     .fixture = "pass_fail",
     .exit_code = 1,
     .err = "1/2 fixture.test.pass: holds...OK\n"
            "2/2 fixture.test.fail: approx...actual 7.596123493895969e-3, not within absolute "
            "tolerance 1e-10 of expected 0e0\n"
            "FAIL (TestExpectedApproxEqAbs)\n"
            "1 passed; 0 skipped; 1 failed.\n"},
    {.name = "failing without a message",
     .fixture = "fail_expect",
     .exit_code = 1,
     .err = "1/1 fixture.test.fail: expect...FAIL (TestUnexpectedResult)\n"
            "0 passed; 0 skipped; 1 failed.\n"},
    {.name = "skipping",
     .fixture = "skip",
     .exit_code = 0,
     .err = "1/1 fixture.test.skip: asks...SKIP\n"
            "0 passed; 1 skipped; 0 failed.\n"},
    {.name = "leaking",
     .fixture = "leak",
     .exit_code = 1,
     .err = "1/2 fixture.test.leak: keeps a block...OK\n"
            "2/2 fixture.test.leak: gives it back...OK\n"
            "All 2 tests passed.\n"
            "1 tests leaked memory.\n"},
    {.name = "logging an error",
     .fixture = "log_error",
     .exit_code = 1,
     .err = "1/1 fixture.test.log: error...error: fixture error\n"
            "OK\n"
            "All 1 tests passed.\n"
            "1 errors were logged.\n"},
    {.name = "logging a warning, not counted",
     .fixture = "log_warning",
     .exit_code = 0,
     .err = "1/1 fixture.test.log: warning...warning: fixture warning\n"
            "OK\n"
            "All 1 tests passed.\n"},
    {.name = "errors counted one by one, before the leaks",
     .fixture = "errors_and_leak",
     .exit_code = 1,
     .err = "1/2 fixture.test.log: two errors and a warning...error: fixture error\n"
            "warning: fixture warning\n"
            "error: fixture error again\n"
            "OK\n"
            "2/2 fixture.test.leak: keeps a block...OK\n"
            "All 2 tests passed.\n"
            "2 errors were logged.\n"
            "1 tests leaked memory.\n"},

    // Panics and faults: the message, a trace, death by the signal.
    {.name = "panicking", .fixture = "panic", .signal = SIGABRT, .err = fixture_panic + panic_frames},
    {.name = "panicking, colour forced",
     .fixture = "panic",
     .env = {{"CLICOLOR_FORCE", "1"}},
     .signal = SIGABRT,
     .err = fixture_panic + bold_panic_frames},
    {.name = "panicking, NO_COLOR beats CLICOLOR_FORCE",
     .fixture = "panic",
     .env = {{"CLICOLOR_FORCE", "1"}, {"NO_COLOR", "1"}},
     .signal = SIGABRT,
     .err = fixture_panic + panic_frames},
    // Names matched whole: these are other variables, and change nothing.
    {.name = "panicking, colour forced, NO_COLORX is not NO_COLOR",
     .fixture = "panic",
     .env = {{"CLICOLOR_FORCE", "1"}, {"NO_COLORX", "1"}},
     .signal = SIGABRT,
     .err = fixture_panic + bold_panic_frames},
    {.name = "panicking, CLICOLOR_FORCEX is not CLICOLOR_FORCE",
     .fixture = "panic",
     .env = {{"CLICOLOR_FORCEX", "1"}},
     .signal = SIGABRT,
     .err = fixture_panic + panic_frames},
    {.name = "dereferencing a null pointer",
     .fixture = "null_pointer",
     .signal = SIGSEGV,
     .err = "1/1 fixture.test.fault: null pointer...thread {tid} fault: SIGSEGV (segmentation fault) "
            "at address 0x0\n"
            "stack trace:\n" +
            faultFrames("_ZN8fixtures16dereferencesNullEv")},
    {.name = "dividing an integer by zero",
     .fixture = "divide_by_zero",
     .signal = SIGFPE,
     .err = "1/1 fixture.test.fault: divide by zero...thread {tid} fault: SIGFPE (arithmetic exception) "
            "at address 0x{addr}\n"
            "stack trace:\n" +
            faultFrames("_ZN8fixtures13dividesByZeroEv")},
    {.name = "executing an illegal instruction",
     .fixture = "illegal_instruction",
     .signal = SIGILL,
     .err = "1/1 fixture.test.fault: illegal instruction...thread {tid} fault: SIGILL (illegal "
            "instruction) at address 0x{addr}\n"
            "stack trace:\n" +
            faultFrames("_ZN8fixtures26executesIllegalInstructionEv")},
    {.name = "bus error",
     .fixture = "bus_error",
     .signal = SIGBUS,
     .err = "1/1 fixture.test.fault: bus error...thread {tid} fault: SIGBUS (bus error) at address "
            "0x{addr}\n"
            "stack trace:\n" +
            faultFrames("_ZN8fixtures20touchesPastEndOfFileEv")},
    {.name = "stack overflow, reported from the alternate stack",
     .fixture = "stack_overflow",
     .signal = SIGSEGV,
     .err = "1/1 fixture.test.fault: stack overflow...thread {tid} fault: SIGSEGV (segmentation "
            "fault) at address 0x{addr}\n"
            "stack trace:\n"
            // Cut at 64 frames: the first and 63 more.
            "    at _ZN8fixtures7recurseEm {where}\n"
            "    at {63 more frames}\n"
            "    ...\n"},

    // A progress descriptor that is not one changes nothing.
    {.name = "progress variable not a number",
     .fixture = "pass",
     .env = {{"NUVREL_NULL_FLUID_PROGRESS_FD", "junk"}},
     .exit_code = 0,
     .err = "1/1 fixture.test.pass: holds...OK\nAll 1 tests passed.\n"},
    {.name = "progress variable negative",
     .fixture = "pass",
     .env = {{"NUVREL_NULL_FLUID_PROGRESS_FD", "-1"}},
     .exit_code = 0,
     .err = "1/1 fixture.test.pass: holds...OK\nAll 1 tests passed.\n"},
    {.name = "progress variable names no open descriptor",
     .fixture = "pass",
     .env = {{"NUVREL_NULL_FLUID_PROGRESS_FD", "917"}},
     .exit_code = 0,
     .err = "1/1 fixture.test.pass: holds...OK\nAll 1 tests passed.\n"},

    // stderr a terminal: only SKIP and FAIL lines, the progress line erased
    // before anything else is written.
    {.name = "terminal, quick run",
     .fixture = "mixed",
     .env = {{"TERM", "xterm"}},
     .pty = true,
     .exit_code = 1,
     .err = "2/5 fixture.test.skip: asks...SKIP\n"
            "actual 7.596123493895969e-3, not within absolute tolerance 1e-10 of expected 0e0\n"
            "3/5 fixture.test.fail: approx...FAIL (TestExpectedApproxEqAbs)\n"
            "4/5 fixture.test.fail: expect...FAIL (TestUnexpectedResult)\n"
            "2 passed; 1 skipped; 2 failed.\n"},
    {.name = "terminal, progress drawn and erased",
     .fixture = "slow_fail",
     .env = {{"TERM", "xterm"}},
     .pty = true,
     .exit_code = 1,
     .err = slow_fail_in_terminal,
     .progress = Progress::drawn},
    {.name = "terminal, TERM=dumb draws nothing",
     .fixture = "slow_fail",
     .env = {{"TERM", "dumb"}},
     .pty = true,
     .exit_code = 1,
     .err = slow_fail_in_terminal,
     .progress = Progress::none},
    {.name = "terminal, TERM unset draws the line",
     .fixture = "slow_fail",
     .pty = true,
     .exit_code = 1,
     .err = slow_fail_in_terminal,
     .progress = Progress::drawn},
    {.name = "terminal, progress variable names no open descriptor: drawn on the terminal",
     .fixture = "slow_fail",
     .env = {{"TERM", "xterm"}, {"NUVREL_NULL_FLUID_PROGRESS_FD", "917"}},
     .pty = true,
     .exit_code = 1,
     .err = slow_fail_in_terminal,
     .progress = Progress::drawn},
    {.name = "terminal, a name wider than stderr's cut to its width, not stdout's",
     .fixture = "wide",
     .env = {{"TERM", "xterm"}},
     .pty = true,
     .exit_code = 0,
     .err = "All 1 tests passed.\n",
     .progress = Progress::cut_to_stderr_width,
     .plumbing = Plumbing::stdout_wider_terminal},
    // Nothing to cut it to, and longer than a redraw holds: the redraw is
    // cut short, never its clear to the end of the line.
    {.name = "terminal of unknown width, a name longer than a redraw: each redraw still cleared",
     .fixture = "longer_than_a_redraw",
     .env = {{"TERM", "xterm"}},
     .pty = true,
     .exit_code = 0,
     .err = "All 1 tests passed.\n",
     .progress = Progress::every_redraw_cleared,
     .plumbing = Plumbing::unknown_width_terminal},
    {.name = "terminal, all passing",
     .fixture = "slow",
     .env = {{"TERM", "xterm"}},
     .pty = true,
     .exit_code = 0,
     .err = "All 2 tests passed.\n",
     .progress = Progress::drawn},
    {.name = "terminal, panic erases the progress line; colour on",
     .fixture = "slow_panic",
     .env = {{"TERM", "xterm"}},
     .pty = true,
     .signal = SIGABRT,
     .err = "thread {tid} panic: fixture panic\n"
            "stack trace:\n" +
            bold_panic_frames,
     .progress = Progress::drawn},
    {.name = "terminal, fault erases the progress line",
     .fixture = "slow_fault",
     .env = {{"TERM", "xterm"}, {"NO_COLOR", "1"}},
     .pty = true,
     .signal = SIGSEGV,
     .err = "thread {tid} fault: SIGSEGV (segmentation fault) at address 0x0\n"
            "stack trace:\n" +
            faultFrames("_ZN8fixtures16dereferencesNullEv"),
     .progress = Progress::drawn},
    {.name = "terminal, progress to a descriptor instead",
     .fixture = "slow_fail",
     .env = {{"TERM", "xterm"}, {"NUVREL_NULL_FLUID_PROGRESS_FD", "0"}},
     .pty = true,
     .exit_code = 1,
     .err = slow_fail_in_terminal,
     .progress = Progress::none},

    // What the caller hands the process may be full, non-blocking or
    // tight on memory: the run goes on, the display only when it can.
    {.name = "progress descriptor a full pipe nobody reads",
     .fixture = "slow",
     .env = {{"NUVREL_NULL_FLUID_PROGRESS_FD", "3"}},
     .exit_code = 0,
     .err = "1/2 fixture.test.slow: first...OK\n"
            "2/2 fixture.test.slow: second...OK\n"
            "All 2 tests passed.\n",
     .plumbing = Plumbing::progress_to_full_pipe},
    {.name = "stderr a non-blocking pipe, full for a while",
     .fixture = "bulk",
     .exit_code = 0,
     .err = bulkOutput(),
     .plumbing = Plumbing::stderr_read_late},
    // poll cannot wait on any descriptor there: the lines wait all the same.
    {.name = "stderr a non-blocking pipe, full for a while, at a descriptor limit of 0",
     .fixture = "bulk_no_descriptors",
     .exit_code = 1,
     .err = bulkNoDescriptorsOutput(),
     .plumbing = Plumbing::stderr_read_late,
     .needs_descriptors_of_its_own = true},
    {.name = "terminal, no room for the display thread: as TERM=dumb",
     .fixture = "slow_fail",
     .env = {{"TERM", "xterm"}},
     .pty = true,
     .exit_code = 1,
     .err = slow_fail_in_terminal,
     .progress = Progress::none,
     .plumbing = Plumbing::no_room_for_thread},

    // The command line: accepted forms change nothing.
    accepted("--seed=0"),
    accepted("--seed=4294967295"),
    accepted("--seed with leading zeros", {"--seed=007"}),
    accepted("--cache-dir=/tmp/x"),
    accepted("--seed and --cache-dir", {"--seed=12", "--cache-dir=/tmp/x"}),
    accepted("--cache-dir and --seed, both twice",
             {"--cache-dir=a", "--seed=1", "--cache-dir=b b", "--seed=2"}),
    {.name = "accepted forms keep a failing run failing",
     .fixture = "fail_expect",
     .args = {"--seed=3", "--cache-dir=/tmp/x"},
     .exit_code = 1,
     .err = "1/1 fixture.test.fail: expect...FAIL (TestUnexpectedResult)\n"
            "0 passed; 0 skipped; 1 failed.\n"},
    // The number after a 0x, 0o or 0b prefix, up to 32 bits; past them, a
    // bare prefix or a digit outside the base panics.
    accepted("--seed=0xffffffff"),
    accepted("--seed=0o37777777777"),
    accepted("--seed=0b, 32 ones", {"--seed=0b11111111111111111111111111111111"}),
    refused("--seed=0x100000000"),
    refused("--seed=0x"),
    refused("--seed=0o8"),
    refused("--seed=0b2"),
    // One prefix at most, and only after the equals sign.
    refused("--seed=0x0o7"),
    refused("--seed=0b0x1"),
    refused("--seed"),
    refused("--seed12"),
    // Anything else panics before any check runs.
    refused("--seed="),
    refused("--seed=-1"),
    refused("--seed=4294967296"),
    refused("--seed=12x"),
    refused("--seed=+1"),
    refused("--seed= 1"),
    refused("--listen="),
    refused("--listen=x"),
    refused("--cache-dir"),
    refused("--cache-dir="),
    refused("-h"),
    refused("empty argument", {""}),
    refused("extra"),
    refused("a bad argument after good ones", {"--seed=1", "--cache-dir=/x", "x"}),
    refused("a bad argument beside --listen=-", {"--listen=-", "-h"}),
};

void PrintTo(const Golden& c, std::ostream* os) { *os << c.name; }

// One test per row, so ctest runs them side by side and names the one that
// fails.
class GoldenOutputTest : public testing::TestWithParam<Golden> {};

TEST_P(GoldenOutputTest, Matches) {
  const Golden& c = GetParam();
  if (c.needs_descriptors_of_its_own && sanitized) GTEST_SKIP() << "a sanitizer's runtime needs descriptors";
  auto spec =
      golden::spec(c.fixture, c.args, c.env, c.stdin_data, c.pty ? Stderr::terminal : Stderr::captured);
  if (c.plumbing != Plumbing::ordinary)
    spec.kill_after = std::chrono::seconds(20);  // a hang, not a stuck test
  switch (c.plumbing) {
    case Plumbing::ordinary:
      break;
    case Plumbing::progress_to_full_pipe:
      spec.full_pipe_fd = 3;
      break;
    case Plumbing::stderr_read_late:
      spec.stderr_to = Stderr::late_pipe;
      break;
    case Plumbing::no_room_for_thread:
      if (sanitized) GTEST_SKIP() << "a sanitizer's runtime needs more address space than this";
      // 8000 KiB holds the process but not a thread's stack, pinned at
      // 8 MiB so the default from the stack limit cannot shrink it.
      spec.limits = {{RLIMIT_STACK, rlim_t{8} << 20}, {RLIMIT_AS, rlim_t{8000} << 10}};
      break;
    case Plumbing::stdout_wider_terminal:
      spec.stdout_to = test_support::Stdout::terminal;
      break;
    case Plumbing::unknown_width_terminal:
      spec.terminal_columns = 0;
      break;
  }
  const auto result = test_support::runChild(spec);
  EXPECT_EQ(golden::normalise(result.err), c.err);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.exit_code, c.exit_code);
  EXPECT_EQ(result.signal, c.signal);
  golden::expectProgress(result.err, c.progress);
}

std::string rowName(const testing::TestParamInfo<Golden>& info) {
  return test_support::caseName(info.index, info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenOutputTest, testing::ValuesIn(golden_cases), rowName);

}  // namespace
