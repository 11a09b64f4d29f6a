#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/object.h"

namespace Smeltry {

namespace detail {

// What a listener is compared by when it is removed by (object, member) rather than by its
// subscription: the object's address and the member pointer's bytes.
struct ListenerIdentity {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};
    std::size_t methodSize = 0;

    bool operator==(const ListenerIdentity& other) const noexcept {
        return target == other.target && methodSize == other.methodSize &&
               std::memcmp(method.data(), other.method.data(), methodSize) == 0;
    }

    template <class M>
    static ListenerIdentity Of(const void* target, M method) noexcept {
        static_assert(sizeof(M) <= 16, "member pointer too large to identify");
        ListenerIdentity id;
        id.target = target;
        id.methodSize = sizeof(M);
        std::memcpy(id.method.data(), &method, sizeof(M));
        return id;
    }
};

class EventCore;

// One listener: its callable, stored in place when it is small, and the call a raise makes. Shared
// by every invocation list it is in and by its subscription, and counted by hand: events belong to
// the main thread, and an atomic count on every raise is a cost a plain loop over callables does not
// pay. A raise makes the call and nothing else: the call of a listener with an owner checks the owner
// first, and the end of a subscription swaps the call for one that does nothing.
struct ListenerNode final {
    using ErasedCall = void (*)();
    static constexpr std::size_t kInlineSize = 32;

    ListenerNode() = default;
    // Nodes come from a pool that keeps the nodes handed back to it, so a listener that joins after
    // the most the program has held at once (a zombie woken, a gun picked up) allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
    ListenerNode(const ListenerNode&) = delete;
    ListenerNode& operator=(const ListenerNode&) = delete;
    ~ListenerNode() {
        if (destroy != nullptr) destroy(storage);
    }

    void Expire() noexcept {
        expired = true;
        call = skip;
    }

    ErasedCall call = nullptr;  // void (*)(ListenerNode*, Args...) of the event's own Args
    int refs = 1;
    bool expired = false;
    alignas(std::max_align_t) unsigned char storage[kInlineSize];
    InstanceId ownerId{};       // skipped once this engine object is destroyed
    ErasedCall skip = nullptr;  // the same type as `call`, doing nothing
    void (*destroy)(void* storage) = nullptr;
    EventCore* core = nullptr;  // the event whose current list holds it; null once it left
    ListenerIdentity identity;
};

inline void Retain(ListenerNode* node) noexcept {
    ++node->refs;
}
inline void Release(ListenerNode* node) noexcept {
    if (--node->refs == 0) delete node;
}

// Room for an invocation list's slots, from pools of 1, 2, 4 ... 64 slots: a list made again (a
// listener joining while a raise holds the old one, an event's first listener) takes room that an
// earlier list handed back. Longer lists come from the heap.
void* TakeListRoom(std::size_t slots);
void GiveListRoom(void* room, std::size_t slots) noexcept;

template <class T>
struct ListRoomAllocator {
    static_assert(sizeof(T) == sizeof(void*));
    using value_type = T;

    ListRoomAllocator() noexcept = default;
    template <class U>
    ListRoomAllocator(const ListRoomAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(TakeListRoom(n)); }
    void deallocate(T* p, std::size_t n) noexcept { GiveListRoom(p, n); }

    template <class U>
    bool operator==(const ListRoomAllocator<U>&) const noexcept {
        return true;
    }
};

// An invocation list. Immutable once made: a change makes a new list, so a raise walks the list it
// started with while listeners change the event.
struct ListenerList final {
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    int refs = 1;
    std::vector<ListenerNode*, ListRoomAllocator<ListenerNode*>> nodes;
};

inline void Release(ListenerList* list) noexcept {
    if (--list->refs != 0) return;
    for (ListenerNode* node : list->nodes) Release(node);
    delete list;
}

// The state of one event, kept apart from the Event so that the event may move while subscriptions
// point at it.
class EventCore final {
  public:
    // Pooled as the nodes are: an event's first listener, after others came and went, allocates
    // nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    EventCore() = default;
    EventCore(const EventCore&) = delete;
    EventCore& operator=(const EventCore&) = delete;
    ~EventCore() { Clear(); }

    ListenerList* Current() const noexcept { return list_; }

    // Takes over the caller's reference to `node` once it succeeds; a throw leaves the event as it was.
    void Append(ListenerNode* node);
    // Takes `node` out of the current list, from the next raising on.
    void Drop(ListenerNode* node);
    // Takes out the most recently added listener that matches, as removing a delegate does.
    void DropLatest(const ListenerIdentity& identity);
    void Clear() noexcept;

  private:
    void Replace(ListenerList* next) noexcept;

    ListenerList* list_ = nullptr;
};

template <class Self>
InstanceId OwnerIdOf(const Self* self) noexcept {
    if constexpr (std::is_base_of_v<Object, Self>) {
        return self->GetInstanceID();
    } else if constexpr (std::is_polymorphic_v<Self>) {
        const auto* asObject = dynamic_cast<const Object*>(self);
        return asObject ? asObject->GetInstanceID() : InstanceId{};
    } else {
        return InstanceId{};
    }
}

// The calls a listener of callable type Fn is made with, for an event of Args.
template <class Fn, class... Args>
struct ListenerCalls {
    static constexpr bool kInline = sizeof(Fn) <= ListenerNode::kInlineSize &&
                                    alignof(Fn) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<Fn>;
    using Call = void (*)(ListenerNode*, Args...);

    static Fn& Target(void* storage) noexcept {
        if constexpr (kInline) {
            return *std::launder(static_cast<Fn*>(storage));
        } else {
            Fn* held = nullptr;
            std::memcpy(&held, storage, sizeof(held));
            return *held;
        }
    }
    static void Run(ListenerNode* node, Args... args) { Target(node->storage)(std::forward<Args>(args)...); }
    static void RunWhileOwnerLives(ListenerNode* node, Args... args) {
        if (ObjectRegistry::IsAlive(node->ownerId)) Target(node->storage)(std::forward<Args>(args)...);
    }
    static void Skip(ListenerNode*, Args...) {}
    static void Destroy(void* storage) noexcept {
        if constexpr (kInline) {
            Target(storage).~Fn();
        } else {
            delete &Target(storage);
        }
    }

    template <class F>
    static void Store(ListenerNode& node, F&& fn, InstanceId owner) {
        if constexpr (kInline) {
            ::new (static_cast<void*>(node.storage)) Fn(std::forward<F>(fn));
        } else {
            Fn* held = new Fn(std::forward<F>(fn));
            std::memcpy(node.storage, &held, sizeof(held));
        }
        node.destroy = &Destroy;
        node.ownerId = owner;
        node.call = Erase(owner != InstanceId{} ? &RunWhileOwnerLives : &Run);
        node.skip = Erase(&Skip);
    }
    static ListenerNode::ErasedCall Erase(Call call) noexcept {
        return reinterpret_cast<ListenerNode::ErasedCall>(call);
    }
};

}  // namespace detail

// Keeps a listener subscribed for as long as it lives (or until Unsubscribe). Dropping it takes the
// listener off at once, even from a raise that is under way, so whatever the listener reaches may
// go right after. Safe to outlive the event it came from.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(detail::ListenerNode* node) noexcept : node_(node) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            node_ = std::exchange(other.node_, nullptr);
        }
        return *this;
    }
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() noexcept {
        detail::ListenerNode* node = std::exchange(node_, nullptr);
        if (node == nullptr) return;
        node->Expire();
        if (node->core != nullptr) node->core->Drop(node);
        detail::Release(node);
    }
    bool IsSubscribed() const noexcept {
        return node_ != nullptr && !node_->expired && node_->core != nullptr;
    }

  private:
    detail::ListenerNode* node_ = nullptr;
};

// A multicast callback. Listeners run in the order they were added; the same listener added twice
// runs twice; a listener added or removed while the event is being raised takes effect from the
// next raising. The invocation list is immutable and replaced whole on every change, so raising
// allocates nothing. A listener whose owner is a destroyed engine object is skipped. Exceptions
// thrown by a listener reach the raiser.
//
// A member of an engine object that hears its target for as long as both live is subscribed by
// Add(this, &Self::Method): the engine knows when the object is gone and skips it. A listener that
// stops hearing earlier (on a disable, a new target) keeps Subscribe's handles in its Subscriptions
// and clears them. Any other class gets a Subscription to keep beside the method's object, because
// nothing else could tell the event that the object was freed.
template <class... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Subscribes a member function of an engine object; remove it again with Remove(self, method).
    template <class Self, class R, class... P>
    requires std::derived_from<Self, Object>
    void Add(Self* self, R (Self::*method)(P...)) { detail::Release(AppendMember(self, method)); }
    template <class Self, class R, class... P>
    requires std::derived_from<Self, Object>
    void Add(const Self* self, R (Self::*method)(P...) const) { detail::Release(AppendMember(self, method)); }

    // Subscribes a member function of any other class for as long as the subscription lives.
    // Remove(self, method) also takes it off, from the next raising on.
    template <class Self, class R, class... P>
    requires(!std::derived_from<Self, Object>) Subscription Add(Self* self, R (Self::*method)(P...)) {
        return Subscription(AppendMember(self, method));
    }
    template <class Self, class R, class... P>
    requires(!std::derived_from<Self, Object>) Subscription
        Add(const Self* self, R (Self::*method)(P...) const) {
        return Subscription(AppendMember(self, method));
    }

    // Subscribes a member function for as long as the returned subscription lives, and skips it once
    // an engine object `self` is destroyed: for a listener that must stop hearing before its target
    // goes, kept in its Subscriptions.
    template <class Self, class R, class... P>
    [[nodiscard]] Subscription Subscribe(Self* self, R (Self::*method)(P...)) {
        return Subscription(AppendMember(self, method));
    }
    template <class Self, class R, class... P>
    [[nodiscard]] Subscription Subscribe(const Self* self, R (Self::*method)(P...) const) {
        return Subscription(AppendMember(self, method));
    }

    // Removes the most recently added matching listener, as removing a delegate does.
    template <class Self, class R, class... P>
    void Remove(Self* self, R (Self::*method)(P...)) {
        if (core_) core_->DropLatest(detail::ListenerIdentity::Of(self, method));
    }
    template <class Self, class R, class... P>
    void Remove(const Self* self, R (Self::*method)(P...) const) {
        if (core_) core_->DropLatest(detail::ListenerIdentity::Of(self, method));
    }

    // Subscribes a callable for as long as the returned subscription lives.
    template <class F>
    requires std::is_invocable_v<F&, Args...> Subscription Add(F&& fn) {
        return Subscription(Append(InstanceId{}, {}, std::forward<F>(fn)));
    }
    // As above, and skipped once `owner` is destroyed.
    template <class F>
    requires std::is_invocable_v<F&, Args...> Subscription Add(const Object* owner, F&& fn) {
        return Subscription(Append(owner ? owner->GetInstanceID() : InstanceId{}, {}, std::forward<F>(fn)));
    }

    void Invoke(Args... args) const {
        detail::ListenerList* list = core_ ? core_->Current() : nullptr;
        if (list == nullptr) return;
        // The raise holds the list it started with; listeners may replace it, or destroy the event.
        ++list->refs;
        const Hold hold{list};
        using Call = void (*)(detail::ListenerNode*, Args...);
        for (detail::ListenerNode* node : list->nodes) reinterpret_cast<Call>(node->call)(node, args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    bool HasListeners() const { return ListenerCount() != 0; }
    std::size_t ListenerCount() const {
        const detail::ListenerList* list = core_ ? core_->Current() : nullptr;
        return list ? list->nodes.size() : 0;
    }
    void Clear() {
        if (core_) core_->Clear();
    }

  private:
    struct Hold {
        detail::ListenerList* list;
        ~Hold() { detail::Release(list); }
    };

    template <class Self, class M>
    detail::ListenerNode* AppendMember(Self* self, M method) {
        return Append(detail::OwnerIdOf(self), detail::ListenerIdentity::Of(self, method),
                      [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); });
    }

    // Returns the new listener with a reference for the caller, which a Subscription takes over.
    template <class F>
    detail::ListenerNode* Append(InstanceId owner, const detail::ListenerIdentity& identity, F&& fn) {
        if (!core_) core_ = std::make_unique<detail::EventCore>();
        auto node = std::make_unique<detail::ListenerNode>();
        detail::ListenerCalls<std::decay_t<F>, Args...>::Store(*node, std::forward<F>(fn), owner);
        node->identity = identity;
        detail::ListenerNode* raw = node.get();
        core_->Append(raw);
        node.release();
        detail::Retain(raw);
        return raw;
    }

    std::unique_ptr<detail::EventCore> core_;
};

// A single callback handed to an operation, as the game's code passes them.
using Action = std::function<void()>;

}  // namespace Smeltry
