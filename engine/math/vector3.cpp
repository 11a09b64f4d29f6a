/*
 * Implements the vector operations that need a root, a guard or several steps, on top of the
 * inline ones in the header. Zero or very short vectors are caught before they reach a division.
 * Nothing is stored between calls: SmoothDamp's memory is the velocity its caller passes by
 * reference and must keep from one step to the next.
 */
#include "engine/math/vector3.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/object/time.h"

namespace Smeltry {

namespace {

// Below this length a vector has no trustworthy direction.
constexpr float kNormalizeEpsilon = 0.00001f;
// Below this product of squared lengths an angle between two vectors means nothing.
constexpr float kAngleEpsilon = 1e-15f;

}  // namespace

float Vector3::Magnitude(const glm::vec3& v) {
    return std::sqrt(SqrMagnitude(v));
}

glm::vec3 Vector3::Normalize(const glm::vec3& v) {
    const float length = Magnitude(v);
    // A NaN length fails this comparison too, and so gives zero.
    return length > kNormalizeEpsilon ? v / length : zero();
}

glm::vec3 Vector3::ClampMagnitude(const glm::vec3& v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    // Comparing squares spares the root for vectors within the limit. An infinite limit never
    // clamps, which SmoothDamp relies on.
    if (sqr > maxLength * maxLength) return v * (maxLength / std::sqrt(sqr));
    return v;
}

float Vector3::Angle(const glm::vec3& from, const glm::vec3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < kAngleEpsilon) return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, outside the arccosine's
    // domain.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    // Only the sign of the dot product counts, so the axis need not be unit length.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

glm::vec3 Vector3::Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::vec3 Vector3::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 toTarget = target - current;
    const float sqrDistance = SqrMagnitude(toTarget);
    // The zero test stands apart so that a negative step from the target itself does not divide
    // zero by zero.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // A negative step moves away from the target.
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

glm::vec3 Vector3::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                              float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, Time::deltaTime());
}

glm::vec3 Vector3::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                              float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

glm::vec3 Vector3::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A Taylor approximation of exp(-x), accurate for the small steps a frame takes.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // The speed limit applies to the whole vector, not per axis.
    const glm::vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const glm::vec3 limitedTarget = current - change;

    // temp needs the old velocity, so it is computed before velocity is overwritten. From rest at
    // 0 towards 10 with smoothTime 0.5 and deltaTime 0.1: omega is 4, decay about 0.670, change
    // -10 and temp -4, giving a velocity of about 10.7 and a position of about 0.62.
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = limitedTarget + (change + temp) * decay;

    // Never overshoot: arriving ends the motion.
    if (Dot(target - current, output - target) > 0.0f) {
        // The dot product is positive once output lies beyond the real target as seen from
        // current.
        output = target;
        velocity = zero();
    }
    return output;
}

glm::vec3 Vector3::Project(const glm::vec3& v, const glm::vec3& onNormal) {
    const float sqr = SqrMagnitude(onNormal);
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length stands in for normalizing onNormal, without a root.
    return onNormal * (Dot(v, onNormal) / sqr);
}

glm::vec3 Vector3::ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
    const float sqr = SqrMagnitude(planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

}  // namespace Smeltry
