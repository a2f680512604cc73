#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "frame.hpp"
#include "runner/check.hpp"

// The messages of the build-tool protocol, as the README's "Build-tool
// protocol" section lays them out. Pure functions over bytes and values.
namespace runner::protocol {

// Raised whenever a message's layout or meaning changes.
inline constexpr std::uint32_t protocol_number = 1;

enum class Tag : std::uint32_t {
  // client to server
  list = 0x01,
  run = 0x02,
  exit = 0x03,
  // server to client
  greeting = 0x80,
  names = 0x81,
  outcome = 0x82,
  error = 0xFF,
};

enum class ErrorCode : std::uint32_t {
  unknown_tag = 1,
  bad_body_size = 2,
  index_out_of_range = 3,
};

inline constexpr std::uint32_t flag_failed = 1u << 0;
inline constexpr std::uint32_t flag_skipped = 1u << 1;
inline constexpr std::uint32_t flag_leaked = 1u << 2;

struct ListRequest {};
struct RunRequest {
  std::uint32_t index = 0;
};
struct ExitRequest {};
// A frame that was read whole but asks for nothing we serve. The stream is
// still in step: answered with an error frame, and serving goes on.
struct BadRequest {
  ErrorCode code{};
  std::uint32_t tag = 0;
  std::size_t body_size = 0;
  std::uint32_t index = 0;  // for index_out_of_range
};

using Request = std::variant<ListRequest, RunRequest, ExitRequest, BadRequest>;

// `check_count` is the table's size, against which a run index is judged.
Request parseRequest(const Frame& frame, std::size_t check_count);

// The frames of accepted requests: parsing one of these gives the request
// back, and re-encoding a parsed request reproduces its frame's bytes.
void appendRequest(std::string& out, ListRequest request);
void appendRequest(std::string& out, RunRequest request);
void appendRequest(std::string& out, ExitRequest request);

struct OutcomeReply {
  std::uint32_t index = 0;
  std::uint32_t flags = 0;
  std::uint32_t errors_logged = 0;
};

void appendGreeting(std::string& out, std::string_view version);
void appendNames(std::string& out, Table table);
void appendOutcome(std::string& out, OutcomeReply reply);
void appendError(std::string& out, ErrorCode code, std::uint32_t tag);

}  // namespace runner::protocol
