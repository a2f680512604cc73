#pragma once

#include <cstddef>
#include <memory_resource>

#include "runner/context.hpp"

namespace runner {

// Counts blocks still allocated; a check that returns with any counts as
// leaked. Its blocks are not reclaimed: the check may still point at them.
class LeakCheckingResource final : public std::pmr::memory_resource {
 public:
  std::size_t liveBlocks() const { return live_blocks_; }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override;

  std::size_t live_blocks_ = 0;
};

// The services of one check, from before its call until after its return:
// a fresh allocator, the log level at warnings and a zero error count.
class CheckContext {
 public:
  CheckContext();
  ~CheckContext();
  CheckContext(const CheckContext&) = delete;
  CheckContext& operator=(const CheckContext&) = delete;

  bool leaked() const { return resource_.liveBlocks() != 0; }
  unsigned errorsLogged() const;

 private:
  LeakCheckingResource resource_;
};

}  // namespace runner
