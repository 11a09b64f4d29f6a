#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/event/event.h"
#include "engine/object/exceptions.h"
#include "engine/object/object.h"

namespace Tarsk::Utils::DistributiveUpdate {

class IDistributedUpdateReceiver {
  public:
    virtual ~IDistributedUpdateReceiver() = default;
    virtual void DistributedUpdate() = 0;
};

class IDistributedDeltaUpdateReceiver {
  public:
    virtual ~IDistributedDeltaUpdateReceiver() = default;
    virtual void DistributedUpdate(float deltaTime) = 0;
};

// An ordered list of receivers that tolerates changes while it is being walked: removals during a
// walk only mark the entry, and the marked entries are dropped once the walk is over.
template <class T>
class AbstractUpdateList {
  public:
    AbstractUpdateList() = default;
    virtual ~AbstractUpdateList() = default;
    AbstractUpdateList(const AbstractUpdateList&) = delete;
    AbstractUpdateList& operator=(const AbstractUpdateList&) = delete;
    AbstractUpdateList(AbstractUpdateList&&) noexcept = default;
    AbstractUpdateList& operator=(AbstractUpdateList&&) noexcept = default;

    bool Contains(T* item) const { return LiveIndexOf(item) >= 0; }

    void Add(T* item) {
        const int index = IndexOf(item);
        if (index < 0) {
            updateObjects.push_back(Entry{item, Smeltry::detail::OwnerIdOf(item)});
            return;
        }
        auto dead = std::find(deadIndices.begin(), deadIndices.end(), index);
        if (dead == deadIndices.end()) {
            throw Smeltry::InvalidOperationException(
                "Cannot add the given function. It is already in the list");
        }
        deadIndices.erase(dead);
    }

    void Remove(T* item) {
        if (!RemoveSilently(item)) {
            throw Smeltry::InvalidOperationException(
                "Cannot remove the given function. It was not found in the list");
        }
    }

    bool RemoveSilently(T* item) {
        const int index = LiveIndexOf(item);
        if (index < 0) return false;
        RemoveFunctionAt(index);
        return true;
    }

    void RemoveFunctionAt(int index) {
        if (!isUpdating) {
            updateObjects.erase(updateObjects.begin() + index);
            return;
        }
        if (std::find(deadIndices.begin(), deadIndices.end(), index) == deadIndices.end()) {
            deadIndices.push_back(index);
        }
    }

    // Calls every live entry, newest first. Entries added during the walk wait for the next one.
    // Returns how many entries were dropped because the engine object behind them was destroyed
    // without removing itself first.
    int UpdateAllObjects() {
        int dropped = 0;
        isUpdating = true;
        struct Finish {
            AbstractUpdateList* list;
            ~Finish() { list->FinishUpdate(); }
        } finish{this};
        for (int i = static_cast<int>(updateObjects.size()) - 1; i >= 0; --i) {
            if (IsMarkedDead(i)) continue;
            const Entry entry = updateObjects[static_cast<std::size_t>(i)];
            if (OwnerGone(entry)) {
                deadIndices.push_back(i);
                ++dropped;
                continue;
            }
            UpdateHandler(entry.item);
        }
        return dropped;
    }

    std::size_t Count() const { return updateObjects.size() - deadIndices.size(); }

  protected:
    virtual void UpdateHandler(T* item) = 0;

  private:
    struct Entry {
        T* item;
        // The engine object behind the receiver, if it is one: a receiver destroyed without
        // removing itself is passed over instead of being called through a dangling pointer.
        Smeltry::InstanceId owner;
    };

    static bool OwnerGone(const Entry& entry) {
        return !entry.owner.IsNone() && !Smeltry::ObjectRegistry::IsAlive(entry.owner);
    }
    // An entry whose object is gone does not count as holding its address: a new receiver may
    // since have been made at the same place.
    int IndexOf(const T* item) const {
        for (std::size_t i = 0; i < updateObjects.size(); ++i) {
            if (updateObjects[i].item == item && !OwnerGone(updateObjects[i])) return static_cast<int>(i);
        }
        return -1;
    }
    int LiveIndexOf(const T* item) const {
        const int index = IndexOf(item);
        return index >= 0 && !IsMarkedDead(index) ? index : -1;
    }
    bool IsMarkedDead(int index) const {
        return std::find(deadIndices.begin(), deadIndices.end(), index) != deadIndices.end();
    }

    void FinishUpdate() noexcept {
        isUpdating = false;
        if (deadIndices.empty()) return;
        for (int i = static_cast<int>(updateObjects.size()) - 1; i >= 0; --i) {
            auto dead = std::find(deadIndices.begin(), deadIndices.end(), i);
            if (dead == deadIndices.end()) continue;
            updateObjects.erase(updateObjects.begin() + i);
            deadIndices.erase(dead);
        }
    }

    std::vector<Entry> updateObjects;
    std::vector<int> deadIndices;
    bool isUpdating = false;
};

class UpdateList final : public AbstractUpdateList<IDistributedUpdateReceiver> {
  protected:
    void UpdateHandler(IDistributedUpdateReceiver* item) override { item->DistributedUpdate(); }
};

class DeltaUpdateList final : public AbstractUpdateList<IDistributedDeltaUpdateReceiver> {
  public:
    static inline float deltaTime = 0.0f;

    int UpdateAllObjects(float delta) {
        deltaTime = delta;
        return AbstractUpdateList::UpdateAllObjects();
    }

  protected:
    void UpdateHandler(IDistributedDeltaUpdateReceiver* item) override { item->DistributedUpdate(deltaTime); }
};

}  // namespace Tarsk::Utils::DistributiveUpdate
