#pragma once

#include <cstddef>

namespace Smeltry::Testing {

// Counts global operator new calls made while it lives, to prove a hot path allocates nothing.
// The process-wide replacement of operator new/delete that feeds it lives in the same .cpp of its
// own library, so it reaches an executable that names this class (the tests, the benchmarks, the
// runner for its --stats) and never the game's library. It allocates through malloc and free, which
// AddressSanitizer intercepts, so sanitizer builds keep their leak and overflow checks.
class AllocationCounter {
  public:
    AllocationCounter() noexcept;
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations (every form of operator new) since construction or the last Reset.
    std::size_t Allocations() const noexcept;
    std::size_t Deallocations() const noexcept;
    void Reset() noexcept;

  private:
    std::size_t allocationsAtStart_;
    std::size_t deallocationsAtStart_;
};

}  // namespace Smeltry::Testing
