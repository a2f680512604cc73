#pragma once

#include <mutex>
#include <string_view>

namespace runner::io {

// Writes all of `bytes`, looping over short writes and EINTR. False when the
// descriptor refused them (closed, full, broken pipe).
bool writeAll(int fd, std::string_view bytes);

// The one lock on stderr shared by the runner's lines, failure messages,
// logs and the progress display.
std::mutex& stderrLock();

// Writes under the lock. Failure is ignored: a broken stderr changes no
// outcome.
void writeStderr(std::string_view bytes);

}  // namespace runner::io
