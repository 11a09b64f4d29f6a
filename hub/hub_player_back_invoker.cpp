/*
 * Polls the main interactor's hand once per Update and raises OnBack when the cancel button goes
 * down, unless a lock, a missing service or the root node holds it back.
 */
#include "hub/hub_player_back_invoker.h"

#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "core/vr/vr_interactor.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Hub {

void HubPlayerBackInvoker::Describe(Smeltry::TypeBuilder<HubPlayerBackInvoker>& t) {
    t.Inject("movementService", &HubPlayerBackInvoker::movementService);
    t.Field("rootNode", &HubPlayerBackInvoker::rootNode);
}

void HubPlayerBackInvoker::SetRootNode(Gameplay::NavNodes::NavNode* node) {
    rootNode = node;
}

void HubPlayerBackInvoker::Update() {
    const Gameplay::PlayerMovementService* movement = movementService.Get();
    if (movement == nullptr || isLocked) return;
    const Core::VR::Rig::VrInteractor* interactor = Core::VR::Rig::VrInteractor::MainInteractor();
    const Core::Input::HandInput* hand = interactor != nullptr ? interactor->HandInput() : nullptr;
    // A missing interactor or hand counts as no press.
    if (hand == nullptr || !hand->GetButtonDown(Core::Input::HandActions::UI_CANCEL)) return;
    // Both sides may be null: with no root set and no current node they compare equal, and nothing
    // is raised.
    if (movement->CurrentNode() == rootNode.Get()) return;
    OnBack.Invoke();
}

}  // namespace Grimhollow::Hub
