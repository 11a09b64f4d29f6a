/*
 * Finds which of the current node's next nodes lies nearest the camera's forward direction and
 * keeps the gaze focus on it. The gaze check runs on the distributed update and writes lookAtNode.
 * The per-frame Update reads that result and requests navigation when the action button is
 * released, so a press acts on the latest gaze check, which may be some frames old.
 */
#include "mission/navigation/player_navigation_behaviour.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/cameras/headset_camera.h"
#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Gameplay {

using DistributiveUpdateSystem = Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;

void PlayerNavigationBehaviour::Describe(Smeltry::TypeBuilder<PlayerNavigationBehaviour>& t) {
    t.Inject("playerMovementService", &PlayerNavigationBehaviour::playerMovementService);
    t.Field("angleThreshold", &PlayerNavigationBehaviour::angleThreshold);
    t.Field("updateRank", &PlayerNavigationBehaviour::updateRank);
    t.Field("inputConsumer", &PlayerNavigationBehaviour::inputConsumer);
}

void PlayerNavigationBehaviour::Start() {
    // Comparing cosines avoids an arc cosine per node: 30 degrees gives about 0.866, and a larger
    // dot product means a smaller angle. A change to angleThreshold after Start has no effect.
    dotThreshold = std::cos(glm::radians(angleThreshold));
    DistributiveUpdateSystem::Add(updateRank, this);
    registered = true;
}

void PlayerNavigationBehaviour::OnDestroy() {
    // Removal uses the current updateRank, so the rank must stay as it was in Start.
    if (registered) DistributiveUpdateSystem::Remove(updateRank, this);
    registered = false;
}

void PlayerNavigationBehaviour::DistributedUpdate() {
    const PlayerMovementService* movement = playerMovementService.Get();
    const NavNodes::NavNode* current = movement != nullptr ? movement->CurrentNode() : nullptr;
    if (current == nullptr) return;
    const Smeltry::Camera* camera = Core::Cameras::HeadsetCamera::CurrentCamera();
    if (camera == nullptr) return;
    const glm::vec3 forward = camera->GetTransform()->Forward();
    const glm::vec3 origin = GetTransform()->Position();

    // Starting at the threshold makes it a strict limit: a node exactly on the edge is not chosen.
    float best = dotThreshold;
    NavNodes::NavNode* candidate = nullptr;
    for (const Smeltry::Ref<NavNodes::NavNode>& next : current->GetNextNodes()) {
        NavNodes::NavNode* node = next.Get();
        if (node == nullptr || !node->CanBeFocussed()) continue;
        const glm::vec3 toNode = node->GetTransform()->Position() - origin;
        const float length = glm::length(toNode);
        // A node at the rig's own position has no direction, and dividing by its zero length would
        // give NaN.
        if (length <= 0.0f) continue;
        const float dot = glm::dot(forward, toNode / length);
        // Strictly greater: a tie keeps the earlier node.
        if (dot > best) {
            best = dot;
            candidate = node;
        }
    }

    NavNodes::NavNode* previous = lookAtNode.Get();
    if (candidate != nullptr) {
        if (candidate == previous) return;
        if (previous != nullptr) previous->NotifyEndFocus();
        // Stored before the notification, so a listener that asks for LookAtNode gets the new
        // node.
        lookAtNode = candidate;
        candidate->NotifyFocus();
    } else if (previous != nullptr) {
        lookAtNode = nullptr;
        previous->NotifyEndFocus();
    } else {
        lookAtNode = nullptr;
    }
}

void PlayerNavigationBehaviour::Update() {
    const Core::Input::InputConsumer* consumer = inputConsumer.Get();
    if (consumer == nullptr) return;
    if (!consumer->GetButtonUp(Core::Input::MapwrightConsts::Actions::Default::ACTION_BUTTON)) return;
    NavNodes::NavNode* target = lookAtNode.Get();
    if (target != nullptr && target->CanBeNavigatedViaButtonPress()) target->RequestNavigation();
}

}  // namespace Grimhollow::Gameplay
