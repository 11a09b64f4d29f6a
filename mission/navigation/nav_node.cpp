/*
 * Turns the movement service's notices about a navigation node into events, authored action runs
 * and gaze feedback, and passes requests to travel here back to that service. Injection supplies
 * the services and the cancellation source, and Start finds the feedback component. Arrival and
 * leave actions share one context whose condition holds them during a pause or after the player's
 * death. Destroying the node cancels the waits it started itself.
 */
#include "mission/navigation/nav_node.h"

#include "engine/object/exceptions.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/player_health_service.h"
#include "mission/navigation/i_node_aim_feedback.h"
#include "mission/navigation/nav_node_ball.h"
#include "mission/navigation/nav_node_visualizer.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::NavNodes {

using Tarsk::Utils::AsyncActions::ActionContext;

void NavNode::Describe(Smeltry::TypeBuilder<NavNode>& t) {
    t.Inject("timeService", &NavNode::timeService);
    t.Inject("playerMovementService", &NavNode::playerMovementService);
    t.Inject("dependencyContainer", &NavNode::dependencyContainer);
    t.Field("guid", &NavNode::guid);
    t.Field("nextNodes", &NavNode::nextNodes);
    t.Field("arrivalActions", &NavNode::arrivalActions);
    t.Field("leaveActions", &NavNode::leaveActions);
    t.Field("navNodeVisualizer", &NavNode::navNodeVisualizer);
    t.Field("navNodeBall", &NavNode::navNodeBall);
    t.Field("isInteractable", &NavNode::isInteractable);
    t.Field("allowPausingOnThisNode", &NavNode::allowPausingOnThisNode);
    t.Field("blackScreenShowDuration", &NavNode::blackScreenShowDuration);
    t.Field("blackScreenHideDelay", &NavNode::blackScreenHideDelay);
    t.Field("blackScreenHideDuration", &NavNode::blackScreenHideDuration);
    t.Field("canBeFocussed", &NavNode::canBeFocussed);
}

void NavNode::HandleDependencyInjectionComplete() {
    if (const Sockwell::DependencyContainer* container = dependencyContainer.Get())
        playerHealthService = container->GetDependency<PlayerHealthService>();
    // Until this exists, and again after OnDestroy, the RequestNavigation overload without a mode
    // does nothing.
    cancellationTokenSource = std::make_unique<Smeltry::CancellationTokenSource>();
}

void NavNode::Start() {
    MakeContext();
    // Inactive children are searched too, since the feedback may sit under an object that is
    // switched off. The first match wins and further ones are ignored.
    for (Smeltry::Component* component : GetTrellin()->GetComponentsInChildren<Smeltry::Component>(true)) {
        if (dynamic_cast<Sensors::INodeAimFeedback*>(component) != nullptr) {
            nodeFeedback = component;
            break;
        }
    }
}

void NavNode::OnDestroy() {
    if (cancellationTokenSource) {
        // Cancelling ends a wait in NavigateHere that is still pending. It has to come before the
        // reset, which gives up the source.
        cancellationTokenSource->Cancel();
        cancellationTokenSource.reset();
    }
}

// The interface is no component type, so the Ref holds the component and the cast is repeated at
// each use. The result is null if Start found none or has not run.
Sensors::INodeAimFeedback* NavNode::Feedback() const {
    return dynamic_cast<Sensors::INodeAimFeedback*>(nodeFeedback.Get());
}

bool NavNode::CanBeFocussed() const {
    return canBeFocussed && GetTrellin()->ActiveInHierarchy();
}

bool NavNode::ShouldContinueActions() const {
    // A missing time service counts as not paused, just as missing player health below counts as
    // alive, so actions still run in scenes without them.
    if (const TimeService* time = timeService.Get(); time != nullptr && time->IsGamePaused()) return false;
    const PlayerHealthService* health = playerHealthService.Get();
    return health == nullptr || !health->IsPlayerDead();
}

ActionContext NavNode::MakeContext() {
    if (!actionContext) {
        // The condition can be asked after the node is destroyed. The Ref then yields null and the
        // answer is false, so the actions do not continue.
        const Smeltry::Ref<NavNode> self(this);
        actionContext.emplace([self] {
            const NavNode* node = self.Get();
            return node != nullptr && node->ShouldContinueActions();
        });
        actionContext->AddContextualData<NavNode>(this);
    }
    return *actionContext;
}

// Listeners hear of the arrival before the first action starts. The run is not awaited, so this
// returns while actions may still be going.
void NavNode::NotifyArrived() {
    OnPlayerArrived.Invoke();
    if (Tarsk::Utils::AsyncActions::ActionSequence* arrival = arrivalActions.Get()) {
        arrival->Exec(MakeContext()).Forget(this);
    }
}

void NavNode::NotifyLeft() {
    Tarsk::Utils::AsyncActions::ActionSequence* arrival = arrivalActions.Get();
    // A player can leave before the arrival actions are done. They are cancelled first, so they do
    // not run alongside the leave actions.
    if (arrival != nullptr && arrival->IsRunning()) arrival->Cancel();
    RunLeaveActions(MakeContext()).Forget(this);
}

// The context is taken by value, so the coroutine keeps its own copy while suspended. If the leave
// actions end in an exception, OnPlayerLeft is not raised.
Smeltry::Task<> NavNode::RunLeaveActions(ActionContext context) {
    if (Tarsk::Utils::AsyncActions::ActionSequence* leave = leaveActions.Get()) co_await leave->Exec(context);
    OnPlayerLeft.Invoke();
}

void NavNode::NotifyFocus() {
    // The event comes before the flag changes, so a listener that asks IsFocussed still gets the
    // old answer. NotifyEndFocus keeps the same order.
    OnReceivedFocus.Invoke();
    isFocussed = true;
    if (Sensors::INodeAimFeedback* feedback = Feedback()) feedback->BeginFocus();
}

void NavNode::NotifyEndFocus() {
    OnLostFocus.Invoke();
    isFocussed = false;
    if (Sensors::INodeAimFeedback* feedback = Feedback()) feedback->EndFocus();
}

void NavNode::Reposition(const glm::vec3& targetPosition) {
    GetTransform()->SetPosition(targetPosition);
    // Raised after the move, so listeners read the new position.
    OnRepositioned.Invoke();
}

Smeltry::Task<> NavNode::AnimatePath(Smeltry::Ref<NavNode> targetNavNode) {
    NavNodeBall* ball = navNodeBall.Get();
    // Without a ball or a target the task completes with no flight, and a caller that awaits it
    // simply goes on.
    if (ball == nullptr || targetNavNode.Get() == nullptr) co_return;
    co_await ball->AnimateBall(targetNavNode);
}

Smeltry::Task<> NavNode::RequestNavigation(MoveMode mode) {
    PlayerMovementService* movement = playerMovementService.Get();
    // Here a missing service is an error that reaches whoever awaits the task. The overload
    // without a mode has nobody awaiting it and gives up quietly instead.
    if (movement == nullptr)
        throw Smeltry::InvalidOperationException("No player movement service to move the player");
    co_await movement->RequestNavigation(Smeltry::Ref<NavNode>(this), mode);
}

void NavNode::RequestNavigation() {
    if (!cancellationTokenSource) return;
    NavigateHere(cancellationTokenSource->Token()).Forget(this);
}

Smeltry::Task<> NavNode::NavigateHere(Smeltry::CancellationToken token) {
    // The move belongs to the movement service and goes on; only this wait for it is bound to the
    // node, and its cancellation is no failure.
    PlayerMovementService* movement = playerMovementService.Get();
    if (movement == nullptr) co_return;
    co_await movement->RequestNavigation(Smeltry::Ref<NavNode>(this), MoveMode::FancyTeleport, token)
        .SuppressCancellationThrow();
}

}  // namespace Grimhollow::Gameplay::NavNodes
