/*
 * Recycles blocks through one last-in, first-out list per size class. Take pops a spare or asks
 * the heap for a full class-sized block, Give pushes the block back or frees it once its class is
 * full, and Stock fills the lists ahead of use. A spare block stores its own list link in its
 * first bytes, so the lists need no memory per entry.
 */
#include "engine/object/block_pool.h"

#include <algorithm>
#include <array>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SMELTRY_BLOCK_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SMELTRY_BLOCK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SMELTRY_BLOCK_POISON(p, n) ((void)(p), (void)(n))
#define SMELTRY_BLOCK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Smeltry {

namespace {

constexpr std::size_t kFineStep = 16;
constexpr std::size_t kFineLimit = 256;
constexpr std::size_t kCoarseStep = 64;
constexpr std::size_t kLimit = 4096;
constexpr std::size_t kClasses = kFineLimit / kFineStep + (kLimit - kFineLimit) / kCoarseStep;
constexpr std::size_t kSparePerClass = 512;

struct SpareBlock {
    SpareBlock* next;
};

// A push or pop must change the head, its count and the total together: counts caps each list, and
// spare is their sum.
struct SpareLists {
    std::array<SpareBlock*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    std::size_t spare = 0;
};

// Never destroyed: a block held by a static may come back after every static is gone.
SpareLists& Lists() {
    static auto* lists = new SpareLists();
    return *lists;
}

// The size class of `size`, kClasses for one too large to keep.
std::size_t ClassOf(std::size_t size) noexcept {
    // Subtracting 1 keeps exact multiples in the lower class: 256 gives 15, while 257 gives 16,
    // whose blocks hold 320 bytes.
    if (size <= kFineLimit) return size == 0 ? 0 : (size - 1) / kFineStep;
    if (size > kLimit) return kClasses;
    return kFineLimit / kFineStep + (size - kFineLimit - 1) / kCoarseStep;
}

std::size_t ClassSize(std::size_t at) noexcept {
    constexpr std::size_t fine = kFineLimit / kFineStep;
    return at < fine ? (at + 1) * kFineStep : kFineLimit + (at - fine + 1) * kCoarseStep;
}

}  // namespace

void* BlockPool::Take(std::size_t size) {
    const std::size_t at = ClassOf(size);
    if (at == kClasses) return ::operator new(size);
    SpareLists& lists = Lists();
    SpareBlock* block = lists.heads[at];
    // Allocates the whole class size, not the requested one, since the block may later serve any
    // size in its class.
    if (block == nullptr) return ::operator new(ClassSize(at));
    SMELTRY_BLOCK_UNPOISON(block, ClassSize(at));
    lists.heads[at] = block->next;
    --lists.counts[at];
    --lists.spare;
    block->~SpareBlock();
    return block;
}

// The size must fall in the same class as the one passed to Take, or the block joins a list whose
// blocks may be larger than it is.
void BlockPool::Give(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    const std::size_t at = ClassOf(size);
    SpareLists& lists = Lists();
    if (at == kClasses || lists.counts[at] >= kSparePerClass) {
        ::operator delete(block);
        return;
    }
    lists.heads[at] = ::new (block) SpareBlock{lists.heads[at]};
    ++lists.counts[at];
    ++lists.spare;
    SMELTRY_BLOCK_POISON(static_cast<unsigned char*>(block) + sizeof(SpareBlock),
                         ClassSize(at) - sizeof(SpareBlock));
}

void BlockPool::Stock(std::size_t upToSize, std::size_t count) {
    const std::size_t top = ClassOf(upToSize);
    // Without this cap the loop below would never end: Give frees a block at a full class and
    // leaves its count unchanged.
    const std::size_t wanted = std::min(count, kSparePerClass);
    SpareLists& lists = Lists();
    for (std::size_t at = 0; at <= top && at < kClasses; ++at) {
        while (lists.counts[at] < wanted) Give(::operator new(ClassSize(at)), ClassSize(at));
    }
}

std::size_t BlockPool::SpareCount() noexcept {
    return Lists().spare;
}

}  // namespace Smeltry
