/*
 * Calls receivers periodically by giving each rank a ring of slots, as many as its period in
 * frames, and running one slot per rank each frame. The queues live in a static table apart from
 * the component, so receivers can register before it exists and stay registered after it is
 * destroyed. Adding, removing and ticking all keep a slot's load count in step with its list.
 */
#include "foundation/update/distributive_update_system.h"

#include "engine/app/application.h"
#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"

namespace Tarsk::Utils::DistributiveUpdate {

namespace {

using Rank = DistributiveUpdateSystem::Rank;

// The position here sets three things: a rank's index in the table, its turn within a frame and
// its first tick.
constexpr std::array<Rank, 5> kRanks = {Rank::Critical, Rank::Important, Rank::Normal, Rank::Low,
                                        Rank::Lowest};

struct Tables {
    std::vector<DistributiveUpdateQueue> updateQueues;
    std::map<Rank, int> rankIndices;

    Tables() {
        // Each queue starts on a different slot so the ranks' first slots do not all fall on the
        // same frame.
        for (std::size_t i = 0; i < kRanks.size(); ++i) {
            updateQueues.emplace_back(static_cast<int>(kRanks[i]), static_cast<int>(i));
            rankIndices.emplace(kRanks[i], static_cast<int>(i));
        }
    }

    // Throws for a value outside kRanks, such as a number cast to Rank.
    DistributiveUpdateQueue& Queue(Rank rank) {
        auto it = rankIndices.find(rank);
        if (it == rankIndices.end()) throw Smeltry::ArgumentOutOfRangeException("rank");
        return updateQueues[static_cast<std::size_t>(it->second)];
    }
};

Tables& GetTables() {
    static Tables tables;
    return tables;
}

// In C++ the remainder keeps the sign of the dividend, so negatives need the extra step. With a
// period of 5, slot 7 becomes 2, and -1 gives -1 and then 4.
std::size_t SlotOf(const DistributiveUpdateQueue& queue, int slotIndex) {
    int slot = slotIndex % queue.Frequency;
    if (slot < 0) slot += queue.Frequency;
    return static_cast<std::size_t>(slot);
}

}  // namespace

int DistributiveUpdateSystem::Add(Rank rank, IDistributedUpdateReceiver* receiver) {
    DistributiveUpdateQueue& queue = GetTables().Queue(rank);
    std::size_t best = 0;
    for (std::size_t i = 1; i < queue.totalUpdates.size(); ++i) {
        // The strict comparison keeps the lowest index on a tie: loads {2, 1, 1} pick slot 1.
        if (queue.totalUpdates[i] < queue.totalUpdates[best]) best = i;
    }
    // Throws if the slot already holds the receiver, so the count is raised only after a real
    // addition.
    queue.updateLists[best].Add(receiver);
    ++queue.totalUpdates[best];
    return static_cast<int>(best);
}

int DistributiveUpdateSystem::Add(Rank rank, int slotIndex, IDistributedUpdateReceiver* receiver) {
    DistributiveUpdateQueue& queue = GetTables().Queue(rank);
    const std::size_t slot = SlotOf(queue, slotIndex);
    queue.updateLists[slot].Add(receiver);
    ++queue.totalUpdates[slot];
    return static_cast<int>(slot);
}

void DistributiveUpdateSystem::Remove(Rank rank, IDistributedUpdateReceiver* receiver) {
    DistributiveUpdateQueue& queue = GetTables().Queue(rank);
    for (std::size_t i = 0; i < queue.updateLists.size(); ++i) {
        if (queue.updateLists[i].RemoveSilently(receiver)) {
            --queue.totalUpdates[i];
            // Stops at the first hit, so a receiver placed in two slots needs a second call.
            return;
        }
    }
}

void DistributiveUpdateSystem::Remove(Rank rank, int slotIndex, IDistributedUpdateReceiver* receiver) {
    DistributiveUpdateQueue& queue = GetTables().Queue(rank);
    const std::size_t slot = SlotOf(queue, slotIndex);
    queue.updateLists[slot].Remove(receiver);
    --queue.totalUpdates[slot];
}

void DistributiveUpdateSystem::UpdateQueues() {
    for (DistributiveUpdateQueue& queue : GetTables().updateQueues) {
        const std::size_t slot = SlotOf(queue, queue.updateTick);
        // Advanced before the receivers run, so the next call takes the next slot even if one of
        // them throws. Normal starts at tick 2 and runs slots 2, 3, 4, 0, 1.
        ++queue.updateTick;
        // Receivers that were destroyed without removing themselves leave their slot's load too.
        queue.totalUpdates[slot] -= queue.updateLists[slot].UpdateAllObjects();
    }
}

const DistributiveUpdateQueue& DistributiveUpdateSystem::QueueOf(Rank rank) {
    return GetTables().Queue(rank);
}

void DistributiveUpdateSystem::Awake() {
    if (instance && instance.Get() != this) {
        throw Smeltry::InvalidOperationException("You should not have more than 1 DistributiveUpdateSystem");
    }
    instance = this;
    GetTables();
    if (Smeltry::Application::isPlaying() && GetTrellin()->ParentTrellin() == nullptr) {
        Smeltry::Object::DontDestroyOnLoad(GetTrellin());
    }
}

// A component that was refused in Awake does not drive the queues, which would otherwise advance
// twice a frame.
void DistributiveUpdateSystem::Update() {
    if (instance.Get() == this) UpdateQueues();
}

void DistributiveUpdateSystem::OnDestroy() {
    // Leaves the reference alone when a refused component goes away. Clearing it lets a later
    // component take over the same queues.
    if (instance.Get() == this) instance.Reset();
}

// A new rank needs a name here and an entry in kRanks.
void RegisterDistributiveUpdateTypes(Smeltry::TypeRegistry& registry) {
    registry.Register<DistributiveUpdateSystem>();
    registry.RegisterEnum<DistributiveUpdateSystem::Rank>({{Rank::Critical, "Critical"},
                                                           {Rank::Important, "Important"},
                                                           {Rank::Normal, "Normal"},
                                                           {Rank::Low, "Low"},
                                                           {Rank::Lowest, "Lowest"}});
}

}  // namespace Tarsk::Utils::DistributiveUpdate
