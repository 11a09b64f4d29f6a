#pragma once

#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/render/material_asset.h"
#include "engine/render/shader.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// A pass a renderer runs besides drawing (ambient occlusion and the like), switched by name.
struct RendererFeature {
    std::string name;
    bool isActive = true;

    void SetActive(bool active) { isActive = active; }

    static void Describe(TypeBuilder<RendererFeature>& t);
};

// One renderer of a pipeline, with the features it runs.
struct RendererData {
    std::vector<RendererFeature> rendererFeatures;

    static void Describe(TypeBuilder<RendererData>& t);
};

// Base of a project's render pipeline settings: the shader and material new objects are given (this
// base names none), and what the pipeline renders at. Nothing is drawn headlessly; the settings are
// kept for the code that changes and reads them. The one in use is GraphicsSettings'.
class RenderPipelineAsset : public Asset {
    SMELTRY_TYPE(RenderPipelineAsset, Asset)

  public:
    RenderPipelineAsset() = default;
    static void Describe(TypeBuilder<RenderPipelineAsset>& t);

    virtual Shader* defaultShader() const { return nullptr; }
    virtual MaterialAsset* defaultMaterial() const { return nullptr; }

    // The eye buffers' scale, 0.1 to 2 (values outside are clamped).
    float renderScale() const { return renderScale_; }
    void SetRenderScale(float scale);
    // Samples per pixel: 1 (off), 2, 4 or 8; another count becomes the nearest of those below it.
    int msaaSampleCount() const { return msaaSampleCount_; }
    void SetMsaaSampleCount(int samples);

    bool supportsMainLightShadows() const { return supportsMainLightShadows_; }
    void SetSupportsMainLightShadows(bool value) { supportsMainLightShadows_ = value; }
    bool supportsAdditionalLightShadows() const { return supportsAdditionalLightShadows_; }
    void SetSupportsAdditionalLightShadows(bool value) { supportsAdditionalLightShadows_ = value; }
    bool supportsSoftShadows() const { return supportsSoftShadows_; }
    void SetSupportsSoftShadows(bool value) { supportsSoftShadows_ = value; }
    // Shadow-map sizes in texels.
    int mainLightShadowmapResolution() const { return mainLightShadowmapResolution_; }
    void SetMainLightShadowmapResolution(int texels) { mainLightShadowmapResolution_ = texels; }
    int additionalLightsShadowmapResolution() const { return additionalLightsShadowmapResolution_; }
    void SetAdditionalLightsShadowmapResolution(int texels) { additionalLightsShadowmapResolution_ = texels; }
    // 1 to 4 cascades (clamped).
    int shadowCascadeCount() const { return shadowCascadeCount_; }
    void SetShadowCascadeCount(int count);
    // Metres from the camera that shadows reach; 0 or more.
    float shadowDistance() const { return shadowDistance_; }
    void SetShadowDistance(float metres);

    // Whether draws are batched by shader; on unless switched off.
    bool useSrpBatcher() const { return useSrpBatcher_; }
    void SetUseSrpBatcher(bool value) { useSrpBatcher_ = value; }

    // The pipeline's renderers; their features are switched in place.
    std::vector<RendererData>& rendererDataList() { return rendererDataList_; }
    const std::vector<RendererData>& rendererDataList() const { return rendererDataList_; }

    // Content may write values outside the ranges above; they are brought into them as the setters
    // would.
    void OnAfterDeserialize();

  private:
    float renderScale_ = 1.0f;
    int msaaSampleCount_ = 1;
    bool supportsMainLightShadows_ = true;
    bool supportsAdditionalLightShadows_ = true;
    bool supportsSoftShadows_ = false;
    int mainLightShadowmapResolution_ = 2048;
    int additionalLightsShadowmapResolution_ = 2048;
    int shadowCascadeCount_ = 1;
    float shadowDistance_ = 50.0f;
    bool useSrpBatcher_ = true;
    std::vector<RendererData> rendererDataList_;
};

}  // namespace Smeltry
