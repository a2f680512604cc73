/*
 * Holds the state that allocator() and log() read for the running check. A CheckContext's
 * constructor points the shared resource pointer at its own LeakCheckingResource, sets the level
 * back to warnings and zeroes the error count; its destructor clears the pointer, so later
 * allocations fall back to the global new/delete resource. The resource counts each block up on
 * allocate and down on deallocate.
 */
#include <new>
#include <string>

#include "check_context.hpp"
#include "io.hpp"

namespace runner {
namespace {

// Null outside any CheckContext.
LeakCheckingResource* current_resource = nullptr;
LogLevel current_level = LogLevel::warn;
unsigned errors_logged = 0;

std::string_view prefix(LogLevel level) {
  switch (level) {
    case LogLevel::err:
      return "error: ";
    case LogLevel::warn:
      return "warning: ";
    case LogLevel::info:
      return "info: ";
    case LogLevel::debug:
      return "debug: ";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

}  // namespace

void* LeakCheckingResource::do_allocate(std::size_t bytes, std::size_t alignment) {
  void* block = ::operator new (bytes, std::align_val_t{alignment});
  ++live_blocks_;
  return block;
}

void LeakCheckingResource::do_deallocate(void* block, std::size_t, std::size_t alignment) {
  --live_blocks_;
  // Unsized: clang leaves sized deallocation off by default.
  ::operator delete (block, std::align_val_t{alignment});
}

bool LeakCheckingResource::do_is_equal(const std::pmr::memory_resource& other) const noexcept {
  // Equal only to itself, so no other resource is taken as able to free this one's blocks.
  return this == &other;
}

CheckContext::CheckContext() {
  current_resource = &resource_;
  current_level = LogLevel::warn;
  errors_logged = 0;
}

CheckContext::~CheckContext() { current_resource = nullptr; }

unsigned CheckContext::errorsLogged() const { return errors_logged; }

std::pmr::memory_resource* allocator() {
  if (current_resource != nullptr) return current_resource;
  return std::pmr::new_delete_resource();
}

void log(LogLevel level, std::string_view message) {
  // The enum orders err < warn < info < debug, so at the warn level info and debug return here and
  // errors always pass.
  if (level > current_level) return;
  if (level == LogLevel::err) ++errors_logged;
  std::string line(prefix(level));
  line.append(message).append("\n");
  io::writeStderr(line);
}

}  // namespace runner
