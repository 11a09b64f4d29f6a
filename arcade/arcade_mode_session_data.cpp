/*
 * Sets up a fresh arcade run from the content library and guards the changes to its purse,
 * countdown and perks. Init fills the run's own inventory first and then equips from it, so the
 * loadout refers to items the run holds. The purse methods keep the current total and the total
 * spent in step.
 */
#include <memory>

#include "arcade/arcade_mission_summary_info.h"
#include "core/config/content_library.h"
#include "core/config/new_game_config.h"
#include "core/save/current_session_data.h"
#include "core/save/inventory_item.h"
#include "core/save/save_content.h"
#include "core/startup/core_scene.h"
#include "engine/object/debug.h"

namespace Grimhollow::Save {

namespace {

// The arcade run always carries the shotgun as its second gun.
constexpr int kArcadeSecondaryGunId = 2;

}  // namespace

void ArcadeModeSessionData::Init() {
    optionsData.Init();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    // Without a library the options are initialised and the rest of the run keeps its default
    // values.
    if (library == nullptr) return;
    const SaveContent content = SaveContent::From(*library);
    gunData.Init(content.guns);
    loadout.Init(content, inventory);

    // The items must be in the inventory before the lookups below can find them.
    inventory.InitializeDefaultInventory(content);
    if (const std::shared_ptr<LoadoutSlot> secondary = loadout.SecondaryWeaponSlot()) secondary->Unlock();
    // Added just when the default inventory lacks it, so the run does not hold the gun twice.
    if (!inventory.HasGun(kArcadeSecondaryGunId))
        inventory.AddItem(std::make_shared<GunInventoryItem>(kArcadeSecondaryGunId));
    EquipArcadePerk(Config::PerkType::AdrenalineShot);
    loadout.SetupInitialLoadout(inventory.FindGun(content.NewGame().StartingPrimaryGunId()),
                                inventory.FindGun(kArcadeSecondaryGunId));

    // Added to the purse, whereas the med packs and the time are overwritten.
    currentTotalTp += library->ArcadeModeStartingTP();
    medPacks = library->ArcadeModeStartingMedPacks();
    remainingTime = static_cast<float>(library->ArcadeModeStartingTime());
}

// Takes the first empty slot. When none is free the perk stays in the inventory unequipped.
void ArcadeModeSessionData::EquipArcadePerk(Config::PerkType perkType) {
    inventory.AddItem(std::make_shared<PerkInventoryItem>(perkType));
    std::shared_ptr<LoadoutSlot> slot;
    for (const std::shared_ptr<LoadoutSlot>& candidate : loadout.ArcadePerkSlots()) {
        if (candidate != nullptr && candidate->CurrentItem() == nullptr) {
            slot = candidate;
            break;
        }
    }
    if (slot == nullptr) return;
    slot->Equip(inventory.FindPerk(perkType));
}

void ArcadeModeSessionData::AddToRemainingTime(float extraTime) {
    // A negative amount is logged and leaves the countdown as it was; zero is accepted.
    if (extraTime < 0.0f) {
        Smeltry::Debug::LogError(kNegativeExtraTimeMessage);
        return;
    }
    remainingTime += extraTime;
}

// All or nothing: with 10 in the purse, asking for 11 changes nothing, and asking for 4 leaves 6
// and counts 4 as spent.
bool ArcadeModeSessionData::TryRemoveTpFromTotal(int toiletPaperCount) {
    if (currentTotalTp < toiletPaperCount) return false;
    currentTotalTp -= toiletPaperCount;
    totalSpentTp += toiletPaperCount;
    return true;
}

// A drop counts as spending: 30 set to 12 adds 18 to the total spent. A rise adds nothing, and a
// negative count is ignored.
void ArcadeModeSessionData::SetCurrentTotalTp(int toiletPaperCount) {
    if (toiletPaperCount < 0) return;
    if (toiletPaperCount < currentTotalTp) totalSpentTp += currentTotalTp - toiletPaperCount;
    currentTotalTp = toiletPaperCount;
}

// Matches by the config's address, not its contents, and skips entries that have no summary.
bool ArcadeModeSessionData::HasCompletedMission(const Config::MissionConfig* missionConfig) const {
    for (const std::shared_ptr<Arcade::ArcadeMissionSummaryInfo>& info : missionSummaryInfos) {
        if (info != nullptr && info->MissionSummaryInfo() != nullptr &&
            info->MissionSummaryInfo()->missionConfig.Get() == missionConfig)
            return true;
    }
    return false;
}

}  // namespace Grimhollow::Save
