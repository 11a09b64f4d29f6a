#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/config/dialogue_pool.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/i_dialogue_pool.h"
#include "engine/object/ref.h"

namespace Grimhollow::Dialogue {

// One pool of a collection, held through its record so it is never kept by a dangling address.
struct PoolHandle {
    Smeltry::Ref<Config::DialoguePoolCollection> collection;
    std::size_t index = 0;

    DialoguePool* Get() const {
        Config::DialoguePoolCollection* owner = collection.Get();
        return owner != nullptr && index < owner->Pools().size() ? &owner->Pools()[index] : nullptr;
    }
    bool operator==(const PoolHandle& other) const {
        return collection.Get() == other.collection.Get() && index == other.index;
    }
};

// Several pools of one situation (the global gameplay pools and a mission's own) drawn as one, each
// in proportion to what it still has to give.
class CompoundDialoguePool final : public IDialoguePool {
  public:
    // Adds the pool, with one slot per entry it still has to give.
    void AddPool(PoolHandle pool);
    // A pool picked at random among the slots gives its next entry; once the slots are used up they
    // are filled again from what each pool has left at that moment.
    bool TryGetNextDialogue(std::span<const DialogueLine>& lines) override;
    // Adds one slot per remaining entry of every source pool, on top of the slots still there.
    void Refresh();

    const std::vector<PoolHandle>& SourcePools() const { return sourcePools; }
    const std::vector<PoolHandle>& PoolSlots() const { return poolSlots; }

  private:
    void AddSlots(const PoolHandle& pool);

    std::vector<PoolHandle> sourcePools;
    std::vector<PoolHandle> poolSlots;
};

}  // namespace Grimhollow::Dialogue
