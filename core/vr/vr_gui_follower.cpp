/*
 * Each follow step eases an origin and a flat direction, and Place turns the pair into the menu's
 * pose. Place raises hasPositionSet, and a follow step that finds it raised skips its own easing
 * and then lowers it, so a snap made earlier in the frame is not eased away. A recenter starts
 * only when the vendor flag is up and the last follow step saw it down, which requestedRecenter
 * records.
 */
#include "core/vr/vr_gui_follower.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/async/waits.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/time.h"
#include "engine/vendor/vendor_runtime.h"

namespace Grimhollow::Core::VR::Rig {

namespace {

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// The result is in degrees. A vector without length counts as angle 0, so it does not pass a
// positive threshold, and the clamp stops rounding from pushing the cosine past 1, where the arc
// cosine is undefined.
float AngleBetween(const glm::vec2& a, const glm::vec2& b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0.0f;
    return Smeltry::Mathf::Acos(Smeltry::Mathf::Clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace

void VrGuiFollower::Describe(Smeltry::TypeBuilder<VrGuiFollower>& t) {
    t.Field("distanceInFront", &VrGuiFollower::distanceInFront);
    t.Field("originLerpPower", &VrGuiFollower::originLerpPower);
    t.Field("followDirection", &VrGuiFollower::followDirection);
    t.Field("directionLerpPower", &VrGuiFollower::directionLerpPower);
    t.Field("angleThreshold", &VrGuiFollower::angleThreshold);
    t.Field("snapPercentage", &VrGuiFollower::snapPercentage);
    t.Field("forwardTransform", &VrGuiFollower::forwardTransform);
    t.Field("origin", &VrGuiFollower::origin);
    t.Field("currentDirection", &VrGuiFollower::currentDirection);
    t.Field("targetDirection", &VrGuiFollower::targetDirection);
    t.Field("isFollowing", &VrGuiFollower::isFollowing);
    t.Field("hasPositionSet", &VrGuiFollower::hasPositionSet);
    t.Field("requestedRecenter", &VrGuiFollower::requestedRecenter);
}

void VrGuiFollower::Awake() {
    SnapPosition();
}

void VrGuiFollower::SnapPosition() {
    const Smeltry::Transform* followed = forwardTransform.Get();
    if (followed == nullptr) return;
    origin = followed->Position();
    if (followDirection) {
        // Setting both together leaves no turn to finish, so the menu faces the gaze at once.
        currentDirection = targetDirection = Flat(followed->Forward());
    } else {
        // Only the target changes here; currentDirection keeps its value and eases toward world
        // forward in later follow steps.
        targetDirection = {0.0f, 1.0f};
    }
    Place();
}

void VrGuiFollower::Place() {
    // The second component of a flat direction is world z, as Flat stores it.
    glm::vec3 direction(currentDirection.x, 0.0f, currentDirection.y);
    // Before the direction has eased anywhere (following off, first placement) the menu faces world
    // forward rather than a direction of no length.
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : Smeltry::Vector3::forward();
    Smeltry::Transform* transform = GetTransform();
    transform->SetRotation(Smeltry::Quaternion::LookRotation(direction));
    transform->SetPosition(origin + direction * distanceInFront);
    hasPositionSet = true;
}

void VrGuiFollower::LateUpdate() {
    if (Smeltry::VendorRuntime::shouldRecenter() && !requestedRecenter) {
        RecenterThenFollow().Forget(this);
        return;
    }
    FollowRest();
}

Smeltry::Task<> VrGuiFollower::RecenterThenFollow() {
    co_await Smeltry::DelayFrames(kRecenterDelayFrames);
    SnapPosition();
    // The snap has just raised hasPositionSet, so this call does no easing; it records the vendor
    // flag and lowers hasPositionSet again.
    FollowRest();
}

void VrGuiFollower::FollowRest() {
    // While the vendor flag stays up this remains true and LateUpdate keeps following; a new
    // recenter needs a follow step that sees the flag down first.
    requestedRecenter = Smeltry::VendorRuntime::shouldRecenter();
    const Smeltry::Transform* followed = forwardTransform.Get();
    if (!hasPositionSet && followed != nullptr) {
        const glm::vec3 target = followed->Position();
        // Unscaled time keeps the menu following while the game is paused. At the default power of
        // 5 a 1/72 s frame closes about 7% of the gap, and a 0.3 s frame is clamped from 1.5 to 1,
        // landing on the head instead of beyond it.
        origin +=
            (target - origin) * Smeltry::Mathf::Clamp01(originLerpPower * Smeltry::Time::unscaledDeltaTime());
        const glm::vec2 flat = Flat(followed->Forward());
        // The angle is measured from the eased direction, not from the target. Facing (0, 1) with
        // the gaze turned 100 degrees, the default 0.4 sets the target to about (0.39, 0.53), part
        // of the way along the straight line between them. That line shortens the vector, which
        // Place makes good by normalising.
        if (followDirection && AngleBetween(flat, currentDirection) > angleThreshold) {
            targetDirection =
                currentDirection + (flat - currentDirection) * Smeltry::Mathf::Clamp01(snapPercentage);
        }
        // This fraction is per frame and not scaled by time, unlike the origin's.
        currentDirection +=
            (targetDirection - currentDirection) * Smeltry::Mathf::Clamp01(directionLerpPower);
        Place();
    }
    hasPositionSet = false;
}

}  // namespace Grimhollow::Core::VR::Rig
