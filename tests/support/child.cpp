#include "child.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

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

// forkpty gives the child the terminal on all three descriptors; only
// stderr stays there, so stdout is still seen apart.
pid_t forkWithTerminal(int& master) {
  termios raw{};
  ::cfmakeraw(&raw);  // no translation of "\n" into "\r\n": the bytes as written
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 24;
  return ::forkpty(&master, nullptr, &raw, &size);
}

}  // namespace

ChildResult runChild(const ChildSpec& spec) {
  int in[2], out[2], err[2] = {-1, -1}, extra[2] = {-1, -1};
  makePipe(in);
  makePipe(out);
  if (spec.stderr_to == Stderr::captured || spec.stderr_to == Stderr::closed_pipe) makePipe(err);
  if (spec.stderr_to == Stderr::closed_pipe) {
    ::close(err[0]);
    err[0] = -1;
  }
  if (spec.extra_fd) makePipe(extra);

  std::vector<std::string> argv_strings = spec.argv;
  std::vector<std::string> env_strings = childEnvironment(spec);
  std::vector<char*> argv = pointers(argv_strings);
  std::vector<char*> envp = pointers(env_strings);

  int master = -1;
  const pid_t pid = spec.stderr_to == Stderr::terminal ? forkWithTerminal(master) : ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    switch (spec.stderr_to) {
      case Stderr::captured:
      case Stderr::closed_pipe:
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
    }
    if (spec.extra_fd) ::dup2(extra[1], *spec.extra_fd);
    ::signal(SIGPIPE, SIG_DFL);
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
  ::close(out[1]);
  if (err[1] >= 0) ::close(err[1]);
  if (extra[1] >= 0) ::close(extra[1]);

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
  while (open_sources() > 0) {
    pollfd fds[4] = {{sources[0].fd, POLLIN, 0},
                     {sources[1].fd, POLLIN, 0},
                     {sources[2].fd, POLLIN, 0},
                     {in_fd, POLLOUT, 0}};
    if (::poll(fds, 4, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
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
  }
  if (in_fd >= 0) ::close(in_fd);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace test_support
