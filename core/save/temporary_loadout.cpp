/*
 * Turns a fixed loadout into a live one: it sets up the slots against an inventory of its own,
 * then makes new items and equips them, with nothing added to the save's inventory.
 */
#include "core/save/temporary_loadout.h"

#include "core/save/save_content.h"

namespace Grimhollow::Save {

std::shared_ptr<TemporaryLoadout> TemporaryLoadout::CreateTemporaryLoadout(const OverrideLoadout& fixed,
                                                                           const SaveContent& content) {
    auto loadout = std::make_shared<TemporaryLoadout>();
    loadout->Init(content, loadout->inventory);
    // A ref that resolves to null means no gun is configured, and the slot is then not equipped
    // here.
    if (const Config::GunConfig* primary = fixed.PrimaryWeapon().Get()) {
        loadout->EquipOwned(loadout->PrimaryWeaponSlot(),
                            std::make_shared<GunInventoryItem>(primary->GunId()));
    }
    if (const Config::GunConfig* secondary = fixed.SecondaryWeapon().Get()) {
        loadout->EquipOwned(loadout->SecondaryWeaponSlot(),
                            std::make_shared<GunInventoryItem>(secondary->GunId()));
    }
    loadout->EquipOwned(loadout->PerkSlot1(), std::make_shared<PerkInventoryItem>(fixed.Perk1()));
    loadout->EquipOwned(loadout->PerkSlot2(), std::make_shared<PerkInventoryItem>(fixed.Perk2()));
    return loadout;
}

void TemporaryLoadout::EquipOwned(const std::shared_ptr<LoadoutSlot>& slot,
                                  std::shared_ptr<InventoryItem> item) {
    // This reference lasts as long as the loadout, so the item does not depend on its slot to stay
    // alive.
    ownedItems.push_back(item);
    slot->Equip(item);
}

}  // namespace Grimhollow::Save
