/*
 * Implements the steps a navigation node runs: moving the player, storing an entry point,
 * switching the node network's display and waiting for the player's gaze. Many of them take the
 * node they act on from the action context and do nothing without one. The two gaze steps split
 * their work: Exec sets up a target and suspends, while Update adds up time each frame until
 * Exec's condition holds. Those timers use unscaled time, so slow motion does not stretch them.
 */
#include "mission/actions/graph_node_actions.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/cameras/headset_camera.h"
#include "core/config/mission_config.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "foundation/actions/abstract_action_collection.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/navigation/nav_node_visualizer.h"
#include "mission/navigation/player_action_icon.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/mission_config_access_service.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

namespace {

// The pointer starts as null and the lookup's result is ignored, so a context without a node
// yields null for the callers to test.
NavNode* ContextNode(const ActionContext& context) {
    NavNode* node = nullptr;
    context.TryGetContextualData<NavNode>(node);
    return node;
}

}  // namespace

void MoveToNextNode::Describe(Smeltry::TypeBuilder<MoveToNextNode>& t) {
    t.Field("delay", &MoveToNextNode::delay).Min(0);
    t.Field("focusTimeRequired", &MoveToNextNode::focusTimeRequired);
    t.Field("nextNode", &MoveToNextNode::nextNode);
}

// Picks a target, waits out the delay, then waits until Update has counted enough focus time, and
// only then requests the move. Each wait is followed by a check that the surrounding run is still
// going.
Smeltry::Task<> MoveToNextNode::Exec(ActionContext context) {
    NavNode* node = ContextNode(context);
    if (node == nullptr) co_return;
    int count = 0;
    for (const Smeltry::Ref<NavNode>& next : node->GetNextNodes()) {
        NavNode* candidate = next.Get();
        if (candidate == nullptr || !candidate->Enabled() || !candidate->GetTrellin()->ActiveInHierarchy())
            continue;
        ++count;
        // A node already set is kept; otherwise the first usable link wins. With three links, the
        // first disabled, the second is chosen and count ends at 2.
        if (nextNode.Get() == nullptr) nextNode = candidate;
    }
    // The wait belongs to the run of actions this step is part of: when the player leaves the node
    // and that run is cancelled, no move is requested any more.
    Smeltry::Transform* parent = GetTransform()->Parent();
    // Held as a Ref because the collection may be destroyed during the waits. With no parent or no
    // collection, runEnded stays false and only this component's destruction cancels the step.
    const Smeltry::Ref<Tarsk::Utils::AsyncActions::AbstractActionCollection> run(
        parent != nullptr
            ? parent->GetTrellin()->GetComponent<Tarsk::Utils::AsyncActions::AbstractActionCollection>()
            : nullptr);
    const auto runEnded = [run] {
        const auto* collection = run.Get();
        return collection != nullptr && !collection->IsRunning();
    };
    const Smeltry::CancellationToken token = DestroyCancellationToken();
    // A true result means the wait was cancelled because this component is being destroyed, so no
    // member may be touched after it.
    if (co_await Smeltry::Delay(delay, Smeltry::Clock::Unscaled, token).SuppressCancellationThrow())
        co_return;
    if (runEnded()) co_return;
    // The end of the run also satisfies this condition, otherwise a cancelled step would go on
    // waiting for focus. The check after the wait tells the two outcomes apart. A required time of
    // 0 passes at once.
    const auto focused = [this, runEnded] { return runEnded() || focusTimeElapsed >= focusTimeRequired; };
    if (co_await Smeltry::WaitUntil(focused, token).SuppressCancellationThrow()) co_return;
    if (runEnded()) co_return;
    if (NavNode* target = nextNode.Get()) target->RequestNavigation();
    // Cleared so that the next run chooses afresh and Update stops counting.
    nextNode = nullptr;
    if (count > 1) Smeltry::Debug::LogWarning(kSeveralNextNodesMessage, this);
}

void MoveToNextNode::Update() {
    const NavNode* target = nextNode.Get();
    if (target == nullptr) return;
    // The focus must be unbroken: with 1 second required, looking away after 0.6 puts the count
    // back to 0.
    focusTimeElapsed = target->IsFocussed() ? focusTimeElapsed + Smeltry::Time::unscaledDeltaTime() : 0.0f;
}

void MoveToNodeAction::Describe(Smeltry::TypeBuilder<MoveToNodeAction>& t) {
    t.Field("node", &MoveToNodeAction::node);
    t.Field("moveMode", &MoveToNodeAction::moveMode);
}

void MoveToNodeAction::Exec(ActionContext&) {
    // The navigation goes on detached, so the action returns before the player arrives.
    if (NavNode* target = node.Get()) target->RequestNavigation(moveMode).Forget(target);
}

void MovePlayerAction::Describe(Smeltry::TypeBuilder<MovePlayerAction>& t) {
    t.Inject("playerMovementService", &MovePlayerAction::playerMovementService);
    t.Field("newPositionTransform", &MovePlayerAction::newPositionTransform);
    t.Field("delay", &MovePlayerAction::delay);
    t.Field("moveDuration", &MovePlayerAction::moveDuration);
    t.Field("waitUntilArrived", &MovePlayerAction::waitUntilArrived);
}

Smeltry::Task<> MovePlayerAction::Exec(ActionContext) {
    PlayerMovementService* movement = playerMovementService.Get();
    const Smeltry::Transform* destination = newPositionTransform.Get();
    if (movement == nullptr || destination == nullptr) co_return;
    // Started on the movement service, not on this action, and the destination is read once here.
    // The slide therefore begins whether or not it is awaited.
    Smeltry::SharedTask<> slide =
        movement->MoveWithCurrentNode(destination->Position(), moveDuration, delay).Start(movement);
    if (waitUntilArrived) co_await slide;
}

void MovePlayerAction::HandleDependenciesDestroyed() {
    // Stops a slide that may still be running, since Exec can have finished without waiting for
    // it.
    if (PlayerMovementService* movement = playerMovementService.Get()) movement->StopMovingWithCurrentNode();
}

void SetEntryNodeAction::Describe(Smeltry::TypeBuilder<SetEntryNodeAction>& t) {
    t.Inject("missionConfigAccessService", &SetEntryNodeAction::missionConfigAccessService);
    t.Field("currentNode", &SetEntryNodeAction::currentNode);
    t.Field("targetNode", &SetEntryNodeAction::targetNode);
}

void SetEntryNodeAction::Exec(ActionContext& context) {
    NavNode* node = ContextNode(context);
    // A context node is needed even when targetNode is set by hand.
    if (node == nullptr) return;
    // Overwrites the configured target, so currentNode takes precedence over it.
    if (currentNode) targetNode = node;
    const NavNode* stored = targetNode.Get();
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    const Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : nullptr;
    if (stored == nullptr || mission == nullptr) return;
    if (Save::MissionDataEntry* entry =
            Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(mission->Guid())) {
        // The node belongs to the route as it is now: a later change of the mission's checkpoints
        // (a higher version) makes it stale, and the phase then starts from its first node.
        entry->ValidateCheckpointVersion(mission->CheckpointVersion());
        // Stored as a guid, which still identifies the node after this scene's objects are gone.
        entry->SetEntryNode(stored->Guid());
    }
}

void SetNetworkVisibility::Describe(Smeltry::TypeBuilder<SetNetworkVisibility>& t) {
    t.Inject("navNodeVisualizationService", &SetNetworkVisibility::navNodeVisualizationService);
    t.Field("isVisible", &SetNetworkVisibility::isVisible);
    t.Field("instant", &SetNetworkVisibility::instant);
}

void SetNetworkVisibility::Exec(ActionContext& context) {
    NavNode* node = ContextNode(context);
    NavNodeVisualizationService* visuals = navNodeVisualizationService.Get();
    // The node is the point the network is shown or hidden from, so there is nothing to do without
    // it.
    if (node == nullptr || visuals == nullptr) return;
    if (isVisible) {
        visuals->ShowNetworkFrom(node, instant);
    } else {
        visuals->HideNetworkFrom(node, instant);
    }
}

void EnableConnectionRenderingAction::Describe(Smeltry::TypeBuilder<EnableConnectionRenderingAction>& t) {
    t.Field("isEnabled", &EnableConnectionRenderingAction::isEnabled);
}

void EnableConnectionRenderingAction::Exec(ActionContext& context) {
    const NavNode* node = ContextNode(context);
    // A node may have no visualizer, and then nothing changes.
    if (NavNodeVisualizer* visualizer = node != nullptr ? node->Visualizer() : nullptr) {
        visualizer->SetShouldRenderConnections(isEnabled);
    }
}

void EnableNextFocusabilityAction::Describe(Smeltry::TypeBuilder<EnableNextFocusabilityAction>& t) {
    t.Field("isFocusable", &EnableNextFocusabilityAction::isFocusable);
}

void EnableNextFocusabilityAction::Exec(ActionContext& context) {
    const NavNode* node = ContextNode(context);
    if (node == nullptr) return;
    // Applies to every existing linked node, including disabled ones, which MoveToNextNode would
    // skip.
    for (const Smeltry::Ref<NavNode>& next : node->GetNextNodes()) {
        if (NavNode* target = next.Get()) target->SetCanBeFocussed(isFocusable);
    }
}

void LookAtPlayerActionIconAction::Describe(Smeltry::TypeBuilder<LookAtPlayerActionIconAction>& t) {
    t.Field("overrideLookTarget", &LookAtPlayerActionIconAction::overrideLookTarget);
    t.Field("lookAngleThreshold", &LookAtPlayerActionIconAction::lookAngleThreshold);
    t.Field("lookTimeRequired", &LookAtPlayerActionIconAction::lookTimeRequired);
}

void LookAtPlayerActionIconAction::Awake() {
    // The angle becomes a cosine once, so Update can compare it with a dot product directly. A
    // threshold of 10 degrees gives about 0.985. It is computed only here, so later changes to the
    // angle are not picked up.
    dotThreshold = std::cos(glm::radians(lookAngleThreshold));
}

Smeltry::Task<> LookAtPlayerActionIconAction::Exec(ActionContext context) {
    const NavNode* node = ContextNode(context);
    if (node == nullptr) co_return;
    const NavNodeVisualizer* visualizer = node->Visualizer();
    playerActionIcon = visualizer != nullptr ? visualizer->PlayerActionIcon() : nullptr;
    if (playerActionIcon.Get() == nullptr) {
        Smeltry::Debug::LogError(kNoIconMessage, this);
        co_return;
    }
    // Set after the icon is known to exist; from here on Update does the counting, and it clears
    // this flag when the look is complete.
    isActive = true;
    lookTimeElapsed = 0.0f;
    const auto looked = [this] { return !isActive; };
    co_await Smeltry::WaitUntil(looked, DestroyCancellationToken());
    // Looked up again, as the icon may have been destroyed during the wait.
    if (PlayerActionIcon* icon = playerActionIcon.Get()) icon->DisableForever();
}

void LookAtPlayerActionIconAction::Update() {
    PlayerActionIcon* icon = playerActionIcon.Get();
    const Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance();
    if (!isActive || icon == nullptr || camera == nullptr) return;
    const Smeltry::Transform* target =
        overrideLookTarget.Get() != nullptr ? overrideLookTarget.Get() : icon->GetTransform();
    const Smeltry::Transform* view = camera->GetTransform();
    const glm::vec3 offset = target->Position() - view->Position();
    const float length = glm::length(offset);
    // With the target exactly at the eye there is no direction to normalise. The zero vector
    // avoids a division by zero and gives a dot product of 0, which counts as looking away for
    // thresholds below 90 degrees.
    const glm::vec3 direction = length > 0.0f ? offset / length : glm::vec3(0.0f);
    // The cosine grows as the angle shrinks, so a larger value means the gaze is closer to the
    // target.
    if (glm::dot(direction, view->Forward()) > dotThreshold) {
        lookTimeElapsed += Smeltry::Time::unscaledDeltaTime();
        // With 2 seconds required, the flag drops on the frame that brings the total to 2 or more.
        // With 0 required, the first frame of looking is enough.
        isActive = lookTimeElapsed < lookTimeRequired;
    } else {
        lookTimeElapsed = 0.0f;
    }
    // Updated after a reset too, so the ring empties when the player looks away. Half a second out
    // of 2 shows 0.25, and the check keeps a required time of 0 from dividing by zero.
    icon->SetFillProgress(lookTimeRequired > 0.0f ? lookTimeElapsed / lookTimeRequired : 1.0f);
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
