#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/math/color.h"

namespace Grimhollow::Utils {

// Arrow drawing for the editing tools' scene view. The view installs the line drawer; without one
// nothing is drawn, so calls cost nothing at run time.
struct GizmoUtils {
    using LineDrawer =
        std::function<void(const glm::vec3& from, const glm::vec3& to, const Smeltry::Color& colour)>;

    static void SetLineDrawer(LineDrawer drawer);
    // The colour of the lines drawn after it, as the view's drawing colour.
    static void SetColor(const Smeltry::Color& colour);
    static const Smeltry::Color& CurrentColor();

    // A line from `position` along `direction`, and two head lines from its end.
    static void DrawArrow(const glm::vec3& position, const glm::vec3& direction,
                          float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);
    static void DrawArrow(const glm::vec3& position, const glm::vec3& direction, const Smeltry::Color& colour,
                          float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f);
};

}  // namespace Grimhollow::Utils
