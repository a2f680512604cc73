/*
 * Turns whole frames into requests, and encodes requests and replies as frames. Each encoder opens
 * a FrameBuilder, appends u32 and text fields, and leaves it to the builder's destructor to fill
 * in the body length. The frame's bytes are final only once that builder's scope ends, and frames
 * may follow one another in the same buffer.
 */
#include "messages.hpp"

namespace runner::protocol {
namespace {

std::uint32_t tagValue(Tag tag) { return static_cast<std::uint32_t>(tag); }

// Replies are built in place: header first, its length patched once the
// body is known, so a frame is one contiguous buffer.
class FrameBuilder {
 public:
  // start_ is where this frame begins in `out`, so earlier content is left alone. The length stays
  // zero until the destructor.
  FrameBuilder(std::string& out, Tag tag) : out_(out), start_(out.size()) {
    appendU32(out_, tagValue(tag));
    appendU32(out_, 0);
  }
  ~FrameBuilder() {
    // The body is everything appended since the header. For names with one entry "ab", that is 4 +
    // 4 + 2 = 10 bytes.
    const auto length = static_cast<std::uint32_t>(out_.size() - start_ - header_size);
    for (std::size_t i = 0; i < 4; ++i) {
      out_[start_ + 4 + i] = static_cast<char>((length >> (8 * i)) & 0xFFu);
    }
  }
  FrameBuilder(const FrameBuilder&) = delete;
  FrameBuilder& operator=(const FrameBuilder&) = delete;

  void u32(std::uint32_t value) { appendU32(out_, value); }
  void text(std::string_view bytes) { out_.append(bytes); }

 private:
  std::string& out_;
  std::size_t start_;
};

BadRequest badSize(const Frame& frame) {
  return {.code = ErrorCode::bad_body_size, .tag = frame.tag, .body_size = frame.body.size()};
}

}  // namespace

// list and exit take empty bodies, and run takes exactly four bytes with an index below
// check_count. Any mismatch becomes a BadRequest that keeps the tag and body size, so an error
// reply can be sent and the stream stays in step.
Request parseRequest(const Frame& frame, std::size_t check_count) {
  switch (static_cast<Tag>(frame.tag)) {
    case Tag::list:
      if (!frame.body.empty()) return badSize(frame);
      return ListRequest{};
    case Tag::run: {
      if (frame.body.size() != 4) return badSize(frame);
      const std::uint32_t index = readU32(frame.body);
      if (index >= check_count) {
        return BadRequest{.code = ErrorCode::index_out_of_range,
                          .tag = frame.tag,
                          .body_size = frame.body.size(),
                          .index = index};
      }
      return RunRequest{index};
    }
    case Tag::exit:
      if (!frame.body.empty()) return badSize(frame);
      return ExitRequest{};
    default:
      // Our own reply tags are as unknown here as any other.
      return BadRequest{.code = ErrorCode::unknown_tag, .tag = frame.tag, .body_size = frame.body.size()};
  }
}

// The builder is never written to, yet on destruction it still leaves an eight-byte header with
// length zero.
void appendRequest(std::string& out, ListRequest) { const FrameBuilder frame(out, Tag::list); }

void appendRequest(std::string& out, RunRequest request) {
  FrameBuilder frame(out, Tag::run);
  frame.u32(request.index);
}

void appendRequest(std::string& out, ExitRequest) { const FrameBuilder frame(out, Tag::exit); }

void appendGreeting(std::string& out, std::string_view version) {
  FrameBuilder frame(out, Tag::greeting);
  frame.u32(protocol_number);
  frame.text(version);
}

void appendNames(std::string& out, Table table) {
  FrameBuilder frame(out, Tag::names);
  // Count first, then each name as a u32 length and its bytes, with no terminator.
  frame.u32(static_cast<std::uint32_t>(table.size()));
  for (const Entry& entry : table) {
    frame.u32(static_cast<std::uint32_t>(entry.name.size()));
    frame.text(entry.name);
  }
}

void appendOutcome(std::string& out, OutcomeReply reply) {
  FrameBuilder frame(out, Tag::outcome);
  frame.u32(reply.index);
  frame.u32(reply.flags);
  frame.u32(reply.errors_logged);
}

void appendError(std::string& out, ErrorCode code, std::uint32_t tag) {
  FrameBuilder frame(out, Tag::error);
  frame.u32(static_cast<std::uint32_t>(code));
  frame.u32(tag);
}

}  // namespace runner::protocol
