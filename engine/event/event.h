#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/object.h"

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

class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    virtual void RemoveById(std::uint64_t listenerId) = 0;
};

template <class Self>
InstanceId OwnerIdOf(const Self* self) noexcept {
    if constexpr (std::is_base_of_v<Object, Self>) {
        return self->GetInstanceID();
    } else if constexpr (std::is_polymorphic_v<Self>) {
        const auto* asObject = dynamic_cast<const Object*>(self);
        return asObject ? asObject->GetInstanceID() : InstanceId();
    } else {
        return InstanceId();
    }
}

}  // namespace detail

// Keeps a callable listener subscribed for as long as it lives (or until Unsubscribe). Safe to
// outlive the event it came from.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (id_ == 0) return;
        if (auto core = core_.lock()) core->RemoveById(id_);
        core_.reset();
        id_ = 0;
    }
    bool IsSubscribed() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> core_;
    std::uint64_t id_ = 0;
};

// A multicast callback. Listeners run in the order they were added; the same listener added twice
// runs twice; a listener added or removed while the event is being raised takes effect from the
// next raising. The invocation list is immutable and replaced whole on every change, so raising
// allocates nothing. A listener whose owner is a destroyed engine object is skipped. Exceptions
// thrown by a listener reach the raiser.
template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Subscribes a member function; remove it again with Remove(self, method).
    template <class Self, class R, class... P>
    void Add(Self* self, R (Self::*method)(P...)) {
        Append(detail::OwnerIdOf(self), detail::ListenerIdentity::Of(self, method),
               [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); });
    }
    template <class Self, class R, class... P>
    void Add(const Self* self, R (Self::*method)(P...) const) {
        Append(detail::OwnerIdOf(self), detail::ListenerIdentity::Of(self, method),
               [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); });
    }

    // Removes the most recently added matching listener, as removing a delegate does.
    template <class Self, class R, class... P>
    void Remove(Self* self, R (Self::*method)(P...)) {
        RemoveIdentity(detail::ListenerIdentity::Of(self, method));
    }
    template <class Self, class R, class... P>
    void Remove(const Self* self, R (Self::*method)(P...) const) {
        RemoveIdentity(detail::ListenerIdentity::Of(self, method));
    }

    // Subscribes a callable for as long as the returned subscription lives.
    template <class F>
        requires std::is_invocable_v<F&, Args...>
    Subscription Add(F&& fn) {
        return AddOwned(InstanceId(), std::forward<F>(fn));
    }
    // As above, and skipped once `owner` is destroyed.
    template <class F>
        requires std::is_invocable_v<F&, Args...>
    Subscription Add(const Object* owner, F&& fn) {
        return AddOwned(owner ? owner->GetInstanceID() : InstanceId(), std::forward<F>(fn));
    }

    void Invoke(Args... args) const {
        if (!core_) return;
        // Holding the list keeps it alive while listeners replace it; no copy of the list is made.
        std::shared_ptr<const List> list = core_->list;
        if (!list) return;
        for (const auto& l : *list) {
            if (!l->ownerId.IsNone() && !ObjectRegistry::IsAlive(l->ownerId)) continue;
            l->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    bool HasListeners() const { return core_ && core_->list && !core_->list->empty(); }
    std::size_t ListenerCount() const { return core_ && core_->list ? core_->list->size() : 0; }
    void Clear() {
        if (core_) core_->list.reset();
    }

private:
    struct Listener {
        std::uint64_t id = 0;
        InstanceId ownerId;
        detail::ListenerIdentity identity;
        std::function<void(Args...)> fn;
    };
    // Listeners are shared between successive lists, so replacing the list on a change copies
    // pointers, not callables.
    using List = std::vector<std::shared_ptr<const Listener>>;

    struct Core final : detail::EventCoreBase {
        std::shared_ptr<const List> list;
        std::uint64_t nextId = 1;
        void RemoveById(std::uint64_t listenerId) override {
            if (!list) return;
            for (std::size_t i = list->size(); i-- > 0;) {
                if ((*list)[i]->id == listenerId) {
                    auto next = std::make_shared<List>(*list);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    list = std::move(next);
                    return;
                }
            }
        }
    };

    template <class F>
    Subscription AddOwned(InstanceId owner, F&& fn) {
        const std::uint64_t id = Append(owner, {}, std::function<void(Args...)>(std::forward<F>(fn)));
        return Subscription(std::weak_ptr<detail::EventCoreBase>(core_), id);
    }

    std::uint64_t Append(InstanceId owner, detail::ListenerIdentity identity, std::function<void(Args...)> fn) {
        if (!core_) core_ = std::make_shared<Core>();
        auto next = core_->list ? std::make_shared<List>(*core_->list) : std::make_shared<List>();
        const std::uint64_t id = core_->nextId++;
        next->push_back(std::make_shared<const Listener>(Listener{id, owner, identity, std::move(fn)}));
        core_->list = std::move(next);
        return id;
    }

    void RemoveIdentity(const detail::ListenerIdentity& identity) {
        if (!core_ || !core_->list) return;
        const List& list = *core_->list;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i]->identity.target != nullptr && list[i]->identity == identity) {
                core_->RemoveById(list[i]->id);
                return;
            }
        }
    }

    std::shared_ptr<Core> core_;
};

// A single callback handed to an operation, as the game's code passes them.
using Action = std::function<void()>;

}  // namespace Smeltry
