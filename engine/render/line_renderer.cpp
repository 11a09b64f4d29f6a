/*
 * Registers the line's fields by name and resizes, reads and writes its points, checking each
 * index against the current count.
 */
#include "engine/render/line_renderer.h"

#include <cstddef>

#include "engine/object/exceptions.h"

namespace Smeltry {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Field("positions", &LineRenderer::positions_);
    t.Field("startColor", &LineRenderer::startColor_);
    t.Field("endColor", &LineRenderer::endColor_);
    t.Field("widthMultiplier", &LineRenderer::widthMultiplier_);
}

void LineRenderer::SetPositionCount(int count) {
    // A count of zero or less empties the line. Growing from 2 to 3 keeps both points and adds
    // one.
    positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u, glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) throw ArgumentOutOfRangeException("index");
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    // Checked before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= positionCount()) throw ArgumentOutOfRangeException("index");
    positions_[static_cast<std::size_t>(index)] = position;
}

}  // namespace Smeltry
