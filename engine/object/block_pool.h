#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace Smeltry {

// Small blocks handed back and taken again by size: what a frame of play builds and lets go over
// and over (a flow's coroutine frame, a tween built for one play, a callback's shared state) comes
// from blocks that earlier ones left, so a warm frame allocates nothing. Sizes go up in steps (16
// bytes to 256, then 64 to 4 KiB); a larger block comes from the heap each time. Each size keeps at
// most a few hundred spare blocks, so what a burst took goes back to the heap. Main thread only,
// like the scheduler and the tweens. A spare block is poisoned for AddressSanitizer but for its
// link, so a use after it went back is still caught and the leak checker still finds it.
struct BlockPool {
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
    // Tops every size up to `upToSize` bytes with spare blocks until it holds `count` (never more
    // than a size keeps). A scene load does it, so what play then builds for the first time (an
    // object woken in play: its tweens, their life tokens and lists) takes blocks from the pool.
    static void Stock(std::size_t upToSize, std::size_t count);
    // Blocks held spare, over every size.
    static std::size_t SpareCount() noexcept;
};

// An allocator over the pool, for containers and std::allocate_shared.
template <class T>
struct PoolAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::Give(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared from the pool: the object and its count in one pooled block.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace Smeltry
