/*
 * Moves a ball in a straight line from one node to another. AnimateBall stores the target, derives
 * the duration from distance and speed, and plays one reusable animation whose callback, PlaceAt,
 * sets the position. The object is switched on for the flight and off again after it.
 */
#include "mission/navigation/nav_node_ball.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "debug/player_movement_settings.h"
#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Gameplay::NavNodes {

using VORN::Tween::Easings::Ease;

NavNodeBall::NavNodeBall()
    : pathAnimation(std::make_shared<VORN::Tween::CustomAnimation<>>([this](float p) { PlaceAt(p); }, 0.0f,
                                                                     1.0f, 1.0f, &Ease::Circ::Out)) {
    pathAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
}

void NavNodeBall::Describe(Smeltry::TypeBuilder<NavNodeBall>& t) {
    t.Field("navNode", &NavNodeBall::navNode);
    t.Field("pathSpeed", &NavNodeBall::pathSpeed);
}

void NavNodeBall::Awake() {
    if (!flown) GetTrellin()->SetActive(false);
}

void NavNodeBall::OnDestroy() {
    // The animation's callback holds a raw this, so it has to stop before the component goes away.
    pathAnimation->Abort();
}

void NavNodeBall::PlaceAt(float progress) {
    const NavNode* from = navNode.Get();
    const NavNode* to = targetNode.Get();
    // With either node gone the ball stays where it is instead of jumping.
    if (from == nullptr || to == nullptr) return;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 a = from->GetTransform()->Position() + up;
    const glm::vec3 b = to->GetTransform()->Position() + up;
    GetTransform()->SetPosition(a + (b - a) * std::clamp(progress, 0.0f, 1.0f));
}

Smeltry::Task<> NavNodeBall::AnimateBall(Smeltry::Ref<NavNode> target) {
    // Refused before anything is written, so the running flight keeps its target and duration.
    if (pathAnimation->IsPlaying()) throw Smeltry::InvalidOperationException(kSecondFlightMessage);
    NavNode* to = target.Get();
    if (to == nullptr) co_return;
    targetNode = target;
    const float distance = glm::distance(GetTransform()->Position(), to->GetTransform()->Position());
    // The developers' movement speed scales the flight; at its default the ball keeps its own speed.
    const float speed = pathSpeed * Debug::PlayerMovementSettings::MovementSpeed() /
                        Debug::PlayerMovementSettings::kDefaultMovementSpeed;
    // With pathSpeed 30 and the default movement speed, 15 units take 0.5 seconds. A speed of zero
    // or less gives duration 0 instead of a division by zero.
    pathAnimation->SetDuration(speed > 0.0f ? distance / speed : 0.0f);
    // Set before the activation, because a first wake would otherwise let Awake switch the ball
    // straight off again.
    flown = true;
    GetTrellin()->SetActive(true);
    // Taken before the wait, since the ball may be destroyed by the time the coroutine resumes.
    const Smeltry::Ref<Smeltry::Trellin> object(GetTrellin());
    co_await Utils::AsyncUtils::PlayAsync(pathAnimation);
    if (Smeltry::Trellin* o = object.Get()) o->SetActive(false);
}

}  // namespace Grimhollow::Gameplay::NavNodes
