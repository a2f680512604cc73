#include "progress.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <mutex>
#include <new>
#include <string>
#include <system_error>

#include "format.hpp"
#include "io.hpp"

namespace runner {
namespace {

constexpr std::chrono::milliseconds redraw_period{80};

std::size_t terminalColumns() {
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

}  // namespace

std::string_view fitToColumns(std::string_view line, std::size_t columns) {
  if (columns == 0) return line;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool starts_character = (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    // A wrapped line could not be erased by returning to its start.
    if (starts_character && ++characters == columns) return line.substr(0, i);
  }
  return line;
}

ProgressDisplay::ProgressDisplay(Display display, int fd) : display_(display), fd_(fd) {
  if (display_ == Display::none) return;
  // With no room for a thread (a small address space, a process limit) the
  // run goes on without the display: it is only cosmetic.
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
}

ProgressDisplay::~ProgressDisplay() { stop(); }

void ProgressDisplay::show(std::size_t index, std::size_t count, std::string_view name) {
  if (!thread_.joinable()) return;
  const std::lock_guard guard(io::stderrLock());
  index_ = index;
  count_ = count;
  name_ = name;
}

void ProgressDisplay::stop() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard guard(io::stderrLock());
    stopping_ = true;
    io::eraseProgressLocked();
  }
  wake_.notify_one();
  thread_.join();
}

void ProgressDisplay::run() {
  std::string line;
  std::size_t written = 0;  // the check last written to the descriptor, from 1
  std::unique_lock lock(io::stderrLock());
  while (!wake_.wait_for(lock, redraw_period, [this] { return stopping_; })) {
    if (count_ == 0) continue;
    line.clear();
    appendPosition(line, index_, count_, name_);
    if (display_ == Display::terminal) {
      io::drawProgressLocked(fitToColumns(line, terminalColumns()));
    } else if (written != index_ + 1) {
      written = index_ + 1;
      line += '\n';
      // A line the descriptor cannot take now is dropped, never waited for:
      // a full pipe nobody reads must not hold up the end of the run. Up to
      // PIPE_BUF bytes a pipe that polls writable takes the line whole at
      // once (unless another writer fills it in between). The descriptor's
      // flags stay as they are: other processes may share them. Not under
      // the lock all the same, so stderr never waits on it.
      if (line.size() <= PIPE_BUF) {
        lock.unlock();
        (void)io::writeNow(fd_, line);
        lock.lock();
      }
    }
  }
}

}  // namespace runner
