/*
 * Drives the panel from two smoothed points: origin trails the head, and subtitlePosition trails a
 * spot distanceInFront along the clamped look direction from origin. LateUpdate advances both and
 * writes the transform; SnapPosition sets both to their goals, so a snap shows at the next
 * LateUpdate. Enabling, a camera re-parent and the movement service's arrival and reposition
 * events lead to a snap. The movement subscriptions last for one session, the camera's until
 * OnDestroy.
 */
#include "story/dialogue/subtitle_follower.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/cameras/headset_camera.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/math_utils.h"
#include "mission/navigation/player_movement_service.h"

namespace Grimhollow::Dialogue {

void SubtitleFollower::Describe(Smeltry::TypeBuilder<SubtitleFollower>& t) {
    t.Inject("playerMovementService", &SubtitleFollower::playerMovementService);
    t.Field("forwardTransform", &SubtitleFollower::forwardTransform);
    t.Field("textTransform", &SubtitleFollower::textTransform);
    t.Field("distanceInFront", &SubtitleFollower::distanceInFront);
    t.Field("clampAngleXRange", &SubtitleFollower::clampAngleXRange);
}

// Call this before the panel is enabled: OnEnable's snap does nothing without a head, and the
// follow would then start from the world origin.
void SubtitleFollower::SetTransforms(Smeltry::Transform* head, Smeltry::Transform* text) {
    forwardTransform = head;
    textTransform = text;
}

void SubtitleFollower::OnEnable() {
    SnapPosition();
}

void SubtitleFollower::Start() {
    if (Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance()) {
        reParented = camera->OnReParent.Add(this, [this] { SnapPosition(); });
    }
}

void SubtitleFollower::OnDestroy() {
    reParented = {};
    Unsubscribe();
}

void SubtitleFollower::HandleDependencyInjectionComplete() {
    // A new session's movement replaces the last one's.
    Unsubscribe();
    Gameplay::PlayerMovementService* movement = playerMovementService.Get();
    if (movement == nullptr) return;
    movementSubscriptions.Add(movement->OnArrived.Subscribe(this, &SubtitleFollower::SnapPosition));
    movementSubscriptions.Add(movement->OnRepositioned.Subscribe(this, &SubtitleFollower::SnapPosition));
    movementSubscriptions.Add(
        movement->OnMovingWithNode.Subscribe(this, &SubtitleFollower::SetIsMovingWithNode));
}

void SubtitleFollower::HandleDependenciesDestroyed() {
    Unsubscribe();
    // A ride cut short by the session's end must not leave the next scene's follow stiff.
    isMovingWithNode = false;
}

void SubtitleFollower::Unsubscribe() {
    movementSubscriptions.Clear();
}

glm::vec3 SubtitleFollower::Direction() const {
    const Smeltry::Transform* head = forwardTransform.Get();
    if (head == nullptr) return Smeltry::Vector3::forward();
    // The clamp needs signed degrees: a look 10 degrees up, written as 350, would be held at 30,
    // which is downwards.
    const glm::vec3 angles =
        VORN::Utils::MathUtils::NormalizeAngle180(Smeltry::Quaternion::EulerAngles(head->Rotation()));
    return Smeltry::Quaternion::Euler(clampAngleXRange.Clamp(angles.x), angles.y, 0.0f) *
           Smeltry::Vector3::forward();
}

void SubtitleFollower::SnapPosition() {
    const Smeltry::Transform* head = forwardTransform.Get();
    if (head == nullptr) return;
    origin = head->Position();
    subtitlePosition = origin + Direction() * distanceInFront;
}

void SubtitleFollower::LateUpdate() {
    const Smeltry::Transform* head = forwardTransform.Get();
    if (head == nullptr) return;
    Smeltry::Transform* self = GetTrellin()->GetTransform();
    const glm::vec3 angles =
        VORN::Utils::MathUtils::NormalizeAngle180(Smeltry::Quaternion::EulerAngles(head->Rotation()));
    self->SetRotation(Smeltry::Quaternion::Euler(angles.x, angles.y, 0.0f));
    const float dt = Smeltry::Time::unscaledDeltaTime();
    // The shares of the remaining gap closed in this frame, capped at 1 so that a long frame
    // cannot overshoot. At 72 frames a second they are about 0.021 for origin and 0.104 for the
    // panel.
    const float a = isMovingWithNode ? 1.0f : std::clamp(dt * 1.5f, 0.0f, 1.0f);
    const float b = isMovingWithNode ? 0.5f : std::clamp(dt * 7.5f, 0.0f, 1.0f);
    // Origin moves first, since the panel's goal is measured from its new value.
    origin += (head->Position() - origin) * a;
    subtitlePosition += (origin + Direction() * distanceInFront - subtitlePosition) * b;
    self->SetPosition(subtitlePosition);
    // Done after the panel has moved, so a text parented under it turns from its new place. The
    // sum below reduces to the text's position minus origin; at zero length there is no direction
    // to look along.
    if (Smeltry::Transform* text = textTransform.Get()) {
        // Facing away from the head, like a screen read from the front.
        const glm::vec3 away = 2.0f * text->Position() - origin - text->Position();
        if (glm::length(away) > 0.0f) text->SetRotation(Smeltry::Quaternion::LookRotation(away));
    }
}

}  // namespace Grimhollow::Dialogue
