/*
 * Implements the checks, texts and skin bookkeeping of the owned items. The ToString texts name
 * the item by its number and end up in messages such as the one LoadoutSlot::Equip throws.
 */
#include "core/save/inventory_item.h"

#include <algorithm>

#include "core/config/gun_skins_config.h"
#include "core/save/loadout_slot.h"

namespace Grimhollow::Save {

void InventoryItem::Describe(Smeltry::TypeBuilder<InventoryItem>& t) {
    t.Field("currentSlot", &InventoryItem::currentSlot);
}

SaveDataValidationResult GunInventoryItem::Validate() const {
    // Id 0 is what a default-constructed item holds, so it is treated as a gun id that was never
    // filled in.
    return SaveDataValidationResult(gunId == 0 ? "InventoryItem didn't have a gunId" : "");
}

std::string GunInventoryItem::ToString() const {
    return "GunInventoryItem (gun " + std::to_string(gunId) + ")";
}

std::string PerkInventoryItem::ToString() const {
    return "PerkInventoryItem (perk " + std::to_string(static_cast<int>(perkType)) + ")";
}

GunSkinSetInventoryItem::GunSkinSetInventoryItem(const Config::GunSkinsConfig& skins)
    : gunId(skins.GunId()), unlockedSkinIds{0} {}

void GunSkinSetInventoryItem::UnlockGunSkin(int index) {
    // Keeps each index once and in unlock order: {0} becomes {0, 2} after unlocking 2, and stays
    // so when 2 is unlocked again.
    if (!HasSkinUnlocked(index)) unlockedSkinIds.push_back(index);
}

bool GunSkinSetInventoryItem::HasSkinUnlocked(int index) const {
    return std::find(unlockedSkinIds.begin(), unlockedSkinIds.end(), index) != unlockedSkinIds.end();
}

std::string GunSkinSetInventoryItem::ToString() const {
    return "GunSkinSetInventoryItem (gun " + std::to_string(gunId) + ")";
}

}  // namespace Grimhollow::Save
