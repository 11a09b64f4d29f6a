#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/reflect/type_registry.h"
#include "engine/scene/component.h"

namespace Smeltry {

// The layout rectangle of a UI object, beside its Transform: where the rectangle sits relative to
// its anchors and how much bigger or smaller it is than the space between them.
//
// Geometry: the rectangle lies in the object's local XY plane (facing +Z), sizeDelta wide and high,
// with the pivot (0..1 on each axis, the centre by default) at the Transform's origin. Its place in
// the world is the Transform's: position, rotation and scale. Stretching anchors are not modelled,
// so sizeDelta is the rectangle's size.
class RectTransform final : public Component {
    SMELTRY_TYPE(RectTransform, Component)

  public:
    // A rectangle in the object's local units: its lower-left corner and its size.
    struct LocalRect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float xMin() const { return x; }
        float yMin() const { return y; }
        float xMax() const { return x + width; }
        float yMax() const { return y + height; }
        bool Contains(const glm::vec2& point) const {
            return point.x >= xMin() && point.x <= xMax() && point.y >= yMin() && point.y <= yMax();
        }
    };

    RectTransform() = default;
    static void Describe(TypeBuilder<RectTransform>& t) {
        t.Field("anchoredPosition3D", &RectTransform::anchoredPosition3D_);
        t.Field("sizeDelta", &RectTransform::sizeDelta_);
        t.Field("pivot", &RectTransform::pivot_);
    }

    glm::vec2 anchoredPosition() const { return {anchoredPosition3D_.x, anchoredPosition3D_.y}; }
    // Keeps the depth.
    void SetAnchoredPosition(const glm::vec2& value) {
        anchoredPosition3D_.x = value.x;
        anchoredPosition3D_.y = value.y;
    }
    const glm::vec3& anchoredPosition3D() const { return anchoredPosition3D_; }
    void SetAnchoredPosition3D(const glm::vec3& value) { anchoredPosition3D_ = value; }
    const glm::vec2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& value) { sizeDelta_ = value; }
    const glm::vec2& pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& value) { pivot_ = value; }

    // The rectangle in local units, around the pivot.
    LocalRect rect() const {
        return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
    }
    // The four corners in world space: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    void GetWorldCorners(std::array<glm::vec3, 4>& corners) const { corners = GetWorldCorners(); }
    // The point of the rectangle's plane hit by the ray, in local units (z dropped), and the
    // distance along the ray to it. False when the ray runs parallel to the plane, starts behind
    // it, or the rectangle has no area.
    bool RaycastPlane(const glm::vec3& origin, const glm::vec3& direction, glm::vec2& localPoint,
                      float& distance) const;
    // A world point projected along the rectangle's normal onto its plane, in local units.
    glm::vec2 WorldToLocalPoint(const glm::vec3& world) const;

  private:
    glm::vec3 anchoredPosition3D_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    glm::vec2 pivot_{0.5f, 0.5f};
};

}  // namespace Smeltry
