#pragma once

// The protocol's bytes as a client spells them from the README, built here
// independently of the server's encoder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace wire {

inline std::string u32(std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFFu);
  return bytes;
}

inline std::string frame(std::uint32_t tag, std::string_view body) {
  return u32(tag) + u32(static_cast<std::uint32_t>(body.size())) + std::string(body);
}

// Requests.
inline std::string list() { return frame(0x01, ""); }
inline std::string run(std::uint32_t index) { return frame(0x02, u32(index)); }
inline std::string exit() { return frame(0x03, ""); }

// Replies.
inline std::string greeting() { return frame(0x80, u32(1) + NUVREL_VERSION_TEXT); }

inline std::string names(const std::vector<std::string>& all) {
  std::string body = u32(static_cast<std::uint32_t>(all.size()));
  for (const std::string& name : all) body += u32(static_cast<std::uint32_t>(name.size())) + name;
  return frame(0x81, body);
}

inline constexpr std::uint32_t failed = 1, skipped = 2, leaked = 4;

inline std::string outcome(std::uint32_t index, std::uint32_t flags, std::uint32_t errors_logged) {
  return frame(0x82, u32(index) + u32(flags) + u32(errors_logged));
}

enum Error : std::uint32_t { unknown_tag = 1, bad_body_size = 2, index_out_of_range = 3 };

inline std::string error(Error code, std::uint32_t tag) { return frame(0xFF, u32(code) + u32(tag)); }

// One line per frame, "tag length: body" with the body's bytes escaped, and
// any trailing part of a frame last: the same bytes give the same text, and
// a test failure shows which frame differs.
inline std::string frames(std::string_view bytes) {
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
  };
  const auto escaped = [](std::string_view body) {
    std::string text;
    for (const char c : body) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
        text += c;
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        text += hex;
      }
    }
    return text;
  };
  std::string text;
  while (bytes.size() >= 8 && bytes.size() - 8 >= word(4)) {
    const std::uint32_t length = word(4);
    char head[40];
    std::snprintf(head, sizeof head, "0x%02X %u: ", word(0), length);
    text += head + escaped(bytes.substr(8, length)) + "\n";
    bytes.remove_prefix(8 + length);
  }
  if (!bytes.empty()) text += "trailing " + escaped(bytes) + "\n";
  return text;
}

}  // namespace wire
