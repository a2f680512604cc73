#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

// Frames of the build-tool protocol: a little-endian u32 tag and u32 body
// length, then the body. Pure functions over bytes: no I/O, nothing exits.
namespace runner::protocol {

inline constexpr std::size_t header_size = 8;
// Requests are a few bytes; a longer claimed body means the stream is
// garbage, and nothing is ever allocated for what a header says.
inline constexpr std::uint32_t max_body_size = 4096;

// A whole frame at the front of the input; `body` points into that input.
struct Frame {
  std::uint32_t tag = 0;
  std::span<const std::byte> body;

  std::size_t size() const { return header_size + body.size(); }
};

// The input ends inside a frame: `have` of `want` bytes of the header, or of
// the body once the header is whole.
struct NeedMore {
  bool in_body = false;
  std::uint32_t tag = 0;  // known only in the body
  std::size_t have = 0;
  std::size_t want = 0;
};

// A header whose body length is over `max_body_size`: the stream is out of step.
struct Oversized {
  std::uint32_t tag = 0;
  std::uint32_t length = 0;
};

using Decoded = std::variant<NeedMore, Frame, Oversized>;

// Looks at the front of `bytes` only; what follows a whole frame is left for
// the next call.
Decoded decode(std::span<const std::byte> bytes);

std::uint32_t readU32(std::span<const std::byte> bytes);  // the first four, little-endian
void appendU32(std::string& out, std::uint32_t value);
// Appends the header and the body.
void appendFrame(std::string& out, std::uint32_t tag, std::span<const std::byte> body);

}  // namespace runner::protocol
