/*
 * Small hub actions that change the save or the scene when their Exec runs. Some act on the save
 * (recording an unlock, unlocking a mission, handing over the shotgun), others on scene objects
 * (closing the range node, locking a tile, showing a prompt), and the first-visit action does
 * both. They share no state except the SaveGameData instance, and of them only the first-visit
 * action calls Save itself. UnlockAction and HubPromptActivatorAction also switch off their own
 * object when done.
 */
#include "hub/actions/hub_unlock_actions.h"

#include <memory>

#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/save/inventory.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout.h"
#include "core/save/mission_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "hub/actions/onboarding_actions.h"
#include "hub/mission_select/mission_ui_item.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Hub::Actions {

void ShootingRangeDisablerAction::Describe(Smeltry::TypeBuilder<ShootingRangeDisablerAction>& t) {
    t.Field("shootingRangeNavNode", &ShootingRangeDisablerAction::shootingRangeNavNode);
    t.Field("objectsToDeactivate", &ShootingRangeDisablerAction::objectsToDeactivate);
}

void ShootingRangeDisablerAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    // The action only closes things. With the range unlocked it leaves the node and objects as
    // they are and does not reopen them.
    if (Save::SaveGameData::Instance()->ShootingRangeData().IsUnlocked()) return;
    if (Gameplay::NavNodes::NavNode* node = shootingRangeNavNode.Get()) node->SetCanBeFocussed(false);
    SetTargetsActive(objectsToDeactivate, false);
}

void ShootingRangeFirstVisitAction::Describe(Smeltry::TypeBuilder<ShootingRangeFirstVisitAction>& t) {
    t.Field("gameObjectToActivate", &ShootingRangeFirstVisitAction::gameObjectToActivate);
}

void ShootingRangeFirstVisitAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    // Read before Visit is called, because the visit changes the answer and the value is still
    // needed for SetActive below.
    const bool firstVisit = !save->ShootingRangeData().HasVisited();
    if (firstVisit) {
        save->ShootingRangeData().Visit();
        save->Save();
    }
    // Also runs on later visits, where firstVisit is false and the object is hidden even if it was
    // active.
    if (Smeltry::Trellin* shown = gameObjectToActivate.Get()) shown->SetActive(firstVisit);
}

void UnlockAction::Describe(Smeltry::TypeBuilder<UnlockAction>& t) {
    t.Field("unlockConfig", &UnlockAction::unlockConfig);
}

void UnlockAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    if (Config::UnlockConfig* config = unlockConfig.Get())
        Save::SaveGameData::Instance()->UnlocksData().AddUnlock(*config, Save::UnlockSource::Custom, "");
    // Happens even when no config is assigned.
    GetTrellin()->SetActive(false);
}

void LockMissionAction::Describe(Smeltry::TypeBuilder<LockMissionAction>& t) {
    t.Field("mission", &LockMissionAction::mission);
}

void LockMissionAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    if (MissionSelect::MissionUiItem* tile = mission.Get()) tile->OnboardingLock();
}

void UnlockInvitationalAction::Describe(Smeltry::TypeBuilder<UnlockInvitationalAction>& t) {
    t.Field("invitationalConfig", &UnlockInvitationalAction::invitationalConfig);
}

void UnlockInvitationalAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    const Config::MissionConfig* invitational = invitationalConfig.Get();
    // Tested first because the save lookup needs the config's guid; a mission without a save entry
    // is likewise left alone.
    if (invitational == nullptr) return;
    if (Save::MissionDataEntry* entry =
            Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(invitational->Guid()))
        entry->Unlock();
}

// Makes sure the inventory has the shotgun, opens the secondary slot if needed, then moves the gun
// there. Running it again finds the existing gun, so no second one is added.
void UnlockAndEquipShotgunAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return;
    const int gunId = library->GunLibrary().GetGunInfo(kShotgunGunId).GunId();
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    Save::Inventory& inventory = save->Inventory();
    std::shared_ptr<Save::InventoryItem> gun = inventory.FindGun(gunId);
    if (gun == nullptr) {
        gun = std::make_shared<Save::GunInventoryItem>(gunId);
        inventory.AddItem(gun);
    }
    std::shared_ptr<Save::LoadoutSlot> secondary = save->Loadout().SecondaryWeaponSlot();
    // The gun has already joined the inventory by now, so without a secondary slot the player
    // still owns it.
    if (secondary == nullptr) return;
    if (!secondary->IsUnlocked()) secondary->Unlock();
    // A shotgun already in another slot (the primary, with the perk that allows it there) leaves
    // it, so one item never stands in two slots.
    if (std::shared_ptr<Save::LoadoutSlot> held = gun->CurrentSlot(); held != nullptr && held != secondary)
        held->Unequip();
    // Clears out whatever the slot held. If that was this same shotgun, it is taken out and put
    // straight back.
    secondary->Unequip();
    secondary->Equip(gun);
}

void HubPromptActivatorAction::Describe(Smeltry::TypeBuilder<HubPromptActivatorAction>& t) {
    t.Field("canvasAnimator", &HubPromptActivatorAction::canvasAnimator);
    t.Field("show", &HubPromptActivatorAction::show);
}

void HubPromptActivatorAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) {
        if (show) {
            animator->ShowInstant();
        } else {
            animator->HideInstant();
        }
    }
    GetTrellin()->SetActive(false);
}

}  // namespace Grimhollow::Hub::Actions
