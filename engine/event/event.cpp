#include "engine/event/event.h"

#include <array>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define SMELTRY_EVENT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SMELTRY_EVENT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define SMELTRY_EVENT_POISON(p, n) ((void)(p), (void)(n))
#define SMELTRY_EVENT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Smeltry::detail {

namespace {

// Free blocks of one size, linked through their own first bytes. A pool grows a chunk at a time,
// each twice the last, and never gives memory back: a program's listeners peak as its scenes load,
// and what a frame of play subscribes afterwards fits in what the load left free. A block handed
// back is poisoned for AddressSanitizer, so a raise through a freed node is still caught.
class EventBlockPool {
  public:
    EventBlockPool(std::size_t blockSize, std::size_t firstChunk) noexcept
        : blockSize_(blockSize), nextChunk_(firstChunk) {}

    void* Take() {
        const std::lock_guard lock(mutex_);
        if (free_ == nullptr) Grow();
        void* block = free_;
        SMELTRY_EVENT_UNPOISON(block, blockSize_);
        free_ = *static_cast<void**>(block);
        return block;
    }

    void Give(void* block) noexcept {
        const std::lock_guard lock(mutex_);
        *static_cast<void**>(block) = free_;
        free_ = block;
        SMELTRY_EVENT_POISON(block, blockSize_);
    }

  private:
    void Grow() {
        chunks_.reserve(chunks_.size() + 1);
        auto* chunk = static_cast<unsigned char*>(::operator new(nextChunk_* blockSize_));
        chunks_.push_back(chunk);
        for (std::size_t i = nextChunk_; i-- > 0;) {
            void* block = chunk + i * blockSize_;
            *static_cast<void**>(block) = free_;
            free_ = block;
            SMELTRY_EVENT_POISON(block, blockSize_);
        }
        nextChunk_ *= 2;
    }

    const std::size_t blockSize_;
    std::size_t nextChunk_;
    std::mutex mutex_;
    void* free_ = nullptr;
    std::vector<unsigned char*> chunks_;
};

constexpr std::size_t kRoomClasses = 7;  // 1, 2, 4 ... 64 slots

struct EventPools {
    EventBlockPool nodes{sizeof(ListenerNode), 512};
    EventBlockPool cores{sizeof(EventCore), 256};
    EventBlockPool lists{sizeof(ListenerList), 256};
    std::array<EventBlockPool, kRoomClasses> rooms{
        EventBlockPool{sizeof(void*) * 1, 256}, EventBlockPool{sizeof(void*) * 2, 256},
        EventBlockPool{sizeof(void*) * 4, 128}, EventBlockPool{sizeof(void*) * 8, 64},
        EventBlockPool{sizeof(void*) * 16, 32}, EventBlockPool{sizeof(void*) * 32, 16},
        EventBlockPool{sizeof(void*) * 64, 8}};
};

// Never destroyed: events held by statics may hand their blocks back after every static is gone.
EventPools& Pools() {
    static auto* pools = new EventPools();
    return *pools;
}

// The pool whose rooms hold `slots`, or kRoomClasses for a list longer than the largest.
std::size_t RoomClassOf(std::size_t slots) noexcept {
    std::size_t room = 1;
    for (std::size_t i = 0; i < kRoomClasses; ++i, room *= 2)
        if (slots <= room) return i;
    return kRoomClasses;
}

}  // namespace

static_assert(alignof(ListenerNode) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
              alignof(EventCore) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
              alignof(ListenerList) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

void* ListenerNode::operator new([[maybe_unused]] std::size_t size) {
    return Pools().nodes.Take();
}
void ListenerNode::operator delete(void* p) noexcept {
    if (p != nullptr) Pools().nodes.Give(p);
}

void* ListenerList::operator new([[maybe_unused]] std::size_t size) {
    return Pools().lists.Take();
}
void ListenerList::operator delete(void* p) noexcept {
    if (p != nullptr) Pools().lists.Give(p);
}

void* EventCore::operator new([[maybe_unused]] std::size_t size) {
    return Pools().cores.Take();
}
void EventCore::operator delete(void* p) noexcept {
    if (p != nullptr) Pools().cores.Give(p);
}

void* TakeListRoom(std::size_t slots) {
    const std::size_t room = RoomClassOf(slots);
    if (room == kRoomClasses) return ::operator new(slots * sizeof(void*));
    return Pools().rooms[room].Take();
}

void GiveListRoom(void* room, std::size_t slots) noexcept {
    if (room == nullptr) return;
    const std::size_t at = RoomClassOf(slots);
    if (at == kRoomClasses) {
        ::operator delete(room);
        return;
    }
    Pools().rooms[at].Give(room);
}

void EventCore::Replace(ListenerList* next) noexcept {
    ListenerList* old = std::exchange(list_, next);
    if (old != nullptr) Release(old);
}

void EventCore::Append(ListenerNode* node) {
    // As with a drop, a list no raise holds takes the newcomer in place while it has room: a
    // listener that comes back (a zombie woken again) costs only its own node.
    if (list_ != nullptr && list_->refs == 1 && list_->nodes.size() < list_->nodes.capacity()) {
        list_->nodes.push_back(node);
        node->core = this;
        return;
    }
    auto next = std::make_unique<ListenerList>();
    const std::size_t count = list_ ? list_->nodes.size() : 0;
    // Room to grow, so that a list gaining listeners one by one is not copied on every one.
    next->nodes.reserve(count < 2 ? count + 1 : count * 2);
    if (list_) next->nodes.assign(list_->nodes.begin(), list_->nodes.end());
    next->nodes.push_back(node);
    for (std::size_t i = 0; i < count; ++i) Retain(next->nodes[i]);
    node->core = this;
    Replace(next.release());
}

void EventCore::Drop(ListenerNode* node) {
    if (list_ == nullptr) return;
    auto& nodes = list_->nodes;
    std::size_t at = nodes.size();
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (nodes[i] == node) {
            at = i;
            break;
        }
    }
    if (at == nodes.size()) return;
    // A list no raise holds is the event's alone: taking the listener out in place spares the
    // copy, so a listener leaving (a zombie's death, a gun put down) allocates nothing, and the
    // room it leaves takes the next one in.
    if (list_->refs == 1) {
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(at));
        node->core = nullptr;
        Release(node);
        return;
    }
    if (nodes.size() == 1) {
        node->core = nullptr;
        Replace(nullptr);
        return;
    }
    auto next = std::make_unique<ListenerList>();
    next->nodes.reserve(nodes.size() - 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i == at) continue;
        next->nodes.push_back(nodes[i]);
        Retain(nodes[i]);
    }
    node->core = nullptr;
    Replace(next.release());
}

void EventCore::DropLatest(const ListenerIdentity& identity) {
    if (list_ == nullptr) return;
    const auto& nodes = list_->nodes;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (nodes[i]->identity.target != nullptr && nodes[i]->identity == identity) {
            Drop(nodes[i]);
            return;
        }
    }
}

void EventCore::Clear() noexcept {
    if (list_ == nullptr) return;
    for (ListenerNode* node : list_->nodes) node->core = nullptr;
    Replace(nullptr);
}

}  // namespace Smeltry::detail
