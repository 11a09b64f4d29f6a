/*
 * Update handles the cursor toggle first, then mouse look, then walking, so a toggle takes effect
 * on the look of the same frame. Toggle and look work only outside VR, while walking depends on
 * the debug switch alone. Yaw turns the body and pitch turns only the head, so looking up or down
 * leaves the body's walking direction unchanged. Look runs on unscaled time and walking on game
 * time, so slowing the game slows only the walk.
 */
#include "core/vr/vr_fps_movement_behaviour.h"

#include <glm/geometric.hpp>

#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "core/platform/platform_utility.h"
#include "debug/grimhollow_debug_actions.h"
#include "engine/input/cursor.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/time.h"

namespace Grimhollow::Core::VR::Rig {

namespace {

using DebugActions = Input::MapwrightConsts::Actions::Debug;

// Dropping y shortens a tilted vector, so it is brought back to length 1: (0, 0.8, 0.6) becomes
// (0, 0, 1). A nearly vertical vector has no usable horizontal direction and gives zero, which
// means no movement instead of a division by almost nothing.
glm::vec3 Flattened(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// Brings an angle into -180 to 180, so 350 becomes -10. Without this, the pitch clamp in Update
// would read a slight tilt stored as 350 as far beyond 85 and throw the head to its limit.
float NormalisedAngle(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

void VrFpsMovementBehaviour::Describe(Smeltry::TypeBuilder<VrFpsMovementBehaviour>& t) {
    t.Field("forwardSpeed", &VrFpsMovementBehaviour::forwardSpeed);
    t.Field("sidewaySpeed", &VrFpsMovementBehaviour::sidewaySpeed);
    t.Field("lookHorizontalSpeed", &VrFpsMovementBehaviour::lookHorizontalSpeed);
    t.Field("lookVerticalSpeed", &VrFpsMovementBehaviour::lookVerticalSpeed);
    t.Field("headHeight", &VrFpsMovementBehaviour::headHeight);
    t.Field("head", &VrFpsMovementBehaviour::head);
    t.Field("inputConsumer", &VrFpsMovementBehaviour::inputConsumer);
    t.Field("enableRotation", &VrFpsMovementBehaviour::enableRotation);
    t.Field("velocity", &VrFpsMovementBehaviour::velocity);
}

void VrFpsMovementBehaviour::Start() {
    // Start comes later than Awake, so an enable made between creation and the first frame does
    // not last.
    SetEnabled(false);
}

void VrFpsMovementBehaviour::Update() {
    const bool inVr = Platform::PlatformUtility::IsVr();
    const Input::InputConsumer* consumer = inputConsumer.Get();
    // Without a consumer each axis reads as zero, so the look and walk code below needs no null
    // checks of its own.
    const auto axis = [consumer](int action) {
        return consumer != nullptr ? consumer->GetAxis(action) : 0.0f;
    };

    if (!inVr && consumer != nullptr && consumer->GetButtonDown(DebugActions::TOGGLECURSOR)) {
        enableRotation = !enableRotation;
        Smeltry::Cursor::SetVisible(!enableRotation);
        Smeltry::Cursor::SetLockState(enableRotation ? Smeltry::CursorLockMode::Locked
                                                     : Smeltry::CursorLockMode::None);
    }

    Smeltry::Transform* body = GetTransform();
    if (!inVr) {
        if (Smeltry::Transform* headTransform = head.Get()) {
            // Written with mouse look off too, so the head keeps its height whatever the toggle
            // says.
            headTransform->SetLocalPosition({0.0f, headHeight, 0.0f});
            if (enableRotation) {
                const float dt = Smeltry::Time::unscaledDeltaTime();
                glm::vec3 euler = Smeltry::Quaternion::EulerAngles(headTransform->LocalRotation());
                float pitch = NormalisedAngle(euler.x);
                // At full axis and the default 90 degrees per second, a 0.02 s frame changes the
                // pitch by 1.8 degrees. Stopping at 85 keeps clear of 90, where yaw and roll can
                // no longer be told apart when the angles are read back next frame.
                pitch = Smeltry::Mathf::Clamp(pitch - axis(DebugActions::LOOKAXISY) * lookVerticalSpeed * dt,
                                              -85.0f, 85.0f);
                headTransform->SetLocalRotation(Smeltry::Quaternion::Euler(pitch, euler.y, euler.z));
                glm::vec3 bodyEuler = Smeltry::Quaternion::EulerAngles(body->Rotation());
                bodyEuler.y += axis(DebugActions::LOOKAXISX) * lookHorizontalSpeed * dt;
                body->SetRotation(Smeltry::Quaternion::Euler(bodyEuler));
            }
        }
    }

    if (Debug::GrimhollowDebugActions::AllowFreeMovement()) {
        const float dt = Smeltry::Time::deltaTime();
        const glm::vec3 flatForward = Flattened(body->Forward());
        const glm::vec3 flatRight = Flattened(body->Right());
        // The two directions are scaled separately and the sum is not limited, so full input on
        // both axes at the default 3 and 2 m/s moves diagonally at about 3.6 m/s.
        body->SetPosition(body->Position() + flatForward * axis(DebugActions::MOVEAXISY) * forwardSpeed * dt +
                          flatRight * axis(DebugActions::MOVEAXISX) * sidewaySpeed * dt);
    }
}

}  // namespace Grimhollow::Core::VR::Rig
