// Relays its stdin to the program named by its arguments one byte at a time,
// each only once the program has read the one before, so every read the
// program makes comes back with a single byte. Exits with its status.
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 127;
  std::string input;
  char buffer[4096];
  for (ssize_t n; (n = ::read(0, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return 127;
    input.append(buffer, static_cast<std::size_t>(n));
  }

  int fds[2];
  if (::pipe(fds) != 0) return 127;
  const pid_t pid = ::fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    ::dup2(fds[0], 0);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execv(argv[1], argv + 1);
    ::_exit(127);
  }
  ::close(fds[0]);
  ::signal(SIGPIPE, SIG_IGN);  // the program may stop reading early
  int status = 0;
  bool ended = false;
  for (const char byte : input) {
    if (::write(fds[1], &byte, 1) != 1) break;
    int unread = 1;
    while (!ended && ::ioctl(fds[1], FIONREAD, &unread) == 0 && unread > 0) {
      ended = ::waitpid(pid, &status, WNOHANG) == pid;
      ::usleep(20);
    }
    if (ended) break;
  }
  ::close(fds[1]);

  while (!ended && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
