#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/reflect/type_registry.h"
#include "engine/runtime/component.h"

namespace Smeltry {

// The layout rectangle of a UI object, beside its Transform: where the rectangle sits relative to
// its anchors and how much bigger or smaller it is than the space between them.
class RectTransform final : public Component {
    SMELTRY_TYPE(RectTransform, Component)

  public:
    RectTransform() = default;
    static void Describe(TypeBuilder<RectTransform>& t) {
        t.Field("anchoredPosition3D", &RectTransform::anchoredPosition3D_);
        t.Field("sizeDelta", &RectTransform::sizeDelta_);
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

  private:
    glm::vec3 anchoredPosition3D_{0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace Smeltry
