#pragma once

#include <memory>
#include <string>

#include "core/config/slot_type.h"
#include "core/save/inventory_item.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

struct SaveContent;

// The ids of the main loadout slots.
struct SlotIDs {
    static constexpr int PRIMARY_WEAPON = 0;
    static constexpr int SECONDARY_WEAPON = 1;
    static constexpr int PERK_1 = 2;
    static constexpr int PERK_2 = 3;
};

// One place of a loadout. It and the item it holds point at each other.
class LoadoutSlot : public std::enable_shared_from_this<LoadoutSlot> {
    SMELTRY_TYPE(LoadoutSlot, void)
  public:
    LoadoutSlot() = default;
    explicit LoadoutSlot(int slotId) : id(slotId) {}
    virtual ~LoadoutSlot() = default;

    int ID() const { return id; }
    std::shared_ptr<InventoryItem> CurrentItem() const { return currentItem.lock(); }
    bool IsUnlocked() const { return isUnlocked; }

    // Fails with "Cannot equip item {0} to slot {1}" for the item the slot already holds. It does
    // not take the item out of another slot: callers unequip that one first.
    void Equip(const std::shared_ptr<InventoryItem>& item);
    void Unequip();
    // Raises OnUnlock also when the slot was already open.
    void Unlock();
    bool CanEquip(const std::shared_ptr<InventoryItem>& item) const { return item != CurrentItem(); }
    static bool CanItemFitIn(const std::shared_ptr<InventoryItem>& item, Hub::UI::Loadout::SlotType slotType,
                             const SaveContent& content);
    std::string ToString() const { return "LoadoutSlot " + std::to_string(id); }

    Smeltry::Event<std::shared_ptr<InventoryItem>, std::shared_ptr<InventoryItem>> OnItemChanged;
    Smeltry::Event<> OnUnlock;

    static void Describe(Smeltry::TypeBuilder<LoadoutSlot>& t) {
        t.Field("id", &LoadoutSlot::id);
        t.Field("currentItem", &LoadoutSlot::currentItem);
        t.Field("isUnlocked", &LoadoutSlot::isUnlocked);
    }

  private:
    int id = 0;
    std::weak_ptr<InventoryItem> currentItem;
    bool isUnlocked = false;
};

}  // namespace Grimhollow::Save
