/*
 * Feeds the loadout card with the filled slots and turns a click on it into a shortcut to the
 * loadout screen. HandleSceneInitialized has to run before Init, because it fetches the slot
 * dictionary that Init looks slots up in. Init and Stop start and end the card's cycling, and
 * HandleClick stops it, sets a flag on each of the two menus and then requests the move.
 */
#include "hub/loadout/loadout_previewer_button.h"

#include "core/save/loadout.h"
#include "core/save/loadout_slot.h"
#include "core/save/onboarding_data.h"
#include "core/save/save_game_data.h"
#include "engine/ui/button.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/loadout/loadout_foldered_menu.h"
#include "hub/loadout/loadout_preview_animator.h"
#include "hub/loadout/loadout_slot_behaviour.h"
#include "hub/mission_select/mission_select_menu_behaviour.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Hub {

void LoadoutPreviewerButton::Describe(Smeltry::TypeBuilder<LoadoutPreviewerButton>& t) {
    t.Inject("playerMovement", &LoadoutPreviewerButton::playerMovement);
    t.Field("button", &LoadoutPreviewerButton::button);
    t.Field("loadoutFolderedMenu", &LoadoutPreviewerButton::loadoutFolderedMenu);
    t.Field("missionSelectMenuBehaviour", &LoadoutPreviewerButton::missionSelectMenuBehaviour);
    t.Field("loadoutNavNode", &LoadoutPreviewerButton::loadoutNavNode);
    t.Field("loadoutSlots", &LoadoutPreviewerButton::loadoutSlots);
    t.Field("loadoutPreviewAnimator", &LoadoutPreviewerButton::loadoutPreviewAnimator);
}

void LoadoutPreviewerButton::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    equippedSlots.clear();
}

void LoadoutPreviewerButton::OnDestroy() {
    // The handler is removed only if it was added, which is not so for a player still in the first
    // onboarding step.
    if (Smeltry::Button* clicked = button.Get(); clicked != nullptr && listening)
        clicked->onClick.Remove(this, &LoadoutPreviewerButton::HandleClick);
}

void LoadoutPreviewerButton::HandleSceneInitialized() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save == nullptr) return;
    // Fetched before the onboarding check, so the card can be filled even for a player who gets no
    // shortcut.
    slotsDictionary = save->Loadout().SlotsDictionary();
    // Decided once per scene: a player who finishes the first onboarding step in this visit gets
    // the shortcut on the next.
    if (save->OnboardingData().OnboardingState() == Save::OnboardingState::State1_LevelSelect || listening)
        return;
    if (Smeltry::Button* clicked = button.Get()) {
        clicked->onClick.Add(this, &LoadoutPreviewerButton::HandleClick);
        // Guards against a second initialisation adding the handler twice, which would run
        // HandleClick twice per press.
        listening = true;
    }
}

void LoadoutPreviewerButton::Init() {
    previewing = true;
    equippedSlots.clear();
    // The card's order follows the list of slot buttons, not the dictionary. Buttons that are
    // unset or whose id has no slot are passed over.
    for (const Smeltry::Ref<LoadoutSlotBehaviour>& held : loadoutSlots) {
        const LoadoutSlotBehaviour* slotButton = held.Get();
        if (slotButton == nullptr) continue;
        const auto found = slotsDictionary.find(slotButton->SlotID());
        if (found == slotsDictionary.end() || found->second == nullptr) continue;
        // Empty slots are left out: four slots with two filled give the card two pips, and with
        // one filled it does not cycle.
        if (found->second->CurrentItem() != nullptr) equippedSlots.push_back(found->second);
    }
    if (LoadoutPreviewAnimator* card = loadoutPreviewAnimator.Get()) card->Init(equippedSlots);
}

void LoadoutPreviewerButton::Stop() {
    previewing = false;
    if (LoadoutPreviewAnimator* card = loadoutPreviewAnimator.Get()) card->Stop();
}

void LoadoutPreviewerButton::HandleClick() {
    // Stopped first, because a card still cycling would go on asking the render target library to
    // display its guns after the player has moved on.
    Stop();
    // Both flags are set before the navigation request, so they are in place by the time the
    // teleport starts.
    if (LoadoutFolderedMenu* loadout = loadoutFolderedMenu.Get())
        loadout->SetShouldGoBackToMissionSelect(true);
    if (MissionSelect::MissionSelectMenuBehaviour* missionSelect = missionSelectMenuBehaviour.Get())
        missionSelect->SetShouldKeepGoingFromWhereLeft(true);
    if (Gameplay::PlayerMovementService* movement = playerMovement.Get())
        movement->RequestNavigation(loadoutNavNode, Gameplay::MoveMode::Teleport).Forget(this);
}

}  // namespace Grimhollow::Hub
