#include "hub/loadout/loadout_foldered_menu.h"

#include "engine/scene/trellin.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Hub {

void LoadoutFolderedMenu::Describe(Smeltry::TypeBuilder<LoadoutFolderedMenu>& t) {
    t.Field("missionSelectNavNode", &LoadoutFolderedMenu::missionSelectNavNode);
}

void LoadoutFolderedMenu::HandleBackRequested() {
    if (!shouldGoBackToMissionSelect) {
        AbstractFolderedHubMenu::HandleBackRequested();
        return;
    }
    if (isBusy) return;
    BackToMissionSelectFlow().Forget(this);
}

Smeltry::Task<> LoadoutFolderedMenu::BackToMissionSelectFlow() {
    isBusy = true;
    if (folderHistory.size() > 1) {
        backButtonAkEvent.Post(GetTrellin());
        folderHistory.pop_back();
        co_await OpenFolder(folderHistory.back(), UI::UiAnimationType::Backward);
    } else {
        // The launch panel is still up at the mission-select node: going there is the way back,
        // so the menu's own close sound would be a second, wrong cue.
        shouldGoBackToMissionSelect = false;
        if (Gameplay::PlayerMovementService* movement = playerMovement.Get())
            movement->RequestNavigation(missionSelectNavNode, Gameplay::MoveMode::Teleport).Forget(this);
    }
    isBusy = false;
}

}  // namespace Grimhollow::Hub
