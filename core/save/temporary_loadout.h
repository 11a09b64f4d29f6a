#pragma once

#include <memory>
#include <vector>

#include "core/config/override_loadout.h"
#include "core/save/inventory.h"
#include "core/save/loadout.h"

namespace Grimhollow::Save {

struct SaveContent;

// A loadout built from a fixed one of a mission or course, for previews and leaderboard extra
// data; never saved. It owns the items it holds, since they belong to no inventory.
class TemporaryLoadout : public Loadout {
  public:
    // Gun items for the configured guns in slots 0 and 1, perk items of both perk types (None
    // included) in the two perk slots.
    static std::shared_ptr<TemporaryLoadout> CreateTemporaryLoadout(const OverrideLoadout& fixed,
                                                                    const SaveContent& content);

  private:
    void EquipOwned(const std::shared_ptr<LoadoutSlot>& slot, std::shared_ptr<InventoryItem> item);

    Save::Inventory inventory;
    std::vector<std::shared_ptr<InventoryItem>> ownedItems;
};

}  // namespace Grimhollow::Save
