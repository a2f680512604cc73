// A check allocates no memory, and a failing comparison is part of a check:
// this binary counts every allocation made through operator new, and every
// block handed back through operator delete.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>

#include "capture.hpp"
#include "check_context.hpp"
#include "io.hpp"
#include "runner/context.hpp"
#include "runner/expect.hpp"

namespace {

std::size_t allocations = 0;
std::size_t releases = 0;

void* counted(std::size_t size, std::size_t alignment) {
  ++allocations;
  if (size == 0) size = 1;
  void* block = alignment <= alignof(std::max_align_t)
                    ? std::malloc(size)
                    : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void released(void* block) {
  if (block != nullptr) ++releases;
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size, 0); }
void* operator new[](std::size_t size) { return counted(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return counted(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return counted(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted(size, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { released(block); }
void operator delete[](void* block) noexcept { released(block); }
void operator delete(void* block, std::size_t) noexcept { released(block); }
void operator delete[](void* block, std::size_t) noexcept { released(block); }
void operator delete(void* block, std::align_val_t) noexcept { released(block); }
void operator delete[](void* block, std::align_val_t) noexcept { released(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { released(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { released(block); }

namespace runner {
namespace {

struct Counts {
  std::size_t allocations, releases;
};

// What `body` alone allocates and releases; stderr is captured around it, so
// the capture's own allocations fall outside the counts.
template <typename Body>
Counts countsDuring(std::string& written, Body&& body) {
  Counts during{};
  written = test_support::captureStderr([&] {
    const Counts before{allocations, releases};
    body();
    during = {allocations - before.allocations, releases - before.releases};
  });
  return during;
}

template <typename Body>
std::size_t allocationsDuring(std::string& written, Body&& body) {
  return countsDuring(written, body).allocations;
}

TEST(ExpectAllocationTest, TheCountsSeeAnAllocationAndItsRelease) {
  std::string written;
  // Called by name, not through a new-expression, whose pair the optimiser
  // may drop.
  const Counts counts = countsDuring(written, [] { ::operator delete(::operator new(sizeof(int))); });
  EXPECT_EQ(1u, counts.allocations);
  EXPECT_EQ(1u, counts.releases);
}

// A block a check frees through its allocator goes back to the heap; only
// what is still allocated when the check returns counts as leaked.
TEST(ExpectAllocationTest, ACheckAllocatorHandsAFreedBlockToOperatorDelete) {
  CheckContext context;
  std::pmr::memory_resource* resource = allocator();
  std::string written;
  const Counts counts = countsDuring(written, [&] {
    void* block = resource->allocate(64, 64);
    resource->deallocate(block, 64, 64);
  });
  EXPECT_EQ(1u, counts.allocations);
  EXPECT_EQ(1u, counts.releases);
  EXPECT_FALSE(context.leaked());
}

TEST(ExpectAllocationTest, AFailingComparisonAllocatesNothing) {
  struct Case {
    double expected, actual, tolerance;
    const char* message;
  } const cases[] = {
      {0.0, 0.007596123493895969, 1e-10,
       "actual 7.596123493895969e-3, not within absolute tolerance 1e-10 of expected 0e0\n"},
      // The widest number text, in all three places: nothing is cut off.
      {-2.2250738585072014e-308, -1.2345678901234568e-300, 1.2345678901234567e-301,
       "actual -1.2345678901234568e-300, not within absolute tolerance 1.2345678901234567e-301 of expected "
       "-2.2250738585072014e-308\n"},
  };
  for (const auto& c : cases) {
    std::string written;
    Status status;
    EXPECT_EQ(0u, allocationsDuring(written,
                                    [&] { status = expectApproxEqAbs(c.expected, c.actual, c.tolerance); }))
        << c.message;
    EXPECT_EQ(&TestExpectedApproxEqAbs, status.failure()) << c.message;
    EXPECT_EQ(c.message, written);
  }
}

TEST(ExpectAllocationTest, WritingToStderrAllocatesNothing) {
  std::string written;
  // Longer than any string keeps inside itself, so a copy would allocate.
  constexpr std::string_view line = "a line of more than thirty-two characters\n";
  EXPECT_EQ(0u, allocationsDuring(written, [&] { io::writeStderr(line); }));
  EXPECT_EQ(line, written);
}

}  // namespace
}  // namespace runner
