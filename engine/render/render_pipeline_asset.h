#pragma once

#include "engine/data/asset.h"
#include "engine/render/material_asset.h"
#include "engine/render/shader.h"

namespace Smeltry {

// Base of a project's render pipeline settings. A pipeline names the shader and material new
// objects are given; this base names none.
class RenderPipelineAsset : public Asset {
    SMELTRY_TYPE(RenderPipelineAsset, Asset)

  public:
    RenderPipelineAsset() = default;

    virtual Shader* defaultShader() const { return nullptr; }
    virtual MaterialAsset* defaultMaterial() const { return nullptr; }
};

}  // namespace Smeltry
