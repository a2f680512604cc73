#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>

namespace runner::io {

// Writes all of `bytes`, looping over short writes and EINTR. A descriptor
// that would block (EAGAIN) is waited on (waitFor) until it takes more.
// Returns 0, or the errno of the write that failed (EPIPE: the reader left;
// EBADF: not open; ENOSPC: a full disk). Async-signal-safe.
[[nodiscard]] int writeAll(int fd, std::string_view bytes);

// Waits until `fd` is ready for `events` (POLLIN, POLLOUT), for a caller
// that met EAGAIN and will try again. Where poll cannot wait (a descriptor
// limit of 0, no memory for it) it pauses 1 ms instead, so no line and no
// request is given up for that. Async-signal-safe.
[[gnu::cold]] void waitFor(int fd, short events);

// Writes what `fd` takes at once and never waits, for what is only
// cosmetic: nothing when poll says the descriptor would block, else one
// write. Returns the number of bytes written. A pipe takes a write of at
// most PIPE_BUF bytes whole or not at all, so there a line is never torn.
std::size_t writeNow(int fd, std::string_view bytes);

// The one lock on stderr shared by the runner's lines, failure messages,
// logs, panics and the progress display.
std::mutex& stderrLock();

// Erases the progress line if one is drawn, then writes, all under the lock.
// Failure is ignored: a broken stderr changes no outcome.
void writeStderr(std::string_view bytes);

// The live progress line on stderr. Both need the lock held. Drawing
// overwrites the line in place and is dropped when stderr is full; nothing
// is drawn once `abandonProgress` ran.
void drawProgressLocked(std::string_view line);
void eraseProgressLocked();

// For the paths that end the process: erases the progress line and keeps it
// from coming back. Takes no lock, so the fault handler may call it.
void abandonProgress();

}  // namespace runner::io
