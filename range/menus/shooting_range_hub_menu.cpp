/*
 * Shows and hides the two canvases of the range's hub menu and, while the menu is active, listens
 * for the player's back action. Going back plays the close sound and asks the movement service for
 * a teleport to the root node. Each reference is checked before use, so a missing canvas or
 * service skips its own step only.
 */
#include "range/menus/shooting_range_hub_menu.h"

#include "engine/scene/trellin.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/ui/canvas_animator.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/i_player_hub_back_invoker_access_service.h"

namespace Grimhollow::ShootingRange {

void ShootingRangeHubMenu::Describe(Smeltry::TypeBuilder<ShootingRangeHubMenu>& t) {
    t.Inject("playerMovement", &ShootingRangeHubMenu::playerMovement);
    t.Inject("backInvokerAccessService", &ShootingRangeHubMenu::backInvokerAccessService);
    t.Field("hubUi", &ShootingRangeHubMenu::hubUi);
    t.Field("uiElements", &ShootingRangeHubMenu::uiElements);
    t.Field("rootNode", &ShootingRangeHubMenu::rootNode);
    t.Field("closeSound", &ShootingRangeHubMenu::closeSound);
}

void ShootingRangeHubMenu::Show() {
    if (Hub::UI::CanvasAnimator* canvas = hubUi.Get()) canvas->Show();
    if (Hub::UI::CanvasAnimator* elements = uiElements.Get()) elements->Show();
}

void ShootingRangeHubMenu::Hide() {
    if (Hub::UI::CanvasAnimator* canvas = hubUi.Get()) canvas->Hide();
    if (Hub::UI::CanvasAnimator* elements = uiElements.Get()) elements->Hide();
}

// Activation and deactivation must come in pairs: the subscription added here is removed by the
// matching call with false. Without an invoker nothing is subscribed, and back requests from it do
// not reach this menu.
void ShootingRangeHubMenu::HubMenuActivated(bool active) {
    const Gameplay::IPlayerHubBackInvokerAccessService* access = backInvokerAccessService.Get();
    Hub::HubPlayerBackInvoker* invoker = access != nullptr ? access->BackInvoker() : nullptr;
    if (invoker == nullptr) return;
    if (active) {
        invoker->OnBack.Add(this, &ShootingRangeHubMenu::HandleBackRequested);
    } else {
        invoker->OnBack.Remove(this, &ShootingRangeHubMenu::HandleBackRequested);
    }
}

void ShootingRangeHubMenu::HandleBackRequested() {
    closeSound.Post(GetTrellin());
    // The request is started and not awaited, so this handler returns before the navigation has
    // finished.
    if (Gameplay::PlayerMovementService* movement = playerMovement.Get())
        movement->RequestNavigation(rootNode, Gameplay::MoveMode::Teleport).Forget(movement);
}

}  // namespace Grimhollow::ShootingRange
