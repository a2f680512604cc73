// A check allocates no memory, and a failing comparison is part of a check:
// this binary counts every allocation made through operator new.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "capture.hpp"
#include "io.hpp"
#include "runner/expect.hpp"

namespace {

std::size_t allocations = 0;

void* counted(std::size_t size, std::size_t alignment) {
  ++allocations;
  if (size == 0) size = 1;
  void* block = alignment <= alignof(std::max_align_t)
                    ? std::malloc(size)
                    : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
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
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

namespace runner {
namespace {

// Allocations made by `body` alone; stderr is captured around it, so the
// capture's own allocations fall outside the count.
template <typename Body>
std::size_t allocationsDuring(std::string& written, Body&& body) {
  std::size_t during = 0;
  written = test_support::captureStderr([&] {
    const std::size_t before = allocations;
    body();
    during = allocations - before;
  });
  return during;
}

TEST(ExpectAllocationTest, TheCountSeesAnAllocation) {
  std::string written;
  // Called by name, not through a new-expression, whose pair the optimiser
  // may drop.
  EXPECT_EQ(1u, allocationsDuring(written, [] { ::operator delete(::operator new(sizeof(int))); }));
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
