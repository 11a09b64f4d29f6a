#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/event/event.h"

namespace Smeltry {

// Everything one listener hears until it stops, in one place: fed by Event::Subscribe, emptied by
// Clear() or by its own end. Whatever stops hearing on a disable or when its target changes keeps
// one of these instead of mirroring each Add with a Remove by hand. Each listener comes off at once,
// even from a raise under way, and an event that went first is no concern.
class Subscriptions {
  public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    Subscriptions(Subscriptions&& other) noexcept = default;
    Subscriptions& operator=(Subscriptions&& other) noexcept {
        if (this != &other) {
            Clear();
            held_ = std::move(other.held_);
        }
        return *this;
    }
    ~Subscriptions() { Clear(); }

    void Add(Subscription subscription) { held_.push_back(std::move(subscription)); }

    void Clear() noexcept {
        // Moved out first, so that the list reads empty while its subscriptions end; the storage
        // comes back after, so a list cleared and filled again each time (a kill, a new target)
        // allocates nothing once it has grown. One filled while it ended keeps what it has.
        Held ending = std::exchange(held_, {});
        ending.clear();
        if (held_.empty()) held_.swap(ending);
    }

    bool Empty() const noexcept { return held_.empty(); }
    std::size_t Count() const noexcept { return held_.size(); }

  private:
    // Room from the events' pools of list room: a list filled at a start in a frame of play (a
    // walker's parts as it wakes) takes room a list gone before handed back.
    using Held = std::vector<Subscription, detail::ListRoomAllocator<Subscription>>;
    Held held_;
};

}  // namespace Smeltry
