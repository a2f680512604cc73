#include "io.hpp"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace runner::io {
namespace {

// "\r" returns to the line's start; "\x1b[K" clears from there to its end.
constexpr std::string_view erase_line = "\r\x1b[K";

// Atomics, not plain flags: the fault handler reads them without the lock.
constinit std::atomic<bool> progress_drawn{false};
constinit std::atomic<bool> progress_abandoned{false};

}  // namespace

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    // A non-blocking descriptor that is full for now: not a failure.
    waitFor(fd, POLLOUT);
  }
  return 0;
}

void waitFor(int fd, short events) {
  pollfd ready{.fd = fd, .events = events, .revents = 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno == EINTR) continue;
    // poll cannot wait here; a short pause serves as well.
    constexpr timespec pause{.tv_sec = 0, .tv_nsec = 1'000'000};
    (void)::nanosleep(&pause, nullptr);
    return;
  }
}

std::size_t writeNow(int fd, std::string_view bytes) {
  pollfd room{.fd = fd, .events = POLLOUT, .revents = 0};
  if (::poll(&room, 1, 0) != 1 || (room.revents & POLLOUT) == 0) return 0;
  for (;;) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) return 0;
  }
}

std::mutex& stderrLock() {
  static constinit std::mutex lock;
  return lock;
}

void writeStderr(std::string_view bytes) {
  const std::lock_guard guard(stderrLock());
  eraseProgressLocked();
  (void)writeAll(STDERR_FILENO, bytes);
}

void drawProgressLocked(std::string_view line) {
  if (progress_abandoned.load()) return;
  // One write per redraw, so the terminal never shows half a line.
  char text[512];
  std::size_t n = 0;
  const auto put = [&](std::string_view part) {
    const std::size_t room = sizeof text - n;
    const std::size_t take = part.size() < room ? part.size() : room;
    part.copy(text + n, take);
    n += take;
  };
  put("\r");
  put(line.substr(0, sizeof text - 8));
  put("\x1b[K");
  // Marked before the write, so a fault meanwhile still erases it; a redraw
  // that stderr had no room for leaves the mark as it was.
  const bool drawn_before = progress_drawn.exchange(true);
  if (writeNow(STDERR_FILENO, {text, n}) == 0 && !drawn_before) progress_drawn.store(false);
}

void eraseProgressLocked() {
  if (progress_drawn.exchange(false)) (void)writeAll(STDERR_FILENO, erase_line);
}

void abandonProgress() {
  progress_abandoned.store(true);
  // The same as eraseProgressLocked: the exchange makes one erase of one
  // drawing, lock or no lock.
  if (progress_drawn.exchange(false)) (void)writeAll(STDERR_FILENO, erase_line);
}

}  // namespace runner::io
