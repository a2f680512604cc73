// The decoder as a pure function: what it makes of the front of a byte run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace std::string_literals;

#include "protocol/frame.hpp"
#include "protocol/messages.hpp"
#include "wire.hpp"

namespace {

namespace protocol = runner::protocol;

// Views the string's bytes without copying, so the span is valid only while the string lives. The
// frame check relies on this to compare a body's address with the input's.
std::span<const std::byte> bytesOf(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

struct DecodeCase {
  std::string name;
  std::string in;
  protocol::Decoded expected;
};

// Decoded holds NeedMore, Oversized or Frame. Two values match when they hold the same alternative
// with equal fields, and Frame bodies are compared by content, not address.
bool sameDecoded(const protocol::Decoded& a, const protocol::Decoded& b) {
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<protocol::NeedMore>(&a)) {
    const auto& y = std::get<protocol::NeedMore>(b);
    return x->in_body == y.in_body && x->tag == y.tag && x->have == y.have && x->want == y.want;
  }
  if (const auto* x = std::get_if<protocol::Oversized>(&a)) {
    const auto& y = std::get<protocol::Oversized>(b);
    return x->tag == y.tag && x->length == y.length;
  }
  const auto& x = std::get<protocol::Frame>(a);
  const auto& y = std::get<protocol::Frame>(b);
  return x.tag == y.tag && x.body.size() == y.body.size() &&
         std::memcmp(x.body.data(), y.body.data(), x.body.size()) == 0;
}

TEST(ProtocolDecodeTest, FrontOfTheInput) {
  const std::string at_cap(4096, 'c');
  const std::string body = "\x07\0\0\0"s;
  // A header is eight bytes: a tag, then a body length, each a wire::u32. With fewer bytes,
  // NeedMore counts the header bytes and wants 8. With a full header but a short body, it sets
  // in_body and the tag, and counts body bytes against the length; run(7) cut at 11 bytes leaves 3
  // of its 4 body bytes. Lengths up to 4096 decode, and 4097 or more are Oversized.
  const std::vector<DecodeCase> cases = {
      {"empty", "", protocol::NeedMore{.have = 0, .want = 8}},
      {"part of a header", "\x02\0\0\0\x04\0\0"s, protocol::NeedMore{.have = 7, .want = 8}},
      {"header without its body", wire::u32(2) + wire::u32(4),
       protocol::NeedMore{.in_body = true, .tag = 2, .have = 0, .want = 4}},
      {"part of a body", wire::run(7).substr(0, 11),
       protocol::NeedMore{.in_body = true, .tag = 2, .have = 3, .want = 4}},
      {"a frame, the next left alone", wire::run(7) + wire::list(), protocol::Frame{2, bytesOf(body)}},
      {"a body at the cap", wire::frame(9, at_cap), protocol::Frame{9, bytesOf(at_cap)}},
      // Decided from the header alone: nothing waits for a body that long.
      {"one past the cap", wire::u32(9) + wire::u32(4097), protocol::Oversized{9, 4097}},
      {"the largest length", wire::u32(1) + wire::u32(0xFFFFFFFF), protocol::Oversized{1, 0xFFFFFFFF}},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const protocol::Decoded decoded = protocol::decode(bytesOf(c.in));
    EXPECT_TRUE(sameDecoded(decoded, c.expected));
    if (const auto* frame = std::get_if<protocol::Frame>(&decoded)) {
      // The body is a view into the input, not a copy.
      EXPECT_EQ(static_cast<const void*>(frame->body.data()), c.in.data() + 8);
    }
  }
}

// Each request is decoded, parsed against a table of 17 checks and appended back through
// appendRequest, and must give the very bytes it came from. BadRequest has no encoding, so the
// visitor skips it, and a BadRequest here would leave out empty and fail the comparison.
TEST(ProtocolDecodeTest, AcceptedRequestsReencodeToTheirBytes) {
  for (const std::string& in : {wire::list(), wire::run(0), wire::run(16), wire::exit()}) {
    const auto frame = std::get<protocol::Frame>(protocol::decode(bytesOf(in)));
    const protocol::Request request = protocol::parseRequest(frame, 17);
    std::string out;
    std::visit(
        [&](const auto& accepted) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(accepted)>, protocol::BadRequest>) {
            protocol::appendRequest(out, accepted);
          }
        },
        request);
    EXPECT_EQ(out, in);
  }
}

}  // namespace
