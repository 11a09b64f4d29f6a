#pragma once

#include <vector>

#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"

namespace Smeltry {

// Draws a skinned mesh whose blend shapes (morph targets) are weighted 0 to 100.
class SkinnedMeshRenderer : public Renderer {
    SMELTRY_TYPE(SkinnedMeshRenderer, Renderer)

  public:
    SkinnedMeshRenderer() = default;
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
        t.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights_);
    }

    // The mesh's number of blend shapes; setting it stands in for assigning a mesh (weights of new
    // shapes start at 0).
    int BlendShapeCount() const { return static_cast<int>(blendShapeWeights_.size()); }
    void SetBlendShapeCount(int count);
    // Throw ArgumentOutOfRangeException for an index outside the mesh's blend shapes.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

  private:
    std::vector<float> blendShapeWeights_;
};

}  // namespace Smeltry
