/*
 * Turns an arrow into three calls to an installed line drawer, using a colour that stays set
 * between calls. Drawer and colour are shared by the whole process, so one caller's change affects
 * the next.
 */
#include "foundation/scene_components/gizmo_utils.h"

#include <utility>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Grimhollow::Utils {
namespace {

struct DrawingState {
    GizmoUtils::LineDrawer drawer;
    Smeltry::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// Built on first use, so it is ready however early a caller runs.
DrawingState& State() {
    static DrawingState state;
    return state;
}

}  // namespace

void GizmoUtils::SetLineDrawer(LineDrawer drawer) {
    State().drawer = std::move(drawer);
}

void GizmoUtils::SetColor(const Smeltry::Color& colour) {
    State().colour = colour;
}

const Smeltry::Color& GizmoUtils::CurrentColor() {
    return State().colour;
}

void GizmoUtils::DrawArrow(const glm::vec3& position, const glm::vec3& direction, float arrowHeadLength,
                           float arrowHeadAngle) {
    const DrawingState& state = State();
    if (!state.drawer) return;
    const glm::quat look = Smeltry::Quaternion::LookRotation(direction);
    // Rotations apply right to left: forward is first turned about y, then aimed along direction.
    // With angle 20 the turns are 200 and 160 degrees, giving two unit vectors that point back
    // either side of the shaft.
    const glm::vec3 right =
        look * Smeltry::Quaternion::Euler(0.0f, 180.0f + arrowHeadAngle, 0.0f) * Smeltry::Vector3::forward();
    const glm::vec3 left =
        look * Smeltry::Quaternion::Euler(0.0f, 180.0f - arrowHeadAngle, 0.0f) * Smeltry::Vector3::forward();
    const glm::vec3 end = position + direction;
    state.drawer(position, end, state.colour);
    state.drawer(end, end + right * arrowHeadLength, state.colour);
    state.drawer(end, end + left * arrowHeadLength, state.colour);
}

void GizmoUtils::DrawArrow(const glm::vec3& position, const glm::vec3& direction,
                           const Smeltry::Color& colour, float arrowHeadLength, float arrowHeadAngle) {
    // The colour is stored, not passed along, so it remains after this arrow.
    SetColor(colour);
    DrawArrow(position, direction, arrowHeadLength, arrowHeadAngle);
}

}  // namespace Grimhollow::Utils
