/*
 * Describes the pipeline settings to the type registry and keeps the ranged ones within their
 * limits. `Describe` hands out pointers to the members themselves, so values from content can
 * bypass the setters; `OnAfterDeserialize` then sends them through the same setters.
 */
#include "engine/render/render_pipeline_asset.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"

namespace Smeltry {

void RendererFeature::Describe(TypeBuilder<RendererFeature>& t) {
    t.Field("name", &RendererFeature::name).Public();
    t.Field("isActive", &RendererFeature::isActive).Public();
}

void RendererData::Describe(TypeBuilder<RendererData>& t) {
    t.Field("rendererFeatures", &RendererData::rendererFeatures).Public();
}

void RenderPipelineAsset::Describe(TypeBuilder<RenderPipelineAsset>& t) {
    // The registered names have no trailing underscore; content files use these names as keys.
    t.Field("renderScale", &RenderPipelineAsset::renderScale_);
    t.Field("msaaSampleCount", &RenderPipelineAsset::msaaSampleCount_);
    t.Field("supportsMainLightShadows", &RenderPipelineAsset::supportsMainLightShadows_);
    t.Field("supportsAdditionalLightShadows", &RenderPipelineAsset::supportsAdditionalLightShadows_);
    t.Field("supportsSoftShadows", &RenderPipelineAsset::supportsSoftShadows_);
    t.Field("mainLightShadowmapResolution", &RenderPipelineAsset::mainLightShadowmapResolution_);
    t.Field("additionalLightsShadowmapResolution",
            &RenderPipelineAsset::additionalLightsShadowmapResolution_);
    t.Field("shadowCascadeCount", &RenderPipelineAsset::shadowCascadeCount_);
    t.Field("shadowDistance", &RenderPipelineAsset::shadowDistance_);
    t.Field("rendererDataList", &RenderPipelineAsset::rendererDataList_);
}

void RenderPipelineAsset::SetRenderScale(float scale) {
    // Written so that NaN lands on the low end.
    renderScale_ = scale >= 0.1f ? std::min(scale, 2.0f) : 0.1f;
}

void RenderPipelineAsset::SetMsaaSampleCount(int samples) {
    // Tests the largest count first and so rounds down to a supported one: 7 gives 4, 3 gives 2,
    // and 0 or a negative count gives 1.
    msaaSampleCount_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
}

void RenderPipelineAsset::SetShadowCascadeCount(int count) {
    shadowCascadeCount_ = std::clamp(count, 1, 4);
}

void RenderPipelineAsset::SetShadowDistance(float metres) {
    // NaN fails the comparison and becomes 0, as negative distances do; there is no upper limit.
    shadowDistance_ = metres > 0.0f ? metres : 0.0f;
}

void RenderPipelineAsset::OnAfterDeserialize() {
    // Each setter reads the loaded value and writes it back in range, so a scale of 5 ends as 2.
    // Values already in range stay as they are.
    SetRenderScale(renderScale_);
    SetMsaaSampleCount(msaaSampleCount_);
    SetShadowCascadeCount(shadowCascadeCount_);
    SetShadowDistance(shadowDistance_);
}

}  // namespace Smeltry
