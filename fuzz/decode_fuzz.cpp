// Feeds arbitrary bytes to the build-tool protocol's decoder, frame after
// frame as the server would, and holds it to its promises: it never looks
// past the input or the body cap, and every accepted frame and request
// re-encodes to exactly the bytes it came from.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

#include "protocol/frame.hpp"
#include "protocol/messages.hpp"

namespace {

namespace protocol = runner::protocol;

// The table size handed to parseRequest; the index properties below are held against it, matching
// the seventeen entries of the check table.
constexpr std::size_t check_count = 17;

// Aborting makes the fuzzer record the input as a crash, with the broken promise printed beside
// it.
void require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "decoder broke a promise: %s\n", what);
  std::abort();
}

// Sizes are compared first, so memcmp never reads past either buffer.
bool sameBytes(const std::string& encoded, std::span<const std::byte> original) {
  return encoded.size() == original.size() &&
         std::memcmp(encoded.data(), original.data(), original.size()) == 0;
}

// The view borrows the string's storage and is valid only while that string lives.
std::span<const std::byte> bytesOf(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

// Each alternative of the request variant gets its own promise: a bad request must name the
// frame's tag and body size, and anything accepted must rebuild the original bytes.
void checkRequest(const protocol::Frame& frame, std::span<const std::byte> original) {
  const protocol::Request request = protocol::parseRequest(frame, check_count);
  std::visit(
      [&](const auto& parsed) {
        using Parsed = std::decay_t<decltype(parsed)>;
        if constexpr (std::is_same_v<Parsed, protocol::BadRequest>) {
          require(parsed.tag == frame.tag && parsed.body_size == frame.body.size(),
                  "a bad request names its frame");
          if (parsed.code == protocol::ErrorCode::index_out_of_range) {
            // Any other error code may carry any index; only this code ties the index to the table
            // size.
            require(parsed.index >= check_count, "only an index past the table is out of range");
          }
        } else {
          std::string encoded;
          protocol::appendRequest(encoded, parsed);
          // The original includes the header, so appendRequest must emit a whole frame, not just a
          // body.
          require(sameBytes(encoded, original), "an accepted request re-encodes to its bytes");
          if constexpr (std::is_same_v<Parsed, protocol::RunRequest>) {
            require(parsed.index < check_count, "an accepted index is in the table");
          }
        }
      },
      request);
}

}  // namespace

// Frames are decoded one after another from the front of the input, each consumed by its own size,
// until NeedMore or Oversized ends the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::byte> rest = std::as_bytes(std::span(data, size));
  for (;;) {
    const protocol::Decoded decoded = protocol::decode(rest);
    if (const auto* need = std::get_if<protocol::NeedMore>(&decoded)) {
      // Past a whole header, have counts only body bytes: a header followed by 3 body bytes must
      // report 3, not header_size plus 3.
      const std::size_t have = need->in_body ? rest.size() - protocol::header_size : rest.size();
      require(need->have == have && need->have < need->want, "need-more counts what is there");
      require(need->want <= (need->in_body ? protocol::max_body_size : protocol::header_size),
              "need-more never asks past the cap");
      return 0;
    }
    // A length past the cap can only be known from a whole header, so a shorter input must come
    // back as NeedMore instead.
    if (const auto* over = std::get_if<protocol::Oversized>(&decoded)) {
      require(rest.size() >= protocol::header_size && over->length > protocol::max_body_size,
              "only a whole header with a length past the cap is oversized");
      return 0;
    }
    // Any alternative other than the three handled would make get throw, which the fuzzer also
    // reports as a crash.
    const auto& frame = std::get<protocol::Frame>(decoded);
    // The body must be a view into the input right after the header, not a copy.
    require(frame.size() <= rest.size() && frame.body.size() <= protocol::max_body_size &&
                frame.body.data() == rest.data() + protocol::header_size,
            "a frame lies within the input");
    const std::span<const std::byte> original = rest.first(frame.size());

    std::string encoded;
    protocol::appendFrame(encoded, frame.tag, frame.body);
    require(sameBytes(encoded, original), "a frame re-encodes to its bytes");
    // The decoder is also run on its own re-encoding, so decode and appendFrame must agree in both
    // directions.
    const protocol::Decoded again = protocol::decode(bytesOf(encoded));
    require(std::holds_alternative<protocol::Frame>(again) &&
                std::get<protocol::Frame>(again).tag == frame.tag &&
                std::get<protocol::Frame>(again).body.size() == frame.body.size(),
            "a re-encoded frame decodes to the same frame");

    checkRequest(frame, original);
    // The remaining input shrinks by the whole frame just checked, header included.
    rest = rest.subspan(frame.size());
  }
}
