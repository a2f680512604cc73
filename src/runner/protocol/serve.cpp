#include "serve.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

#include "../format.hpp"
#include "../io.hpp"
#include "../walk.hpp"
#include "messages.hpp"

namespace runner::protocol {
namespace {

void complain(std::initializer_list<std::string_view> pieces) {
  std::string line = "protocol: ";
  for (const std::string_view piece : pieces) line.append(piece);
  line.append("\n");
  io::writeStderr(line);
}

std::string decimal(std::uint64_t value) {
  std::string text;
  appendDecimal(text, value);
  return text;
}

std::uint32_t outcomeFlags(const Outcome& outcome) {
  std::uint32_t flags = 0;
  if (outcome.failed()) flags |= flag_failed;
  if (outcome.skipped) flags |= flag_skipped;
  if (outcome.leaked) flags |= flag_leaked;
  return flags;
}

void complainAbout(const BadRequest& bad, std::size_t check_count) {
  switch (bad.code) {
    case ErrorCode::unknown_tag:
      complain(
          {"unknown tag ", decimal(bad.tag), "; its body of ", decimal(bad.body_size), " bytes skipped"});
      return;
    case ErrorCode::bad_body_size:
      complain({"tag ", decimal(bad.tag), " takes a body of ",
                bad.tag == static_cast<std::uint32_t>(Tag::run) ? "4" : "0", " bytes, not ",
                decimal(bad.body_size)});
      return;
    case ErrorCode::index_out_of_range:
      complain({"no check at index ", decimal(bad.index), "; the table holds ", decimal(check_count)});
      return;
  }
}

// Requests come in through a buffer that holds one largest frame, so a
// header's claim never sizes an allocation.
class Input {
 public:
  std::span<const std::byte> pending() const { return {buffer_.data() + begin_, end_ - begin_}; }
  void consume(std::size_t count) { begin_ += count; }

  // Reads at least one more byte; 0 at end of input, -1 on a read error.
  ssize_t fill() {
    if (begin_ != 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      begin_ = 0;
    }
    for (;;) {
      const ssize_t n = ::read(STDIN_FILENO, buffer_.data() + end_, buffer_.size() - end_);
      if (n > 0) end_ += static_cast<std::size_t>(n);
      if (n >= 0) return n;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      // A non-blocking stdin with nothing in it yet: the client has not
      // written, which is no error.
      io::waitFor(STDIN_FILENO, POLLIN);
    }
  }

 private:
  std::array<std::byte, header_size + max_body_size> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

// Sends a reply. Only a reader that left (EPIPE) ends the session quietly:
// there is no one left to tell. Returns the exit status once serving must
// stop.
std::optional<int> reply(int frames_fd, std::string_view frames) {
  const int error = io::writeAll(frames_fd, frames);
  if (error == 0) return std::nullopt;
  if (error == EPIPE) return 0;
  complain({"cannot write standard output: ", std::strerror(error)});
  return 1;
}

std::optional<FileIdentity> identify(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  FileIdentity identity{.device = status.st_dev, .inode = status.st_ino, .terminal = std::nullopt};
  unsigned terminal = 0;
  if (::isatty(fd) == 1 && ::ioctl(fd, TIOCGDEV, &terminal) == 0) identity.terminal = terminal;
  return identity;
}

// No stderr at all, or stderr on the very file the frames go to (2>&1, a
// spawn's combined output, one terminal by two names): either way nothing
// but frames may be written there.
bool stderrUnusable() {
  const auto err = identify(STDERR_FILENO);
  if (!err) return true;
  const auto out = identify(STDOUT_FILENO);
  return out && sameFile(*out, *err);
}

// The frames get a descriptor of their own, at 3 or above so that it is
// never one of the three a check may write to, and descriptor 1 becomes
// stderr: whatever a check or a library prints cannot land in the stream. A
// caller that handed over no usable stderr gets /dev/null there, so those
// bytes go nowhere and no file a check opens later takes descriptor 1 or 2.
// Returns the frames descriptor, or -1 after saying why where that is safe.
int setUpDescriptors() {
  // Judged before anything is said: an unusable stderr may be stdout itself.
  const bool stderr_usable = !stderrUnusable();
  const int frames_fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (frames_fd < 0) {
    if (stderr_usable) complain({"cannot set up standard output: ", std::strerror(errno)});
    return -1;
  }
  if (!stderr_usable) {
    // Closed first, so /dev/null takes its place without a descriptor to
    // spare; or stdin's, if that is closed too: then it moves to 2 and stdin
    // stays as it was handed over. With nowhere to tell, the status says it.
    ::close(STDERR_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd < 0) return -1;
    if (null_fd != STDERR_FILENO) {
      if (::dup2(null_fd, STDERR_FILENO) < 0) return -1;
      ::close(null_fd);
    }
  }
  if (::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    complain({"cannot set up standard output: ", std::strerror(errno)});
    return -1;
  }
  return frames_fd;
}

}  // namespace

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.device == b.device && a.inode == b.inode) return true;
  return a.terminal && b.terminal && *a.terminal == *b.terminal;
}

int serve(Table table) {
  const int frames_fd = setUpDescriptors();
  if (frames_fd < 0) return 1;

  std::string out;
  appendGreeting(out, RUNNER_VERSION_TEXT);
  if (const auto status = reply(frames_fd, out)) return *status;

  Input input;
  for (;;) {
    const Decoded decoded = decode(input.pending());
    if (const Frame* frame = std::get_if<Frame>(&decoded)) {
      const Request request = parseRequest(*frame, table.size());
      input.consume(frame->size());
      out.clear();
      if (std::holds_alternative<ExitRequest>(request)) return 0;
      if (std::holds_alternative<ListRequest>(request)) {
        appendNames(out, table);
      } else if (const auto* run = std::get_if<RunRequest>(&request)) {
        const Outcome outcome = runOne(table[run->index]);
        appendOutcome(
            out,
            {.index = run->index, .flags = outcomeFlags(outcome), .errors_logged = outcome.errors_logged});
      } else {
        const auto& bad = std::get<BadRequest>(request);
        complainAbout(bad, table.size());
        appendError(out, bad.code, bad.tag);
      }
      if (const auto status = reply(frames_fd, out)) return *status;
      continue;
    }

    if (const Oversized* over = std::get_if<Oversized>(&decoded)) {
      complain({"body length ", decimal(over->length), " of tag ", decimal(over->tag),
                " is over the limit of ", decimal(max_body_size), " bytes"});
      return 1;
    }

    const NeedMore& need = std::get<NeedMore>(decoded);
    const ssize_t n = input.fill();
    if (n > 0) continue;
    if (n < 0) {
      complain({"cannot read standard input: ", std::strerror(errno)});
      return 1;
    }
    // End of input between frames: the client went away.
    if (!need.in_body && need.have == 0) return 0;
    if (need.in_body) {
      complain({"end of input inside the body of tag ", decimal(need.tag), ": read ", decimal(need.have),
                " of ", decimal(need.want), " bytes"});
    } else {
      complain({"end of input inside a frame header: read ", decimal(need.have), " of ", decimal(need.want),
                " bytes"});
    }
    return 1;
  }
}

}  // namespace runner::protocol
