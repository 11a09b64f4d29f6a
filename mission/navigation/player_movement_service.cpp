/*
 * Moves the player between nodes, one move at a time, and keeps the node the player stands on. A
 * request sets the moving flag, turns pausing off and starts the move as a flow of the service's
 * own. The mode picks a bare jump, a jump behind the black screen, or a path animation ahead of
 * that. The modes share one jump, which reparents the player and raises the leave and arrive
 * events in a fixed order. A separate slide moves the current node with the player as its child.
 */
#include "mission/navigation/player_movement_service.h"

#include "foundation/di/dependency_container.h"

#include "core/cameras/headset_camera.h"
#include "core/loading/blackscreen.h"
#include "engine/async/shared_task.h"
#include "engine/async/waits.h"
#include "engine/math/quaternion.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/navigation/nav_node.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Grimhollow::Gameplay {

using NavNodes::NavNode;

PlayerMovementService::PlayerMovementService() = default;
PlayerMovementService::~PlayerMovementService() {
    // The slide's completion callback captures this, so it must not outlive the service.
    if (moveAnimation) moveAnimation->Abort();
}

void PlayerMovementService::Describe(Smeltry::TypeBuilder<PlayerMovementService>& t) {
    t.Inject("playerTransformAccessService", &PlayerMovementService::playerTransformAccessService);
    // A rig without a pause button (the arcade's between-levels scene) gives no pause access: it is
    // looked up when a move needs it instead of injected, so its absence is no unmet dependency.
    t.Inject("dependencyContainer", &PlayerMovementService::dependencyContainer);
}

// Does nothing when the container, the access service or the invoker is missing, so moves also
// work on a rig that can't pause.
void PlayerMovementService::SetAllowPause(bool allow) const {
    const Sockwell::DependencyContainer* container = dependencyContainer.Get();
    const auto* access =
        container != nullptr ? container->GetDependency<IPlayerPauseMenuInvokerAccessService>() : nullptr;
    if (access == nullptr) return;
    if (UI::PauseMenu::PauseMenuInvoker* invoker = access->PauseMenuInvoker()) invoker->SetAllowPause(allow);
}

Smeltry::Task<> PlayerMovementService::RequestNavigation(Smeltry::Ref<NavNode> navNode, MoveMode mode,
                                                         Smeltry::CancellationToken token) {
    // Comes before the argument checks, so during a move even a null node or a bad mode returns
    // quietly instead of throwing.
    if (isMoving) co_return;
    // Refused before the move starts, so a bad mode never leaves the service moving for good.
    if (mode != MoveMode::Instant && mode != MoveMode::Teleport && mode != MoveMode::FancyTeleport) {
        throw Smeltry::ArgumentOutOfRangeException("mode");
    }
    if (navNode.Get() == nullptr) throw Smeltry::ArgumentNullException("navNode");
    isMoving = true;
    SetAllowPause(false);
    const Smeltry::SharedTask<> move = Move(navNode, mode).Start(this);
    co_await move.WithCancellation(std::move(token));
}

Smeltry::Task<> PlayerMovementService::Move(Smeltry::Ref<NavNode> navNode, MoveMode mode) {
    try {
        switch (mode) {
            case MoveMode::Instant:
                InstantMove(*navNode.Get());
                break;
            case MoveMode::Teleport:
                co_await Teleport(navNode);
                break;
            case MoveMode::FancyTeleport:
                co_await FancyTeleport(navNode);
                break;
        }
    } catch (...) {
        // Both ways out must pass FinishMove: otherwise isMoving would stay true and later
        // requests would be dropped.
        FinishMove(navNode);
        throw;
    }
    FinishMove(navNode);
}

void PlayerMovementService::FinishMove(const Smeltry::Ref<NavNode>& navNode) {
    isMoving = false;
    const NavNode* target = navNode.Get();
    // A target destroyed during the move has no say, so pausing is allowed again.
    SetAllowPause(target == nullptr || target->AllowPausing());
}

Smeltry::Task<> PlayerMovementService::Teleport(Smeltry::Ref<NavNode> navNode) {
    co_await Core::Loading::Blackscreen::Instance()->Show(navNode->BlackScreenShowDuration());
    NavNode* target = navNode.Get();
    if (target == nullptr) co_return;
    InstantMove(*target);
    // Copied before the delay, because the node may be gone by the time the screen is hidden.
    const float hideDelay = target->BlackScreenHideDelay();
    const float hideDuration = target->BlackScreenHideDuration();
    if (hideDelay > 0.0f) co_await Smeltry::Delay(hideDelay, Smeltry::Clock::Scaled);
    co_await Core::Loading::Blackscreen::Instance()->Hide(hideDuration);
}

Smeltry::Task<> PlayerMovementService::FancyTeleport(Smeltry::Ref<NavNode> navNode) {
    NavNode* from = currentNode.Get();
    if (from == nullptr) throw Smeltry::InvalidOperationException(kNoCurrentNodeMessage);
    co_await from->AnimatePath(navNode);
    // The target may be destroyed while the path plays; the move then ends with the player still
    // on the old node.
    if (navNode.Get() == nullptr) co_return;
    co_await Teleport(navNode);
}

// Listeners depend on this order: through OnAboutToArrive, currentNode is still the old node, and
// from NotifyArrived on it is the new one. On the first move OnAboutToLeave passes null. isMoving
// stays true throughout, so a request made from one of these events is dropped.
void PlayerMovementService::InstantMove(NavNode& navNode) {
    NavNode* leaving = currentNode.Get();
    OnAboutToLeave.Invoke(leaving);
    if (leaving != nullptr) leaving->NotifyLeft();
    currentNodeSubscriptions.Clear();
    OnLeft.Invoke();

    const IPlayerTransformAccessService* access = playerTransformAccessService.Get();
    if (Smeltry::Transform* player = access != nullptr ? access->PlayerTransform() : nullptr) {
        Smeltry::Transform* node = navNode.GetTransform();
        player->SetPosition(node->Position());
        const glm::vec3 own = Smeltry::Quaternion::EulerAngles(player->Rotation());
        const glm::vec3 target = Smeltry::Quaternion::EulerAngles(node->Rotation());
        // Takes only the heading from the node: a player at (5, 30, 0) on a node at (0, 90, 0)
        // ends at (5, 90, 0).
        player->SetRotation(Smeltry::Quaternion::Euler(own.x, target.y, own.z));
        if (Core::Cameras::HeadsetCamera* headset = Core::Cameras::HeadsetCamera::Instance()) {
            headset->RepositionCamera();
        }
        player->SetParent(node, true);
    }

    OnAboutToArrive.Invoke(&navNode);
    currentNode = &navNode;
    navNode.NotifyArrived();
    currentNodeSubscriptions.Add(
        navNode.OnRepositioned.Subscribe(this, &PlayerMovementService::HandleCurrentNodeRepositioned));
    OnArrived.Invoke();
}

void PlayerMovementService::HandleCurrentNodeRepositioned() {
    OnRepositioned.Invoke();
}

// Runs on unscaled time, and the delay counts towards the wait: delay 1 and duration 2 take about
// 3 in all. With no current node it returns without raising an event.
Smeltry::Task<> PlayerMovementService::MoveWithCurrentNode(glm::vec3 destination, float duration,
                                                           float delay) {
    namespace Build = VORN::Tween::AnimationCollectionExtensions;
    // A replaced slide ends without its own end event.
    if (moveAnimation && moveAnimation->IsPlaying()) moveAnimation->Abort();
    NavNode* node = currentNode.Get();
    if (node == nullptr) co_return;
    auto slide = std::make_shared<VORN::Tween::SequencedAnimation>();
    slide->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    Build::Wait(*slide, delay);
    Build::MoveTo(*slide, node->GetTransform(), destination, duration);
    moveAnimation = slide;
    slide->Play([this] { StopMovingWithCurrentNode(); });
    OnMovingWithNode.Invoke(true);
    const std::weak_ptr<VORN::Tween::SequencedAnimation> playing = slide;
    // Gives up the coroutine's own strong pointer, so the slide can be freed when a newer one
    // replaces it, which ends this wait too.
    slide.reset();
    // A named predicate: the compiler mishandles a lambda temporary inside a co_await.
    const auto ended = [playing] {
        const auto animation = playing.lock();
        return animation == nullptr || !animation->IsPlaying();
    };
    co_await Smeltry::WaitUntil(ended);
}

void PlayerMovementService::StopMovingWithCurrentNode() {
    // Also called from the finished slide's own completion, so the slide is kept, not freed, here.
    if (moveAnimation && moveAnimation->IsPlaying()) moveAnimation->Abort();
    // Raised even when no slide was playing. Replacing a slide gives true, true, false: one end
    // for two starts.
    OnMovingWithNode.Invoke(false);
}

// Drops the listeners of the service's own events; the subscription to the current node and a
// running slide are left as they are.
void PlayerMovementService::HandleDependenciesDestroyed() {
    OnLeft.Clear();
    OnArrived.Clear();
    OnRepositioned.Clear();
    OnMovingWithNode.Clear();
    OnAboutToLeave.Clear();
    OnAboutToArrive.Clear();
}

}  // namespace Grimhollow::Gameplay
