/*
 * Reads and writes the protocol's frames: an eight-byte header of little-endian tag and body
 * length, then the body. decode checks the claimed length before it looks for the body, so an
 * oversized claim is reported as soon as the header is in.
 */
#include "frame.hpp"

namespace runner::protocol {

std::uint32_t readU32(std::span<const std::byte> bytes) {
  std::uint32_t value = 0;
  // Byte i goes to bits 8i and up, so the bytes 01 02 00 00 read as 0x0201, which is 513. The span
  // must hold at least four bytes.
  for (std::size_t i = 0; i < 4; ++i) value |= std::to_integer<std::uint32_t>(bytes[i]) << (8 * i);
  return value;
}

void appendU32(std::string& out, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

void appendFrame(std::string& out, std::uint32_t tag, std::span<const std::byte> body) {
  appendU32(out, tag);
  appendU32(out, static_cast<std::uint32_t>(body.size()));
  out.append(reinterpret_cast<const char*>(body.data()), body.size());
}

Decoded decode(std::span<const std::byte> bytes) {
  if (bytes.size() < header_size) return NeedMore{.have = bytes.size(), .want = header_size};
  const std::uint32_t tag = readU32(bytes);
  const std::uint32_t length = readU32(bytes.subspan(4));
  // A header claiming 5000 bytes ends here, before any of its body has been read.
  if (length > max_body_size) return Oversized{tag, length};
  const std::span<const std::byte> rest = bytes.subspan(header_size);
  if (rest.size() < length) {
    return NeedMore{.in_body = true, .tag = tag, .have = rest.size(), .want = length};
  }
  return Frame{tag, rest.first(length)};
}

}  // namespace runner::protocol
