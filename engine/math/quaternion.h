#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/vector3.h"

namespace Smeltry {

// The engine's meanings for glm::quat (degrees at the API, left-handed, Y up, +Z forward). The
// arithmetic is glm's: q * v rotates v, a * b applies b first. A positive angle about an axis turns
// clockwise seen looking along the axis, so AngleAxis(90, up) * forward = right.
struct Quaternion {
    static glm::quat identity() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

    // Rotation by `degrees` about `axis` (normalised here; identity for a zero axis).
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    // Euler angles in degrees, applied Z first, then X, then Y: Euler(x, y, z) = Y * X * Z. That is
    // roll, then pitch (positive looks down), then yaw (positive turns right).
    static glm::quat Euler(float x, float y, float z);
    static glm::quat Euler(const glm::vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of q in degrees, each in [0, 360), such that Euler(EulerAngles(q)) gives q's
    // rotation. Looking straight up or down, yaw and roll share one axis; then z is 0.
    static glm::vec3 EulerAngles(const glm::quat& q);

    // The rotation whose +Z is `forward` and whose +Y is as close to `up` as possible. Identity for a
    // zero forward; when forward and up are parallel, the shortest turn from +Z to forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Vector3::up());
    // The shortest rotation taking direction `from` to direction `to`.
    static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

    // Spherical interpolation the short way round; t clamped to [0, 1] unless unclamped.
    static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    // Normalised linear interpolation ("nlerp") the short way round: cheaper than Slerp, with a
    // speed that is not constant.
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
    // Turns `from` towards `to` by at most maxDegreesDelta, arriving exactly at `to`.
    static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);

    // The angle in degrees of the rotation between a and b, 0 to 180.
    static float Angle(const glm::quat& a, const glm::quat& b);
    static float Dot(const glm::quat& a, const glm::quat& b) { return glm::dot(a, b); }
    static glm::quat Inverse(const glm::quat& q) { return glm::inverse(q); }
    static glm::quat Normalize(const glm::quat& q);
};

}  // namespace Smeltry
