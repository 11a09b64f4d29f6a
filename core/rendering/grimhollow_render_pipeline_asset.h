/*
 * Holds two asset references, filled from asset data through the reflected fields, and returns
 * them through the base class's virtual getters, so code that knows only the base pipeline still
 * gets this project's defaults.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/render_pipeline_asset.h"

namespace Grimhollow::Core::Rendering {

// The project's render pipeline: new objects get the game's own shader and material.
class GrimhollowRenderPipelineAsset final : public Smeltry::RenderPipelineAsset {
    SMELTRY_TYPE(GrimhollowRenderPipelineAsset, Smeltry::RenderPipelineAsset)
  public:
    static void Describe(Smeltry::TypeBuilder<GrimhollowRenderPipelineAsset>& t) {
        // The strings are the keys used in the asset data, so renaming one without changing the
        // data would leave its reference unfilled.
        t.Field("GrimhollowDefaultShader", &GrimhollowRenderPipelineAsset::GrimhollowDefaultShader);
        t.Field("GrimhollowDefaultMaterial", &GrimhollowRenderPipelineAsset::GrimhollowDefaultMaterial);
    }

    Smeltry::Shader* defaultShader() const override { return GrimhollowDefaultShader.Get(); }
    Smeltry::MaterialAsset* defaultMaterial() const override { return GrimhollowDefaultMaterial.Get(); }

  private:
    Smeltry::Ref<Smeltry::Shader> GrimhollowDefaultShader;
    Smeltry::Ref<Smeltry::MaterialAsset> GrimhollowDefaultMaterial;
};

}  // namespace Grimhollow::Core::Rendering
