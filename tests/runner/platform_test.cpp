// The platform's decisions as pure functions of their inputs, and what the
// process does with a broken stderr, a stack limit and a progress descriptor.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "capture.hpp"
#include "child.hpp"
#include "command_line.hpp"
#include "golden.hpp"
#include "output.hpp"
#include "progress.hpp"
#include "safe_line.hpp"
#include "startup.hpp"

namespace runner {
namespace {

using test_support::Stderr;

TEST(ChooseOutputTest, Table) {
  struct Case {
    bool tty;
    const char* term;
    bool progress_fd_open;
    Output expected;
  } const cases[] = {
      {false, "", false, {OutputMode::plain, Display::none}},
      {false, "xterm", false, {OutputMode::plain, Display::none}},
      {false, "dumb", false, {OutputMode::plain, Display::none}},
      {true, "xterm", false, {OutputMode::terminal, Display::terminal}},
      {true, "", false, {OutputMode::terminal, Display::terminal}},
      {true, "dumb", false, {OutputMode::terminal, Display::none}},
      {true, "dumber", false, {OutputMode::terminal, Display::terminal}},
      // The descriptor takes the display wherever stderr goes.
      {true, "xterm", true, {OutputMode::terminal, Display::descriptor}},
      {true, "dumb", true, {OutputMode::terminal, Display::descriptor}},
      {false, "", true, {OutputMode::plain, Display::descriptor}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseOutput(c.tty, c.term, c.progress_fd_open), c.expected)
        << "tty " << c.tty << ", TERM '" << c.term << "', fd " << c.progress_fd_open;
  }
}

TEST(ChooseColorTest, Table) {
  struct Case {
    bool tty;
    const char* no_color;
    const char* clicolor_force;
    bool expected;
  } const cases[] = {
      {true, nullptr, nullptr, true}, {false, nullptr, nullptr, false},
      {true, "1", nullptr, false},    {true, "", nullptr, true},  // set but empty counts as unset
      {false, nullptr, "1", true},    {false, nullptr, "", false},
      {false, "1", "1", false},  // NO_COLOR wins
      {true, "1", "1", false},        {false, "", "1", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseColor(c.tty, c.no_color, c.clicolor_force), c.expected)
        << "tty " << c.tty << ", NO_COLOR " << (c.no_color ? c.no_color : "(unset)") << ", CLICOLOR_FORCE "
        << (c.clicolor_force ? c.clicolor_force : "(unset)");
  }
}

TEST(ParseProgressFdTest, Table) {
  struct Case {
    const char* value;
    std::optional<int> expected;
  } const cases[] = {
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"3", 3},
      {"0", 0},
      {"017", 17},
      {"-1", std::nullopt},
      {"+3", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"3x", std::nullopt},
      {"x", std::nullopt},
      {"9", 9},  // every digit, at every place
      {"987654321", 987654321},
      {"1234567890", 1234567890},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseProgressFd(c.value), c.expected) << (c.value ? c.value : "(unset)");
  }
}

TEST(RaisedStackLimitTest, Table) {
  constexpr rlim_t mib = rlim_t{1} << 20;
  struct Case {
    rlim_t soft, hard;
    std::optional<rlim_t> expected;
  } const cases[] = {
      {8 * mib, RLIM_INFINITY, 16 * mib},
      {8 * mib, 64 * mib, 16 * mib},
      {8 * mib, 16 * mib, 16 * mib},
      {8 * mib, 12 * mib, 12 * mib},  // as far as the hard limit allows
      {8 * mib, 8 * mib, std::nullopt},
      {16 * mib, RLIM_INFINITY, std::nullopt},
      {32 * mib, RLIM_INFINITY, std::nullopt},  // never lowered
      {RLIM_INFINITY, RLIM_INFINITY, std::nullopt},
      {0, 4 * mib, 4 * mib},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(raisedStackLimit(c.soft, c.hard), c.expected) << "soft " << c.soft << ", hard " << c.hard;
  }
}

TEST(FitToColumnsTest, CutsAtCharacterBoundariesWithAColumnToSpare) {
  struct Case {
    std::string_view line;
    std::size_t columns;
    std::string_view expected;
  } const cases[] = {
      {"1/2 abc", 0, "1/2 abc"},  // width unknown
      {"1/2 abc", 80, "1/2 abc"},
      {"1/2 abc", 8, "1/2 abc"},
      {"1/2 abc", 7, "1/2 ab"},
      {"1/2 abc", 1, ""},
      {"\u03b8\u00b2\u00b0x", 4, "\u03b8\u00b2\u00b0"},
      {"\u03b8\u00b2\u00b0x", 3, "\u03b8\u00b2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fitToColumns(c.line, c.columns), c.expected) << c.line << " in " << c.columns;
}

TEST(ParseCommandLineTest, ListenDispatches) {
  const std::vector<const char*> listen = {"--listen=-"};
  const std::vector<const char*> listen_seeded = {"--seed=1", "--listen=-", "--cache-dir=/x"};
  EXPECT_EQ(parseCommandLine({}), Command::run_all);
  EXPECT_EQ(parseCommandLine(listen), Command::listen);
  EXPECT_EQ(parseCommandLine(listen_seeded), Command::listen);
}

// Addresses in a fault's line; the golden rows mask their digits.
TEST(SafeLineTest, HexWriterGivesLowerCaseHexDigits) {
  struct Case {
    std::uintptr_t value;
    const char* text;
  } const cases[] = {
      {0, "0x0"},
      {10, "0xa"},
      {0xdeadbeef, "0xdeadbeef"},
      {UINTPTR_MAX, "0xffffffffffffffff"},
  };
  for (const Case& c : cases) {
    const std::string written = test_support::captureStderr([&] {
      SafeLine line;
      line.putHex(c.value);
      line.flush();
    });
    EXPECT_EQ(written, c.text);
  }
}

// Every write to stderr failing changes neither outcome nor exit status.
TEST(BrokenStderrTest, ExitStatusStillTellsTheOutcome) {
  struct Case {
    const char* name;
    Stderr stderr_to;
    golden::Env env;
  } const cases[] = {
      {"closed", Stderr::closed, {}},
      {"/dev/full", Stderr::full, {}},
      {"pipe closed early", Stderr::closed_pipe, {}},
      {"pipe closed early, progress to the same",
       Stderr::closed_pipe,
       {{"NUVREL_NULL_FLUID_PROGRESS_FD", "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [fixture, status] :
         {std::pair{"pass", 0}, {"pass_fail", 1}, {"log_error", 1}, {"skip", 0}}) {
      const auto result = golden::run(fixture, {}, c.env, {}, c.stderr_to);
      EXPECT_EQ(result.signal, 0) << fixture;
      EXPECT_EQ(result.exit_code, status) << fixture;
      EXPECT_EQ(result.out, "") << fixture;
    }
    // The abort still ends a panic, whatever became of its message.
    EXPECT_EQ(golden::run("panic", {}, c.env, {}, c.stderr_to).signal, SIGABRT);
  }
}

// Under a file-size limit (ulimit -f) a write past it fails with EFBIG
// instead of ending the process: what fits is written and the run ends as it
// would have.
TEST(FileSizeLimitTest, WritesPastTheLimitAreDropped) {
  constexpr rlim_t limit = 1024;
  auto log_file = golden::spec("bulk", {});
  log_file.stderr_to = Stderr::file;
  const auto whole = test_support::runChild(log_file);
  ASSERT_GT(whole.err.size(), limit);
  log_file.limits = {{RLIMIT_FSIZE, limit}};
  const auto cut = test_support::runChild(log_file);
  EXPECT_EQ(cut.err, whole.err.substr(0, limit));
  EXPECT_EQ(cut.signal, 0);
  EXPECT_EQ(cut.exit_code, 0);

  // Its first line is cut short; the second finds no room at all.
  auto progress_file =
      golden::spec("slow", {}, {{"NUVREL_NULL_FLUID_PROGRESS_FD", "3"}}, {}, Stderr::captured, 3);
  progress_file.extra_is_file = true;
  progress_file.limits = {{RLIMIT_FSIZE, 16}};
  const auto shown = test_support::runChild(progress_file);
  EXPECT_EQ(shown.extra, "1/2 fixture.test");
  EXPECT_EQ(shown.err,
            "1/2 fixture.test.slow: first...OK\n2/2 fixture.test.slow: second...OK\nAll 2 tests passed.\n");
  EXPECT_EQ(shown.signal, 0);
  EXPECT_EQ(shown.exit_code, 0);
}

// The check reads the limit itself and fails below min(16 MiB, hard); its
// warning shows the value, so a limit lowered from above shows too.
TEST(StackLimitTest, CheckSeesTheRaisedLimit) {
  rlimit own{};
  ASSERT_EQ(::getrlimit(RLIMIT_STACK, &own), 0);
  if (own.rlim_max != RLIM_INFINITY && own.rlim_max < (rlim_t{64} << 20))
    GTEST_SKIP() << "the hard stack limit here is too low to set the cases up";
  struct Case {
    const char* limits;  // for the shell's ulimit, in KiB
    const char* seen;
  } const cases[] = {
      {"ulimit -S -s 8192", "16777216"},
      {"ulimit -S -s 1024 && ulimit -H -s 12288", "12582912"},
      {"ulimit -S -s 8192 && ulimit -H -s 16384", "16777216"},
      {"ulimit -S -s 32768", "33554432"},
      {"ulimit -S -s unlimited", "unlimited"},
  };
  for (const Case& c : cases) {
    test_support::ChildSpec spec{
        .argv = {"/bin/sh", "-c", std::string(c.limits) + " && exec \"$0\"", RUNNER_FIXTURE_EXE},
        .env = {{"RUNNER_FIXTURE", "stack_limit"}}};
    const auto result = test_support::runChild(spec);
    EXPECT_EQ(result.err, "1/1 fixture.test.stack: limit raised...warning: stack soft limit " +
                              std::string(c.seen) + "\nOK\nAll 1 tests passed.\n")
        << c.limits;
    EXPECT_EQ(result.exit_code, 0) << c.limits;
  }
}

// A parent's signal mask outlives exec. With the fault signals blocked, and
// SIGABRT and SIGTERM too, every fault and a panic print and die as they do
// unblocked (those bytes are the golden table's); a SIGSEGV sent before
// exec, pending since, arrives once start-up is ready for it; and start-up
// unblocks exactly the four fault signals.
TEST(BlockedSignalsTest, FaultsStillReportAndDieByTheirSignal) {
  const std::vector<int> blocked = {SIGSEGV, SIGILL, SIGBUS, SIGFPE, SIGABRT, SIGTERM};
  const auto blocked_run = [&](const char* fixture) {
    return golden::run(fixture, {}, {}, {}, Stderr::captured, std::nullopt, blocked);
  };
  for (const auto& [fixture, signal] : {std::pair{"null_pointer", SIGSEGV},
                                        {"illegal_instruction", SIGILL},
                                        {"bus_error", SIGBUS},
                                        {"divide_by_zero", SIGFPE},
                                        {"panic", SIGABRT}}) {
    const auto unblocked = golden::run(fixture, {});
    const auto result = blocked_run(fixture);
    EXPECT_EQ(golden::normalise(result.err), golden::normalise(unblocked.err)) << fixture;
    EXPECT_EQ(unblocked.signal, signal) << fixture;
    EXPECT_EQ(result.signal, signal) << fixture;
  }

  test_support::ChildSpec spec{.argv = {"/bin/sh", "-c", "kill -SEGV $$ && exec \"$0\"", RUNNER_FIXTURE_EXE},
                               .env = {{"RUNNER_FIXTURE", "pass"}},
                               .blocked_signals = blocked};
  const auto sent = test_support::runChild(spec);
  // Sent, not raised by the kernel: no address. Delivered inside start-up,
  // so the trace starts in the C library, under whatever name it has there.
  EXPECT_TRUE(std::regex_match(golden::normalise(sent.err),
                               std::regex{"thread \\{tid\\} fault: SIGSEGV \\(segmentation fault\\)\n"
                                          "stack trace:\n"
                                          "    at [^\n]+ \\{where\\}\n"
                                          "    at \\{frames\\}\n"}))
      << sent.err;
  EXPECT_EQ(sent.signal, SIGSEGV);

  EXPECT_EQ(
      blocked_run("signal_mask").err,
      "1/1 fixture.test.mask: blocked signals...warning: blocked: ABRT TERM\nOK\nAll 1 tests passed.\n");
}

// Two checks of 300 ms each: every check is seen by a redraw, and each gets
// one line, whatever stderr is.
TEST(ProgressDescriptorTest, OneLinePerCheckSeen) {
  const char* const lines = "1/2 fixture.test.slow: first\n2/2 fixture.test.slow: second\n";
  const golden::Env env = {{"NUVREL_NULL_FLUID_PROGRESS_FD", "3"}, {"TERM", "xterm"}};

  const auto plain = golden::run("slow", {}, env, {}, Stderr::captured, 3);
  EXPECT_EQ(plain.extra, lines);
  EXPECT_EQ(plain.err,
            "1/2 fixture.test.slow: first...OK\n2/2 fixture.test.slow: second...OK\nAll 2 tests passed.\n");
  EXPECT_EQ(plain.exit_code, 0);

  const auto terminal = golden::run("slow", {}, env, {}, Stderr::terminal, 3);
  EXPECT_EQ(terminal.extra, lines);
  EXPECT_EQ(terminal.err, "All 2 tests passed.\n");  // nothing drawn there instead
  EXPECT_EQ(terminal.exit_code, 0);
}

// A line of PIPE_BUF bytes goes in one write, whole; one byte more is
// dropped. The fixture's name sets the length.
TEST(ProgressDescriptorTest, LineOfPipeBufWrittenOneMoreDropped) {
  struct Case {
    const char* fixture;
    std::size_t line_length;
    bool written;
  } const cases[] = {{"pipe_buf_line", PIPE_BUF, true}, {"pipe_buf_line_over", PIPE_BUF + 1, false}};
  for (const Case& c : cases) {
    std::string name = "fixture.test.long: ";
    name.resize(c.line_length - std::string_view("1/1 \n").size(), 'x');
    const auto result =
        golden::run(c.fixture, {}, {{"NUVREL_NULL_FLUID_PROGRESS_FD", "3"}}, {}, Stderr::captured, 3);
    EXPECT_EQ(result.extra, c.written ? "1/1 " + name + "\n" : "") << c.fixture;
    EXPECT_EQ(result.err, "1/1 " + name + "...OK\nAll 1 tests passed.\n") << c.fixture;
    EXPECT_EQ(result.exit_code, 0) << c.fixture;
  }
}

// A run that ends within a redraw period must not wait for the period to end.
// The fixture's 10 ms check lets the display thread start waiting first.
// Loose on purpose: the fault it catches costs the rest of a period, 70 ms;
// the quickest of five runs each keeps a busy machine's noise out.
TEST(ProgressDisplayTest, QuickRunDoesNotWaitOutAPeriod) {
  const auto quickest = [](const char* term) {
    auto best = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 5; ++i) {
      const auto start = std::chrono::steady_clock::now();
      const auto result = golden::run("brief", {}, {{"TERM", term}}, {}, Stderr::terminal);
      best = std::min(best, std::chrono::steady_clock::now() - start);
      EXPECT_EQ(result.exit_code, 0);
    }
    return best;
  };
  const auto without_display = quickest("dumb");
  const auto with_display = quickest("xterm");
  // Against the same run without the display, not a fixed bound, so a loaded
  // machine slows both alike.
  EXPECT_LT(with_display - without_display, std::chrono::milliseconds(40));
}

}  // namespace
}  // namespace runner
