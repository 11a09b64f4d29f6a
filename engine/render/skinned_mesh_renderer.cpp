/*
 * Keeps one weight per blend shape in a vector whose length is the shape count, so resizing it
 * changes which indices are accepted.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/object/exceptions.h"

namespace Smeltry {

void SkinnedMeshRenderer::SetBlendShapeCount(int count) {
    // Shrinking drops the weights past the new count, and a negative count counts as 0.
    blendShapeWeights_.resize(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= BlendShapeCount()) throw ArgumentOutOfRangeException("index");
    return blendShapeWeights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= BlendShapeCount()) throw ArgumentOutOfRangeException("index");
    blendShapeWeights_[static_cast<std::size_t>(index)] = weight;
}

}  // namespace Smeltry
