// Streams a confused or broken client might send, each with its documented
// reply, message and exit status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_names.hpp"
#include "child.hpp"
#include "wire.hpp"

namespace {

using test_support::ChildResult;
using test_support::ChildSpec;
using test_support::runChild;

// Starts the checks executable as a server on stdin and stdout (--listen=-), feeds it the given
// bytes, and collects its stdout, its stderr and how it ended.
ChildResult listen(std::string in) {
  return runChild(ChildSpec{.argv = {NUVREL_CHECKS_EXE, "--listen=-"}, .stdin_data = std::move(in)});
}

struct Request {
  std::string bytes;
  std::string reply;
};

// Requests answered the same whether checks 2-16 exist yet or not.
const std::vector<Request>& transcript() {
  // The requests are list, run 0, run 1 and exit. The list reply carries the names, each run gets
  // outcome(index, 0, 0), and exit gets no reply.
  static const std::vector<Request> requests = {
      {wire::list(), wire::names(kCheckNames)},
      {wire::run(0), wire::outcome(0, 0, 0)},
      {wire::run(1), wire::outcome(1, 0, 0)},
      {wire::exit(), ""},
  };
  return requests;
}

TEST(ProtocolMalformedTest, TranscriptCutAtEveryOffset) {
  std::string whole;
  for (const Request& request : transcript()) whole += request.bytes;

  // Every prefix of the transcript is fed once, for every cut from 0 up to the whole length. The
  // expected output is rebuilt for each cut: every request wholly inside the prefix adds its
  // reply, and a request the cut falls inside sets the end-of-input message and status 1. A cut on
  // a frame boundary ends cleanly with status 0.
  for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(whole.size()));
    std::string out = wire::greeting();
    std::string err;
    int status = 0;
    std::size_t start = 0;
    for (const Request& request : transcript()) {
      const std::size_t end = start + request.bytes.size();
      if (end <= cut) {
        out += request.reply;
      } else if (start < cut) {
        const std::size_t have = cut - start;
        // Fewer than eight bytes means the cut is inside a header. Only run requests, tag 2, carry
        // a body of four bytes, so a cut past a header must fall in a run's body. For example, a
        // cut 10 bytes into run(1) has read 2 of 4.
        if (have < 8) {
          err =
              "protocol: end of input inside a frame header: read " + std::to_string(have) + " of 8 bytes\n";
        } else {
          err = "protocol: end of input inside the body of tag 2: read " + std::to_string(have - 8) +
                " of 4 bytes\n";
        }
        status = 1;
      }
      // Requests after the cut have start >= cut, so they add nothing.
      start = end;
    }

    const ChildResult result = listen(whole.substr(0, cut));
    EXPECT_EQ(wire::frames(result.out), wire::frames(out));
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.exit_code, status);
  }
}

struct MalformedCase {
  std::string name;
  std::string in;
  std::string out;  // after the greeting
  std::string err;
  int exit_code;
};

TEST(ProtocolMalformedTest, EachStreamGetsItsDocumentedOutcome) {
  const std::string run0 = wire::outcome(0, 0, 0);
  const std::string at_cap(4096, '\0');
  // A wrong body size or an unknown tag gets an error reply carrying the tag; a bad index gets one
  // carrying tag 2. After either, the session goes on and exits 0. A length over 4096 ends the
  // session at once with status 1, and nothing after it is answered, not even the run(0). Text is
  // read as a header: its first four bytes as the tag and the next four as a length far over the
  // cap. Sixteen zero bytes make two headers of tag 0 and length 0.
  const std::vector<MalformedCase> cases = {
      {"nothing at all", "", "", "", 0},
      {"nothing after exit is read", wire::exit() + wire::run(0), "", "", 0},
      {"body at the cap is read and answered", wire::frame(0x02, at_cap) + wire::run(0),
       wire::error(wire::bad_body_size, 2) + run0, "protocol: tag 2 takes a body of 4 bytes, not 4096\n", 0},
      {"unknown tag with a body at the cap is skipped", wire::frame(0x1234, at_cap) + wire::run(0),
       wire::error(wire::unknown_tag, 0x1234) + run0,
       "protocol: unknown tag 4660; its body of 4096 bytes skipped\n", 0},
      {"one past the cap ends the session", wire::frame(0x02, std::string(4097, '\0')) + wire::run(0), "",
       "protocol: body length 4097 of tag 2 is over the limit of 4096 bytes\n", 1},
      {"length 0xFFFFFFFF ends the session", wire::u32(0x01) + wire::u32(0xFFFFFFFF) + wire::run(0), "",
       "protocol: body length 4294967295 of tag 1 is over the limit of 4096 bytes\n", 1},
      {"wrong body sizes are answered and skipped",
       wire::frame(0x01, "x") + wire::frame(0x02, "abc") + wire::frame(0x02, "abcde") +
           wire::frame(0x03, "x") + wire::run(0) + wire::exit(),
       wire::error(wire::bad_body_size, 1) + wire::error(wire::bad_body_size, 2) +
           wire::error(wire::bad_body_size, 2) + wire::error(wire::bad_body_size, 3) + run0,
       "protocol: tag 1 takes a body of 0 bytes, not 1\n"
       "protocol: tag 2 takes a body of 4 bytes, not 3\n"
       "protocol: tag 2 takes a body of 4 bytes, not 5\n"
       "protocol: tag 3 takes a body of 0 bytes, not 1\n",
       0},
      {"unknown tag then a valid request", wire::frame(0x09, "skip me!") + wire::run(0),
       wire::error(wire::unknown_tag, 9) + run0, "protocol: unknown tag 9; its body of 8 bytes skipped\n", 0},
      {"a reply's tag sent back is unknown", wire::outcome(0, 0, 0) + wire::run(0),
       wire::error(wire::unknown_tag, 0x82) + run0,
       "protocol: unknown tag 130; its body of 12 bytes skipped\n", 0},
      {"index one past the table and the largest index", wire::run(17) + wire::run(0xFFFFFFFF) + wire::run(0),
       wire::error(wire::index_out_of_range, 2) + wire::error(wire::index_out_of_range, 2) + run0,
       "protocol: no check at index 17; the table holds 17\n"
       "protocol: no check at index 4294967295; the table holds 17\n",
       0},
      {"text instead of frames", "hello, server\n", "",
       "protocol: body length 1931488367 of tag 1819043176 is over the limit of 4096 bytes\n", 1},
      {"zero bytes read as frames of unknown tag 0", std::string(16, '\0') + wire::run(0),
       wire::error(wire::unknown_tag, 0) + wire::error(wire::unknown_tag, 0) + run0,
       "protocol: unknown tag 0; its body of 0 bytes skipped\n"
       "protocol: unknown tag 0; its body of 0 bytes skipped\n",
       0},
  };

  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ChildResult result = listen(c.in);
    EXPECT_EQ(wire::frames(result.out), wire::frames(wire::greeting() + c.out));
    EXPECT_EQ(result.err, c.err);
    // However broken the input, the server must end by exiting, never by a signal.
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, c.exit_code);
  }
}

}  // namespace
