#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/color.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"

namespace Smeltry {

// Draws a line through its points, its colour blended from the first point to the last. Nothing
// is drawn headlessly: the renderer keeps the points and colours that game code sets.
class LineRenderer : public Renderer {
    SMELTRY_TYPE(LineRenderer, Renderer)

  public:
    LineRenderer() = default;
    static void Describe(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; dropped points are forgotten.
    void SetPositionCount(int count);
    // Throws ArgumentOutOfRangeException naming "index" outside 0..positionCount-1.
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, const glm::vec3& position);

    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& value) { startColor_ = value; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& value) { endColor_ = value; }
    // The factor on the line's authored width (1: as authored).
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float value) { widthMultiplier_ = value; }

  private:
    std::vector<glm::vec3> positions_{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    float widthMultiplier_ = 1.0f;
};

}  // namespace Smeltry
