// Run-check round trips per second over pipes, held against a bare echo
// that sends each request straight back over the same kind of pipes: the
// difference is what the server itself costs per request.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The flag that makes this binary act as the echo: main compares the first argument against it,
// and the echo benchmark re-runs the binary with it, using data() as a C string because the view
// is of a string literal and so ends in a null byte.
constexpr std::string_view kEchoArg = "--echo";

// write may take fewer bytes than offered, so the loop sends the remainder; an interrupted call is
// retried, and zero or an error throws rather than spinning.
void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("write failed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Short reads accumulate until size bytes are in; end of input throws, so a peer that exits
// mid-reply fails the run instead of leaving it waiting.
void readExactly(int fd, char* out, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::read(fd, out, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("read failed or end of input");
    out += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Little-endian: the low byte first, so 0x02 becomes the byte 0x02 followed by three zero bytes.
std::string u32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFFu);
  return bytes;
}

// A child on the far side of a pair of pipes; stderr is shared.
class Peer {
 public:
  // The pipes are close-on-exec, so the child keeps only its stdin and stdout (dup2 clears the
  // flag on its copies); a failed exec exits with 127. The parent closes the child's ends, so that
  // closing to_ later is the child's end of input.
  explicit Peer(const char* exe, const char* arg) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::execl(exe, exe, arg, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  // Closing the request pipe before waiting is what lets the child see end of input and exit;
  // waitpid is retried on EINTR so the child is always reaped.
  ~Peer() {
    ::close(to_);  // end of input between frames: both peers end cleanly
    ::close(from_);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // A copy would close the same descriptors and wait on the same child a second time.
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void send(std::string_view bytes) const { writeAll(to_, bytes); }
  void receive(char* out, std::size_t size) const { readExactly(from_, out, size); }

 private:
  pid_t pid_ = -1;
  int to_ = -1;
  int from_ = -1;
};

// Three little-endian words, twelve bytes: tag 0x02, a body length of 4, and the four-byte body 0,
// in the same layout the greeting is read in.
const std::string kRunFirst = u32(0x02) + u32(4) + u32(0);

void BM_RunCheckRoundTrip(benchmark::State& state) {
  // NUVREL_CHECKS_EXE comes from the build; the server is started listening on its stdin and
  // stdout.
  const Peer server(NUVREL_CHECKS_EXE, "--listen=-");
  char header[8];
  // The greeting is read in full before timing starts, taking its body length from byte 4 of its
  // header, so every timed reply starts on a frame boundary.
  server.receive(header, sizeof header);  // the greeting
  std::string greeting_body(header[4], '\0');
  server.receive(greeting_body.data(), greeting_body.size());

  char reply[20];
  // One request and its whole 20-byte reply per iteration, with nothing pipelined, so each
  // iteration is one full round trip.
  for (auto _ : state) {
    server.send(kRunFirst);
    server.receive(reply, sizeof reply);
  }
  // Only the last reply is compared, after the timed loop, so the comparison costs no measured
  // time.
  if (std::memcmp(reply, "\x82\0\0\0\x0c\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", sizeof reply) != 0) {
    state.SkipWithError("the check did not come back passed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_EchoRoundTrip(benchmark::State& state) {
  // /proc/self/exe starts this same binary again, here in its echo mode.
  const Peer echo("/proc/self/exe", kEchoArg.data());
  // Twelve bytes, the size of the request, because the echo returns the request unchanged.
  char reply[12];
  for (auto _ : state) {
    echo.send(kRunFirst);
    echo.receive(reply, sizeof reply);
  }
  state.SetItemsProcessed(state.iterations());
}

// The echo: one read, one write, nothing else.
int echo() {
  // Each read takes whatever is waiting, up to 4096 bytes, and writes exactly that back; end of
  // input or an error ends the echo with status 0.
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;
    writeAll(1, {buffer, static_cast<std::size_t>(n)});
  }
}

}  // namespace

// Real time, because most of each round trip is spent in the other process, which this thread's
// CPU time would not count.
BENCHMARK(BM_EchoRoundTrip)->UseRealTime();
BENCHMARK(BM_RunCheckRoundTrip)->UseRealTime();

int main(int argc, char** argv) {
  // The echo flag is tested before benchmark::Initialize, so the library never parses it; SIGPIPE
  // is ignored so a peer that has gone turns a write into an error instead of killing the run.
  if (argc == 2 && argv[1] == kEchoArg) return echo();
  ::signal(SIGPIPE, SIG_IGN);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
