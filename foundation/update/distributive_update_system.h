#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/update/distributive_update_list.h"

namespace Tarsk::Utils::DistributiveUpdate {

// One rank's round of slots: every frame the next slot's receivers run.
struct DistributiveUpdateQueue {
    explicit DistributiveUpdateQueue(int frequency, int firstTick)
        : Frequency(frequency),
          updateLists(static_cast<std::size_t>(frequency)),
          totalUpdates(static_cast<std::size_t>(frequency), 0),
          updateTick(firstTick) {}

    int Frequency;
    std::vector<UpdateList> updateLists;
    std::vector<int> totalUpdates;
    int updateTick;
};

// Spreads low-priority periodic work over frames: a receiver of a rank is called once every
// `rank` frames, and the receivers of a rank are spread evenly over those frames. Receivers may
// register before the component exists; they run once it does.
class DistributiveUpdateSystem final : public Smeltry::Cogwork {
    SMELTRY_TYPE(DistributiveUpdateSystem, Smeltry::Cogwork)

  public:
    // The value is the period in frames.
    enum class Rank : std::int32_t { Critical = 2, Important = 3, Normal = 5, Low = 12, Lowest = 30 };

    static DistributiveUpdateSystem* Instance() { return instance.Get(); }

    // Adds to the least-loaded slot of the rank (the lowest index on a tie); returns the slot.
    static int Add(Rank rank, IDistributedUpdateReceiver* receiver);
    // Adds to the given slot (modulo the period); returns the slot.
    static int Add(Rank rank, int slotIndex, IDistributedUpdateReceiver* receiver);
    // Removes from the first slot that holds it; nothing happens when none does.
    static void Remove(Rank rank, IDistributedUpdateReceiver* receiver);
    // Removes from the given slot; throws when the slot does not hold it.
    static void Remove(Rank rank, int slotIndex, IDistributedUpdateReceiver* receiver);

    // Runs one slot of every rank, the most frequent rank first.
    static void UpdateQueues();

    // The queue of a rank, for inspection.
    static const DistributiveUpdateQueue& QueueOf(Rank rank);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline Smeltry::Ref<DistributiveUpdateSystem> instance;
};

void RegisterDistributiveUpdateTypes(Smeltry::TypeRegistry& registry);

}  // namespace Tarsk::Utils::DistributiveUpdate
