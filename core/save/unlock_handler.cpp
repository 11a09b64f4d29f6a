/*
 * Applies one reward to the save singleton by switching on its type. Most cases first look up the
 * record or item concerned and do nothing if it is absent or already unlocked, so applying such a
 * reward twice changes nothing more. The content serves only to check gun ids.
 */
#include "core/save/unlock_handler.h"

#include "core/config/gun_skins_config.h"
#include "core/config/mission_config.h"
#include "core/save/save_content.h"
#include "core/save/save_game_data.h"

namespace Grimhollow::Save {

void UnlockHandler::ProcessUnlock(const Config::UnlockConfig& config, const SaveContent& content) {
    SaveGameData& save = *SaveGameData::Instance();
    // Inventory, gun data and loadout follow arcade mode; the rest are always the saved records.
    Save::Inventory& inventory = save.Inventory();
    switch (config.UnlockType()) {
        case Config::UnlockType::Mission: {
            const auto* mission = dynamic_cast<const Config::MissionConfig*>(config.MissionConfig().Get());
            if (mission == nullptr) return;
            if (MissionDataEntry* entry = save.MissionData().TryGetMissionDataEntry(mission->Guid()))
                entry->Unlock();
            return;
        }
        case Config::UnlockType::Gun: {
            // Leaving before SetIsNew keeps an owned gun from being marked new again.
            if (inventory.HasGun(config.GunId())) return;
            (void)content.GetGunInfo(config.GunId());
            if (GunDataEntry* entry = save.GunData().TryGetGunDataEntry(config.GunId()))
                entry->SetIsNew(true);
            inventory.AddItem(std::make_shared<GunInventoryItem>(config.GunId()));
            return;
        }
        case Config::UnlockType::Perk: {
            PerkDataEntry* entry = save.PerksData().TryGetPerkDataEntry(config.PerkType());
            // The perk's record decides, not the inventory, so a perk already unlocked there gets
            // no second item.
            if (entry == nullptr || entry->IsUnlocked()) return;
            entry->Unlock();
            entry->SetIsNew(true);
            // The type comes from the entry's own configuration if it has one, and from the reward
            // otherwise.
            const Config::PerkType type =
                entry->Config() != nullptr ? entry->Config()->PerkType() : config.PerkType();
            inventory.AddItem(std::make_shared<PerkInventoryItem>(type));
            return;
        }
        case Config::UnlockType::ToiletPaper:
            // There is no guard here, so each call pays out again: 250 applied twice adds 500.
            inventory.CurrencyWallet().Adjust(config.ToiletPaperAmount());
            return;
        case Config::UnlockType::ShootingRange:
            if (!save.ShootingRangeData().IsUnlocked()) save.ShootingRangeData().Unlock();
            return;
        case Config::UnlockType::PerkSlot:
            if (auto slot = save.Loadout().PerkSlot2(); slot != nullptr && !slot->IsUnlocked())
                slot->Unlock();
            return;
        case Config::UnlockType::GunSkin: {
            const Config::GunSkinsConfig* skins = config.GunSkinsConfig().Get();
            if (skins == nullptr) return;
            std::shared_ptr<GunSkinSetInventoryItem> set;
            // A skin is added only to a set the inventory already holds; for a gun without one the
            // reward has no effect.
            if (inventory.TryGetGunSkinSet(skins->GunId(), set) &&
                !set->HasSkinUnlocked(config.GunSkinIndex())) {
                set->UnlockGunSkin(config.GunSkinIndex());
            }
            return;
        }
        case Config::UnlockType::ExUpgrades:
            inventory.UnlockExUpgrades();
            return;
        case Config::UnlockType::Nothing:
            return;
        case Config::UnlockType::ZombieHands:
            save.OptionsData().UnlockZombieHands();
            return;
    }
}

}  // namespace Grimhollow::Save
