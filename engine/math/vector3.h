#pragma once

#include <glm/vec3.hpp>

namespace Smeltry {

// The engine's meanings for glm::vec3: Y up, +Z forward, +X right, left-handed, angles in degrees.
// The data type stays glm's; this gathers the operations the game's scripts expect by name.
struct Vector3 {
    static constexpr glm::vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr glm::vec3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr glm::vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr glm::vec3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr glm::vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr glm::vec3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr glm::vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr glm::vec3 one() { return {1.0f, 1.0f, 1.0f}; }

    static float Dot(const glm::vec3& a, const glm::vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual component formula. In the left-handed frame it follows the left-hand rule:
    // Cross(up, forward) = right.
    static glm::vec3 Cross(const glm::vec3& a, const glm::vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static glm::vec3 Scale(const glm::vec3& a, const glm::vec3& b) { return a * b; }
    static float SqrMagnitude(const glm::vec3& v) { return Dot(v, v); }
    static float Magnitude(const glm::vec3& v);
    static float Distance(const glm::vec3& a, const glm::vec3& b) { return Magnitude(a - b); }
    // The unit vector along v, or zero when v is too short to have a reliable direction.
    static glm::vec3 Normalize(const glm::vec3& v);
    static glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);

    // Unsigned angle between two directions in degrees, 0 to 180; 0 when either is (near) zero.
    static float Angle(const glm::vec3& from, const glm::vec3& to);
    // Angle from `from` to `to`, positive when the turn is clockwise seen looking along `axis`
    // (the left-handed positive sense: a turn from forward to right about up is +90).
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
        return a + (b - a) * t;
    }
    // Moves in a straight line by at most maxDistanceDelta, arriving exactly at target.
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
    // Critically damped spring towards target; see Mathf::SmoothDamp. The short forms step by
    // Time::deltaTime().
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed);
    static glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                                float smoothTime, float maxSpeed, float deltaTime);

    // The part of v along onNormal (which need not be unit length); zero for a zero normal.
    static glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);
    // v with its part along planeNormal removed; v itself for a zero normal.
    static glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
    // Mirrors inDirection in the plane with the given (unit) normal.
    static glm::vec3 Reflect(const glm::vec3& inDirection, const glm::vec3& inNormal) {
        return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
    }
};

}  // namespace Smeltry
