#include "engine/math/quaternion.h"

#include <cmath>
#include <glm/mat3x3.hpp>

#include "engine/math/mathf.h"

namespace Smeltry {

namespace {

// Two unit quaternions whose dot product is this close to 1 are the same rotation.
constexpr float kSameRotationDot = 1.0f - 0.000001f;

glm::quat Negated(const glm::quat& q) {
    return {-q.w, -q.x, -q.y, -q.z};
}

}  // namespace

glm::quat Quaternion::Normalize(const glm::quat& q) {
    const float length = std::sqrt(glm::dot(q, q));
    if (length < Mathf::Epsilon) return identity();
    return {q.w / length, q.x / length, q.y / length, q.z / length};
}

glm::quat Quaternion::AngleAxis(float degrees, const glm::vec3& axis) {
    const glm::vec3 unit = Vector3::Normalize(axis);
    if (unit == Vector3::zero()) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return {Mathf::Cos(half), unit.x * s, unit.y * s, unit.z * s};
}

glm::quat Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

glm::vec3 Quaternion::EulerAngles(const glm::quat& q) {
    // With R = Ry * Rx * Rz: R's forward column is (cos x sin y, -sin x, cos x cos y), and the y
    // components of its right and up columns are (sin z cos x, cos z cos x).
    const glm::mat3 m = glm::mat3_cast(Normalize(q));
    const glm::vec3& right = m[0];
    const glm::vec3& up = m[1];
    const glm::vec3& forward = m[2];

    const float cosX = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    float x = Mathf::Atan2(-forward.y, cosX);
    float y;
    float z;
    if (cosX > 0.00001f) {
        y = Mathf::Atan2(forward.x, forward.z);
        z = Mathf::Atan2(right.y, up.y);
    } else {
        // Gimbal lock: only y - z (looking down) or y + z (looking up) is defined; put it all in y.
        // With z = 0, right = (cos y, 0, -sin y).
        y = Mathf::Atan2(-right.z, right.x);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = Mathf::Repeat(radians * Mathf::Rad2Deg, 360.0f);
        // Repeat can round a tiny negative angle up to 360 itself.
        return degrees >= 360.0f ? 0.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat Quaternion::FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 f = Vector3::Normalize(from);
    const glm::vec3 t = Vector3::Normalize(to);
    if (f == Vector3::zero() || t == Vector3::zero()) return identity();
    const float d = Vector3::Dot(f, t);
    if (d >= kSameRotationDot) return identity();
    if (d <= -kSameRotationDot) {
        // Opposite directions: half a turn about any axis perpendicular to `from`.
        glm::vec3 axis = Vector3::Cross(Vector3::right(), f);
        if (Vector3::SqrMagnitude(axis) < 0.000001f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    // The quaternion (1 + cos θ, sin θ · n) is the rotation by θ about n, scaled; normalising gives
    // the half-angle form without any trigonometry.
    const glm::vec3 c = Vector3::Cross(f, t);
    return Normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat Quaternion::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = Vector3::Normalize(forward);
    if (f == Vector3::zero()) return identity();
    // Left-handed: right = up × forward.
    glm::vec3 r = Vector3::Normalize(Vector3::Cross(up, f));
    if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    const glm::vec3 u = Vector3::Cross(f, r);
    glm::mat3 basis;
    basis[0] = r;
    basis[1] = u;
    basis[2] = f;
    return Normalize(glm::quat_cast(basis));
}

glm::quat Quaternion::Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::quat Quaternion::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat target = b;
    float cosine = glm::dot(a, b);
    if (cosine < 0.0f) {
        target = Negated(b);
        cosine = -cosine;
    }
    if (cosine > kSameRotationDot) return LerpUnclamped(a, target, t);
    const float angle = std::acos(Mathf::Min(cosine, 1.0f));
    const float sine = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sine;
    const float wb = std::sin(t * angle) / sine;
    return Normalize(glm::quat(wa * a.w + wb * target.w, wa * a.x + wb * target.x, wa * a.y + wb * target.y,
                               wa * a.z + wb * target.z));
}

glm::quat Quaternion::Lerp(const glm::quat& a, const glm::quat& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

glm::quat Quaternion::LerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    const glm::quat target = glm::dot(a, b) < 0.0f ? Negated(b) : b;
    const float s = 1.0f - t;
    return Normalize(glm::quat(s * a.w + t * target.w, s * a.x + t * target.x, s * a.y + t * target.y,
                               s * a.z + t * target.z));
}

glm::quat Quaternion::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const glm::quat& a, const glm::quat& b) {
    const float d = Mathf::Min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > kSameRotationDot ? 0.0f : Mathf::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

}  // namespace Smeltry
