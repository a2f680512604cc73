// Whole sessions with the shipped executable and with the fixture table, as
// a build tool would hold them over pipes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "check_names.hpp"
#include "child.hpp"
#include "protocol/serve.hpp"
#include "wire.hpp"

namespace {

using test_support::ChildResult;
using test_support::ChildSpec;
using test_support::runChild;
using test_support::Stderr;
using test_support::Stdout;

// List, run every check in order, exit; and the replies when all pass.
std::string fullSession() {
  std::string in = wire::list();
  for (std::uint32_t i = 0; i < kCheckNames.size(); ++i) in += wire::run(i);
  return in + wire::exit();
}

std::string allPassedReplies() {
  std::string out = wire::greeting() + wire::names(kCheckNames);
  for (std::uint32_t i = 0; i < kCheckNames.size(); ++i) out += wire::outcome(i, 0, 0);
  return out;
}

ChildResult listen(const char* exe, std::string in) {
  return runChild(ChildSpec{.argv = {exe, "--listen=-"}, .stdin_data = std::move(in)});
}

TEST(ProtocolSessionTest, ListsAndRunsEveryCheckOfTheExecutable) {
  const ChildResult result = listen(NUVREL_CHECKS_EXE, fullSession());
  EXPECT_EQ(wire::frames(result.out), wire::frames(allPassedReplies()));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, 0);
}

TEST(ProtocolSessionTest, SessionFedOneByteAtATimeGetsTheSameReplies) {
  const ChildResult whole = listen(NUVREL_CHECKS_EXE, fullSession());
  const ChildResult trickled = runChild(ChildSpec{
      .argv = {PROTOCOL_TRICKLE_EXE, NUVREL_CHECKS_EXE, "--listen=-"}, .stdin_data = fullSession()});
  EXPECT_EQ(wire::frames(trickled.out), wire::frames(whole.out));
  EXPECT_EQ(trickled.err, whole.err);
  EXPECT_EQ(trickled.exit_code, 0);
  EXPECT_EQ(whole.exit_code, 0);
}

// List, run each of the fixture's first seven checks, exit; and the replies.
std::string fixtureSession() {
  std::string in = wire::list();
  for (std::uint32_t i = 0; i < 7; ++i) in += wire::run(i);
  return in + wire::exit();
}

std::string fixtureReplies() {
  return wire::greeting() +
         wire::names({"fixture.test.pass", "fixture.test.fail", "fixture.test.skip", "fixture.test.leak",
                      "fixture.test.log: two errors", "fixture.test.stdout: prints",
                      "fixture.test.all at once", "fixture.test.descriptors: only its own"}) +
         wire::outcome(0, 0, 0) + wire::outcome(1, wire::failed, 0) + wire::outcome(2, wire::skipped, 0) +
         wire::outcome(3, wire::leaked, 0) + wire::outcome(4, 0, 2) + wire::outcome(5, 0, 0) +
         wire::outcome(6, wire::failed | wire::leaked, 1);
}

TEST(ProtocolSessionTest, FixtureOutcomesCarryTheirFlagsAndErrorCounts) {
  const ChildResult result = listen(PROTOCOL_FIXTURE_EXE, fixtureSession());
  EXPECT_EQ(wire::frames(result.out), wire::frames(fixtureReplies()));
  // What the printing check wrote to descriptor 1 went to stderr instead.
  EXPECT_EQ(result.err,
            "error: first\n"
            "warning: a warning is no error\n"
            "error: second\n"
            "printf to stdout\n"
            "raw write to fd 1\n"
            "error: third\n");
  EXPECT_EQ(result.exit_code, 0);
}

// A client that stops reading: the server's next write fails and it ends
// quietly instead of dying by SIGPIPE or complaining.
TEST(ProtocolSessionTest, ClosedStdoutEndsTheServerQuietly) {
  int in[2], out[2], err[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(err), 0);
  const std::string requests = wire::list() + wire::run(0) + wire::exit();
  ASSERT_EQ(::write(in[1], requests.data(), requests.size()), static_cast<ssize_t>(requests.size()));
  ::close(in[1]);
  ::close(out[0]);  // nobody will read the replies

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // As a build tool starts it, not as this process may have left it.
    ::signal(SIGPIPE, SIG_DFL);
    ::execl(NUVREL_CHECKS_EXE, NUVREL_CHECKS_EXE, "--listen=-", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  std::string errors;
  char buffer[512];
  for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    errors.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(err[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(errors, "");
}

// An unknown tag, then a failing, a logging and a printing check: the
// server's own message and what the checks write to 1 and 2, with their
// replies.
const std::string noisy_session =
    wire::frame(7, "abc") + wire::run(1) + wire::run(4) + wire::run(5) + wire::exit();
const std::string noisy_replies = wire::greeting() + wire::error(wire::unknown_tag, 7) +
                                  wire::outcome(1, wire::failed, 0) + wire::outcome(4, 0, 2) +
                                  wire::outcome(5, 0, 0);
const std::string noisy_stderr =
    "protocol: unknown tag 7; its body of 3 bytes skipped\n"
    "error: first\n"
    "warning: a warning is no error\n"
    "error: second\n"
    "printf to stdout\n"
    "raw write to fd 1\n";

// The decision behind the rows below: two descriptors whose files are one
// take the messages off stderr. The values are as fstat and TIOCGDEV give
// them here: /dev/tty and /dev/pts/0 are two nodes of one terminal, 136:0.
TEST(SameFileTest, Table) {
  using runner::protocol::FileIdentity;
  const FileIdentity tty{.device = 6, .inode = 9, .terminal = 0x8800};
  const FileIdentity pts0{.device = 0x1a, .inode = 3, .terminal = 0x8800};
  const FileIdentity pts1{.device = 0x1a, .inode = 4, .terminal = 0x8801};
  const FileIdentity pipe_a{.device = 0xe, .inode = 1001};
  const FileIdentity pipe_b{.device = 0xe, .inode = 1002};
  const FileIdentity file{.device = 0x801, .inode = 3};
  const FileIdentity file_elsewhere{.device = 0x802, .inode = 3};
  struct Case {
    const char* name;
    FileIdentity a, b;
    bool same;
  } const cases[] = {
      {"one pipe twice, as 2>&1", pipe_a, pipe_a, true},
      {"two pipes", pipe_a, pipe_b, false},
      {"one file twice", file, file, true},
      {"the same inode on another device", file, file_elsewhere, false},
      {"the same inode, a file and a terminal", file, pts0, false},
      {"one terminal twice", pts0, pts0, true},
      {"/dev/tty and the terminal behind it", tty, pts0, true},
      {"the terminal behind /dev/tty, and /dev/tty", pts0, tty, true},
      {"two terminals", pts0, pts1, false},
      {"/dev/tty and another terminal", tty, pts1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(runner::protocol::sameFile(c.a, c.b), c.same) << c.name;
}

struct DescriptorCase {
  std::string name;
  ChildSpec spec;  // without argv: "--listen=-" of `exe` is added
  const char* exe;
  std::string out;
  std::string err;
  int exit_code;
  // Under a descriptor limit this low the dynamic loader cannot open a
  // library: only a statically linked executable starts at all.
  bool static_only = false;
};

void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.name; }

// Far more replies than a pipe holds, so a late reader leaves the server
// waiting again and again.
std::string manyRuns() {
  std::string in = wire::list();
  for (std::uint32_t i = 0; i < 20000; ++i)
    in += wire::run(static_cast<std::uint32_t>(i % kCheckNames.size()));
  return in + wire::exit();
}

std::string manyReplies() {
  std::string out = wire::greeting() + wire::names(kCheckNames);
  for (std::uint32_t i = 0; i < 20000; ++i)
    out += wire::outcome(static_cast<std::uint32_t>(i % kCheckNames.size()), 0, 0);
  return out;
}

// The fixture's check of the descriptors it holds, and its reply.
const std::string descriptors_session = wire::run(7) + wire::exit();
const std::string descriptors_replies = wire::greeting() + wire::outcome(7, 0, 0);

// Descriptors as a build tool may hand them over: missing, non-blocking,
// slow to be read or written, on a full disk, at the descriptor limit.
// Whatever happens to them, the frames stay whole and in order, and
// nothing but frames reaches standard output.
const std::vector<DescriptorCase> descriptor_cases = {
    // What the printing and logging checks write to 1 and 2 goes nowhere:
    // not into the frames.
    {"no stderr: served all the same",
     {.stdin_data = fixtureSession(), .stderr_to = Stderr::closed},
     PROTOCOL_FIXTURE_EXE,
     fixtureReplies(),
     "",
     0},
    // With 0 and 2 free, what fills 2 must not stay at 0 as well.
    {"no stdin and no stderr: stdin stays unreadable",
     {.stderr_to = Stderr::closed, .stdin_closed = true},
     NUVREL_CHECKS_EXE,
     wire::greeting(),
     "",
     1},
    {"no stdin: unreadable",
     {.stdin_closed = true},
     NUVREL_CHECKS_EXE,
     wire::greeting(),
     "protocol: cannot read standard input: Bad file descriptor\n",
     1},
    {"no stdout: set-up fails",
     {.stdin_data = fullSession(), .stdout_to = Stdout::closed},
     NUVREL_CHECKS_EXE,
     "",
     "protocol: cannot set up standard output: Bad file descriptor\n",
     1},
    {"no descriptor free from 3 up: set-up fails",
     {.stdin_data = fullSession(), .extra_fd = 3, .limits = {{RLIMIT_NOFILE, 4}}},
     NUVREL_CHECKS_EXE,
     "",
     "protocol: cannot set up standard output: Too many open files\n",
     1,
     true},
    // Its complaint would land on stdout, so there is none: the status says it.
    {"no descriptor free from 3 up, stderr the same pipe as stdout: not a byte",
     {.stdin_data = fullSession(), .stderr_to = Stderr::same_as_stdout, .limits = {{RLIMIT_NOFILE, 3}}},
     NUVREL_CHECKS_EXE,
     "",
     "",
     1,
     true},
    // One descriptor from 3 up is all it takes: /dev/null goes where stderr
    // was. Each request here has a message, which goes nowhere.
    {"one descriptor free from 3 up, stderr the same pipe as stdout: served",
     {.stdin_data = wire::frame(7, "abc") + wire::run(17) + wire::run(0) + wire::exit(),
      .stderr_to = Stderr::same_as_stdout,
      .limits = {{RLIMIT_NOFILE, 4}}},
     NUVREL_CHECKS_EXE,
     wire::greeting() + wire::error(wire::unknown_tag, 7) + wire::error(wire::index_out_of_range, 2) +
         wire::outcome(0, 0, 0),
     "",
     0,
     true},
    {"stdout on a full disk",
     {.stdin_data = fullSession(), .stdout_to = Stdout::full},
     NUVREL_CHECKS_EXE,
     "",
     "protocol: cannot write standard output: No space left on device\n",
     1},
    {"stdout a file past its size limit",
     {.stdin_data = fullSession(), .limits = {{RLIMIT_FSIZE, 1024}}, .stdout_to = Stdout::file},
     NUVREL_CHECKS_EXE,
     allPassedReplies().substr(0, 1024),
     "protocol: cannot write standard output: File too large\n",
     1},
    // 2>&1: stderr the frames' own pipe is no stderr, or the messages
    // would land between the frames.
    {"stderr captured: messages apart from the frames",
     {.stdin_data = noisy_session},
     PROTOCOL_FIXTURE_EXE,
     noisy_replies,
     noisy_stderr,
     0},
    {"stderr the same pipe as stdout: the same frames, the messages gone",
     {.stdin_data = noisy_session, .stderr_to = Stderr::same_as_stdout},
     PROTOCOL_FIXTURE_EXE,
     noisy_replies,
     "",
     0},
    // Two device nodes, one terminal: all it shows is the frames.
    {"stdout /dev/tty, stderr the terminal behind it: the same frames, the messages gone",
     {.stdin_data = noisy_session, .stderr_to = Stderr::terminal, .stdout_to = Stdout::controlling_terminal},
     PROTOCOL_FIXTURE_EXE,
     "",
     noisy_replies,
     0},
    // The spare /dev/null descriptor is not kept, and the frames' is
    // close-on-exec; the fixture's check fails otherwise.
    {"while serving: descriptors 0, 1, 2 and the frames', close-on-exec",
     {.stdin_data = descriptors_session},
     PROTOCOL_FIXTURE_EXE,
     descriptors_replies,
     "warning: descriptors: 0 1 2 3 (close-on-exec)\n",
     0},
    {"while serving with no stderr: descriptors 0, 1, 2 and the frames'",
     {.stdin_data = descriptors_session, .stderr_to = Stderr::closed},
     PROTOCOL_FIXTURE_EXE,
     descriptors_replies,
     "",
     0},
    {"while serving with stderr the same pipe as stdout: descriptors 0, 1, 2 and the frames'",
     {.stdin_data = descriptors_session, .stderr_to = Stderr::same_as_stdout},
     PROTOCOL_FIXTURE_EXE,
     descriptors_replies,
     "",
     0},
    {"stdout non-blocking, full and read late: every reply comes",
     {.stdin_data = manyRuns(), .stdout_nonblocking_full = true, .hold_until_child_waits = true},
     NUVREL_CHECKS_EXE,
     manyReplies(),
     "",
     0},
    {"stdin non-blocking and empty at first: the requests are waited for",
     {.stdin_data = fullSession(), .stdin_nonblocking = true, .hold_until_child_waits = true},
     NUVREL_CHECKS_EXE,
     allPassedReplies(),
     "",
     0},
};

class DescriptorTest : public testing::TestWithParam<DescriptorCase> {};

TEST_P(DescriptorTest, FramesStayWhole) {
  const DescriptorCase& c = GetParam();
  if (c.static_only && !NUVREL_CHECKS_EXE_STATIC) GTEST_SKIP() << "the executable is linked dynamically";
  ChildSpec spec = c.spec;
  spec.argv = {c.exe, "--listen=-"};
  const ChildResult result = runChild(spec);
  EXPECT_EQ(wire::frames(result.out), wire::frames(c.out));
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_code, c.exit_code);
}

std::string rowName(const testing::TestParamInfo<DescriptorCase>& row) {
  return test_support::caseName(row.index, row.param.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, DescriptorTest, testing::ValuesIn(descriptor_cases), rowName);

}  // namespace
