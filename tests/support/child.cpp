#include "child.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace test_support {
namespace {

std::vector<std::string> childEnvironment(const ChildSpec& spec) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  for (const auto& change : spec.env) {
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    const std::string& name = change.first;
    std::erase_if(env, [&](const std::string& entry) {
      return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
             entry[name.size()] == '=';
    });
    if (change.second) env.push_back(name + "=" + *change.second);
  }
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (auto& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

void makePipe(int fds[2]) {
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
}

// forkpty gives the child the terminal on all three descriptors, as its
// controlling terminal; only stderr stays there, so stdout is still seen
// apart.
pid_t forkWithTerminal(int& master, unsigned short columns) {
  termios raw{};
  ::cfmakeraw(&raw);  // no translation of "\n" into "\r\n": the bytes as written
  winsize size{};
  size.ws_col = columns;
  size.ws_row = 24;
  return ::forkpty(&master, nullptr, &raw, &size);
}

// A terminal wider than stderr's, for stdout: fds[0] the side read, fds[1]
// the child's.
void makeTerminal(int fds[2]) {
  termios raw{};
  ::cfmakeraw(&raw);
  winsize size{};
  size.ws_col = 120;
  size.ws_row = 24;
  if (::openpty(&fds[0], &fds[1], nullptr, &raw, &size) != 0) throw std::runtime_error("openpty failed");
  for (int i = 0; i < 2; ++i) ::fcntl(fds[i], F_SETFD, FD_CLOEXEC);
}

// One page, the least a pipe holds, so a little output fills it.
int shrinkPipe(int fd) {
  const int size = ::fcntl(fd, F_SETPIPE_SZ, 4096);
  if (size < 0) throw std::runtime_error("F_SETPIPE_SZ failed");
  return size;
}

// Shrinks the pipe and writes to its writing end, made non-blocking, until
// it takes no more; returns how many bytes that took.
std::size_t fillPipe(int fd) {
  shrinkPipe(fd);
  if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) < 0) throw std::runtime_error("F_SETFL failed");
  std::size_t filled = 0;
  // Whole pages first, then single bytes for any room a page left.
  for (const std::size_t chunk : {std::size_t{4096}, std::size_t{1}}) {
    const std::string bytes(chunk, '#');
    for (ssize_t n; (n = ::write(fd, bytes.data(), chunk)) > 0;) filled += static_cast<std::size_t>(n);
    if (errno != EAGAIN) throw std::runtime_error("filling the pipe failed");
  }
  return filled;
}

// A pipe whose writing end (fds[1], blocking again) has no room for a byte.
void makeFullPipe(int fds[2]) {
  makePipe(fds);
  (void)fillPipe(fds[1]);
  ::fcntl(fds[1], F_SETFL, 0);
}

// An empty regular file whose name is gone at once, so nothing outlives the
// test.
int makeFile() {
  const char* const tmpdir = std::getenv("TMPDIR");
  std::string path = std::string(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp") + "/child-XXXXXX";
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("mkostemp failed");
  ::unlink(path.c_str());
  return fd;
}

// All the file holds, from its start whatever the shared offset, then closes
// it; nothing for no file.
std::string takeFile(int fd) {
  std::string text;
  if (fd < 0) return text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

// Closes every descriptor from 3 up but `a` and `b` (-1 for none), so the
// child holds only what its spec hands over, not what this process was
// handed without close-on-exec.
void closeAllBut(int a, int b) {
  unsigned from = 3;
  for (const int kept : {std::min(a, b), std::max(a, b)}) {
    if (kept < static_cast<int>(from)) continue;
    if (static_cast<unsigned>(kept) > from) ::close_range(from, static_cast<unsigned>(kept) - 1, 0);
    from = static_cast<unsigned>(kept) + 1;
  }
  ::close_range(from, ~0U, 0);
}

bool exited(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Holds off reading `fd` until the pipe is within a line of full, then a
// while longer, so the child's writes meet a full pipe; or until the child
// ends without filling it.
void waitForFullPipe(int fd, int capacity, pid_t pid) {
  using namespace std::chrono_literals;
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (!exited(pid) && std::chrono::steady_clock::now() < give_up) {
    int queued = 0;
    if (::ioctl(fd, FIONREAD, &queued) == 0 && queued >= capacity - 512) {
      std::this_thread::sleep_for(100ms);
      return;
    }
    std::this_thread::sleep_for(1ms);
  }
}

// True once the child sleeps in the kernel ("S": waiting on a descriptor,
// since nothing else puts it to sleep so early) or has ended.
bool childWaitsOrEnded(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  // "pid (name) state ...": the name may hold spaces and parentheses.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 >= text.size()) return true;
  const char state = text[close + 2];
  return state == 'S' || state == 'Z' || state == 'X';
}

}  // namespace

ChildResult runChild(const ChildSpec& spec) {
  int in[2], out[2] = {-1, -1}, err[2] = {-1, -1}, extra[2] = {-1, -1}, stuck[2] = {-1, -1};
  makePipe(in);
  if (spec.stdout_to == Stdout::captured) makePipe(out);
  if (spec.stdout_to == Stdout::terminal) makeTerminal(out);
  const int out_file = spec.stdout_to == Stdout::file ? makeFile() : -1;
  const int err_file = spec.stderr_to == Stderr::file ? makeFile() : -1;
  const int extra_file = spec.extra_fd && spec.extra_is_file ? makeFile() : -1;
  const std::size_t prefilled = spec.stdout_nonblocking_full ? fillPipe(out[1]) : 0;
  const bool err_pipe = spec.stderr_to == Stderr::captured || spec.stderr_to == Stderr::closed_pipe ||
                        spec.stderr_to == Stderr::late_pipe;
  if (err_pipe) makePipe(err);
  if (spec.stderr_to == Stderr::closed_pipe) {
    ::close(err[0]);
    err[0] = -1;
  }
  int err_capacity = 0;
  if (spec.stderr_to == Stderr::late_pipe) {
    err_capacity = shrinkPipe(err[0]);
    ::fcntl(err[1], F_SETFL, O_NONBLOCK);
  }
  if (spec.extra_fd && !spec.extra_is_file) makePipe(extra);
  if (spec.full_pipe_fd) makeFullPipe(stuck);

  std::vector<std::string> argv_strings = spec.argv;
  std::vector<std::string> env_strings = childEnvironment(spec);
  std::vector<char*> argv = pointers(argv_strings);
  std::vector<char*> envp = pointers(env_strings);

  int master = -1;
  const pid_t pid =
      spec.stderr_to == Stderr::terminal ? forkWithTerminal(master, spec.terminal_columns) : ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(in[0], 0);
    if (spec.stdin_nonblocking) ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
    switch (spec.stdout_to) {
      case Stdout::captured:
      case Stdout::terminal:
        ::dup2(out[1], 1);
        break;
      case Stdout::closed:
        break;  // closed last, so no descriptor opened here takes its place
      case Stdout::full: {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ::dup2(full, 1);
        break;
      }
      case Stdout::file:
        ::dup2(out_file, 1);
        break;
      case Stdout::controlling_terminal: {
        const int tty = ::open("/dev/tty", O_WRONLY | O_CLOEXEC);
        ::dup2(tty, 1);
        break;
      }
    }
    switch (spec.stderr_to) {
      case Stderr::captured:
      case Stderr::closed_pipe:
      case Stderr::late_pipe:
        ::dup2(err[1], 2);
        break;
      case Stderr::terminal:
        break;  // already the terminal
      case Stderr::closed:
        ::close(2);
        break;
      case Stderr::full: {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ::dup2(full, 2);
        break;
      }
      case Stderr::file:
        ::dup2(err_file, 2);
        break;
      case Stderr::same_as_stdout:
        ::dup2(1, 2);
        break;
    }
    if (spec.extra_fd) ::dup2(spec.extra_is_file ? extra_file : extra[1], *spec.extra_fd);
    if (spec.full_pipe_fd) ::dup2(stuck[1], *spec.full_pipe_fd);
    for (const Limit& limit : spec.limits) {
      const rlimit value{.rlim_cur = limit.value, .rlim_max = limit.value};
      if (::setrlimit(limit.resource, &value) != 0) ::_exit(126);
    }
    closeAllBut(spec.extra_fd.value_or(-1), spec.full_pipe_fd.value_or(-1));
    if (spec.stdin_closed) ::close(0);
    if (spec.stdout_to == Stdout::closed) ::close(1);
    // As a caller starts it, whatever this process does with them.
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    if (!spec.blocked_signals.empty()) {
      sigset_t blocked;
      sigemptyset(&blocked);
      for (const int number : spec.blocked_signals) sigaddset(&blocked, number);
      ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);
  if (out[1] >= 0) ::close(out[1]);
  if (err[1] >= 0) ::close(err[1]);
  if (extra[1] >= 0) ::close(extra[1]);
  // The reading end stays open, unread, until the child is gone.
  if (stuck[1] >= 0) ::close(stuck[1]);
  const auto started = std::chrono::steady_clock::now();
  if (spec.stderr_to == Stderr::late_pipe) waitForFullPipe(err[0], err_capacity, pid);

  // Feed stdin and drain every output together so no pipe fills and stalls.
  ::signal(SIGPIPE, SIG_IGN);
  ChildResult result;
  std::size_t fed = 0;
  int in_fd = in[1];
  if (spec.stdin_data.empty()) {
    ::close(in_fd);
    in_fd = -1;
  }
  struct Source {
    int fd;
    std::string* text;
  } sources[3] = {{out[0], &result.out},
                  {spec.stderr_to == Stderr::terminal ? master : err[0], &result.err},
                  {extra[0], &result.extra}};
  const auto open_sources = [&] {
    int n = 0;
    for (const Source& source : sources) n += source.fd >= 0 ? 1 : 0;
    return n;
  };
  bool killed = false;
  bool holding = spec.hold_until_child_waits;
  while (open_sources() > 0) {
    // A negative descriptor is left out of the poll.
    pollfd fds[4] = {{holding ? -1 : sources[0].fd, POLLIN, 0},
                     {sources[1].fd, POLLIN, 0},
                     {sources[2].fd, POLLIN, 0},
                     {holding ? -1 : in_fd, POLLOUT, 0}};
    int timeout_ms = -1;
    if (spec.kill_after && !killed) {
      const auto left = started + *spec.kill_after - std::chrono::steady_clock::now();
      timeout_ms = static_cast<int>(
          std::max<std::int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    }
    if (holding && (timeout_ms < 0 || timeout_ms > 1)) timeout_ms = 1;
    const int ready = ::poll(fds, 4, timeout_ms);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    if (ready == 0) {
      if (spec.kill_after && !killed && std::chrono::steady_clock::now() >= started + *spec.kill_after) {
        ::kill(pid, SIGKILL);
        killed = true;
      }
      if (holding) holding = !childWaitsOrEnded(pid);
      continue;
    }
    for (int i = 0; i < 3; ++i) {
      if (fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sources[i].text->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // A terminal's master reads EIO once the child's side is gone.
        ::close(fds[i].fd);
        sources[i].fd = -1;
      }
    }
    if (fds[3].revents != 0) {
      const ssize_t n = ::write(in_fd, spec.stdin_data.data() + fed, spec.stdin_data.size() - fed);
      if (n > 0) fed += static_cast<std::size_t>(n);
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || fed == spec.stdin_data.size()) {
        ::close(in_fd);
        in_fd = -1;
      }
    }
    if (holding) holding = !childWaitsOrEnded(pid);
  }
  if (in_fd >= 0) ::close(in_fd);

  int status = 0;
  // A child that closed its outputs may still hang; the guard holds here too.
  while (spec.kill_after && !killed && !exited(pid)) {
    if (std::chrono::steady_clock::now() >= started + *spec.kill_after) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (stuck[0] >= 0) ::close(stuck[0]);
  result.out.erase(0, prefilled);
  result.out += takeFile(out_file);
  result.err += takeFile(err_file);
  result.extra += takeFile(extra_file);
  return result;
}

}  // namespace test_support
