/*
 * Measures how far the head has strayed sideways from the guard's own position and turns that one
 * distance into two strengths: the alpha of the marker and arrow, and the opacity of the view's
 * blackout. Update does this anew each frame, so walking back undoes both.
 */
#include "mission/player/player_guard.h"

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay {

PlayerGuard::PlayerGuard() : alphaId(Smeltry::Shader::PropertyToID("_Alpha")) {}

void PlayerGuard::Describe(Smeltry::TypeBuilder<PlayerGuard>& t) {
    t.Field("head", &PlayerGuard::head);
    t.Field("standingPoint", &PlayerGuard::standingPoint);
    t.Field("arrow", &PlayerGuard::arrow);
    t.Field("arrowParent", &PlayerGuard::arrowParent);
    t.Field("arrowDistance", &PlayerGuard::arrowDistance);
    t.Field("maximumBlackoutOpacity", &PlayerGuard::maximumBlackoutOpacity);
    t.Field("standingPointAlphaRange", &PlayerGuard::standingPointAlphaRange);
    t.Field("blackoutRange", &PlayerGuard::blackoutRange);
}

void PlayerGuard::Update() {
    Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance();
    const Smeltry::Transform* tracked = head.Get();
    if (camera == nullptr || tracked == nullptr) return;

    const glm::vec3 guardPosition = GetTransform()->Position();
    glm::vec3 headPosition = tracked->Position();
    // Puts the head at the guard's height, which leaves only the horizontal part of the distance.
    headPosition.y = guardPosition.y;
    const float distance = Smeltry::Vector3::Distance(guardPosition, headPosition);

    // With the default range of 1 to 1.5 m, a distance of 1.25 m gives 0.5.
    const float alpha = standingPointAlphaRange.InverseLerp(distance);
    for (Smeltry::Renderer* renderer : {standingPoint.Get(), arrow.Get()}) {
        if (renderer == nullptr) continue;
        renderer->SetEnabled(alpha > 0.0f);
        renderer->material().SetFloat(alphaId, alpha);
    }
    if (Core::Cameras::CameraBlackout* blackout = camera->CameraBlackout()) {
        // Set on every update, also at 0, so that the view clears again once the player is back in
        // range.
        blackout->SetGuardBlackoutOpacity(maximumBlackoutOpacity * blackoutRange.InverseLerp(distance));
    }
    Smeltry::Transform* pointer = arrowParent.Get();
    // A hidden arrow keeps its last pose; it is placed again in the same update that shows it.
    if (alpha <= 0.0f || pointer == nullptr) return;
    const glm::vec3 arrowPosition = tracked->Position() + tracked->Forward() * arrowDistance;
    pointer->SetPositionAndRotation(
        arrowPosition, Smeltry::Quaternion::LookRotation(guardPosition - arrowPosition, tracked->Up()));
}

}  // namespace Grimhollow::Gameplay
