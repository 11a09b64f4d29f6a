/*
 * Replaces the global operator new and delete so that requests and releases add to process-wide
 * totals on their way to the C heap. The operators at the end forward to a few helpers, which keep
 * the counting in one place. AllocationCounter copies the totals when built or reset and reports
 * the growth since, so several counters can be live at once, and allocations made by other threads
 * are included.
 */
#include "engine/testing/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace Smeltry::Testing {

namespace {

// Always counting: the cost is one relaxed increment, and it spares the replacement any state.
std::atomic<std::size_t> g_allocations{0};
// Both totals are constant-initialised, so an operator new call from another static initialiser
// finds them ready.
std::atomic<std::size_t> g_deallocations{0};

void* Allocate(std::size_t size) noexcept {
    // Counted before malloc, so a request that fails is counted too. Failure comes back as null,
    // which the nothrow operators pass on.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request must still yield a unique pointer.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants the size to be a whole number of alignments.
    const std::size_t rounded = size == 0 ? align : (size + align - 1) / align * align;
    // Size 20 with alignment 16 rounds to (20 + 15) / 16 * 16 = 32, and size 0 takes one full
    // alignment.
    return std::aligned_alloc(align, rounded);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}

void Release(void* p) noexcept {
    // Deleting null is legal and releases nothing, so it isn't counted.
    if (p == nullptr) return;
    g_deallocations.fetch_add(1, std::memory_order_relaxed);
    // free accepts blocks from both malloc and aligned_alloc, so one helper serves the plain and
    // the aligned deletes.
    std::free(p);
}

}  // namespace

AllocationCounter::AllocationCounter() noexcept {
    Reset();
}

std::size_t AllocationCounter::Allocations() const noexcept {
    // Relaxed loads suffice for a thread measuring itself, since it sees its own increments in
    // order.
    return g_allocations.load(std::memory_order_relaxed) - allocationsAtStart_;
}

std::size_t AllocationCounter::Deallocations() const noexcept {
    return g_deallocations.load(std::memory_order_relaxed) - deallocationsAtStart_;
}

void AllocationCounter::Reset() noexcept {
    allocationsAtStart_ = g_allocations.load(std::memory_order_relaxed);
    deallocationsAtStart_ = g_deallocations.load(std::memory_order_relaxed);
}

}  // namespace Smeltry::Testing

using Smeltry::Testing::Allocate;
using Smeltry::Testing::AllocateAligned;
using Smeltry::Testing::AllocateAlignedOrThrow;
using Smeltry::Testing::AllocateOrThrow;
using Smeltry::Testing::Release;

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
// The size argument is unneeded, as free finds the block from its pointer.
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
// A nothrow new expression calls this form when the constructor throws.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
