#include "io.hpp"

#include <unistd.h>

#include <cerrno>

namespace runner::io {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::mutex& stderrLock() {
  static constinit std::mutex lock;
  return lock;
}

void writeStderr(std::string_view bytes) {
  const std::lock_guard guard(stderrLock());
  (void)writeAll(STDERR_FILENO, bytes);
}

}  // namespace runner::io
