#pragma once

#include <condition_variable>
#include <cstddef>
#include <string_view>
#include <thread>

#include "output.hpp"

namespace runner {

// The live display of the check that is running, redrawn every 80 ms on a
// thread of its own that shares the stderr lock with every other write.
//   Display::terminal:   one line on stderr, "{i}/{n} {name}", drawn in
//                        place and erased before any other output.
//   Display::descriptor: a text line "{i}/{n} {name}\n" on `fd` at each
//                        redraw that finds a different check running,
//                        dropped if `fd` cannot take it at once.
// The first redraw comes one period after start, so a run that ends sooner
// draws nothing; the thread exists only for a display that is used, and
// when no thread can be started there is no display at all.
class ProgressDisplay {
 public:
  ProgressDisplay(Display display, int fd);
  ~ProgressDisplay();
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  void show(std::size_t index, std::size_t count, std::string_view name);

  // Erases the line and ends the thread at once, never waiting out a period.
  void stop();

 private:
  void run();

  const Display display_;
  const int fd_;
  // Guarded by io::stderrLock().
  std::size_t index_ = 0;
  std::size_t count_ = 0;
  std::string_view name_;
  bool stopping_ = false;
  std::condition_variable wake_;
  std::thread thread_;
};

// The longest prefix of `line` that fits in `columns` terminal columns with
// one to spare, cut at a character boundary. Counts a UTF-8 character as
// one column; zero columns means the width is unknown and nothing is cut.
std::string_view fitToColumns(std::string_view line, std::size_t columns);

}  // namespace runner
