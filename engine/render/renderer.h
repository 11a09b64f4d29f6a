#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// How a renderer takes light from the baked light probes.
enum class LightProbeUsage : int { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };

// Draws its object with a material. Nothing is drawn headlessly: the renderer holds the state that
// game code and tweens change.
class Renderer : public Cogwork {
    SMELTRY_TYPE(Renderer, Cogwork)

  public:
    Renderer() = default;
    static void Describe(TypeBuilder<Renderer>& t);

    // The material this renderer draws with, which other renderers may share.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    // Draws with `material` from now on, shared with whoever else holds it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first access a copy of the shared one is made (an empty
    // material if there is none) and the renderer draws with it from then on, so changing it
    // changes no other renderer.
    Material& material();
    bool HasMaterialInstance() const { return hasInstance_; }

    // Baked lighting: which lightmap the renderer reads (-1: none) and where in it, as
    // (scale x, scale y, offset x, offset y); the same for the real-time lightmap.
    LightProbeUsage lightProbeUsage() const { return lightProbeUsage_; }
    void SetLightProbeUsage(LightProbeUsage usage) { lightProbeUsage_ = usage; }
    int lightmapIndex() const { return lightmapIndex_; }
    void SetLightmapIndex(int index) { lightmapIndex_ = index; }
    const glm::vec4& lightmapScaleOffset() const { return lightmapScaleOffset_; }
    void SetLightmapScaleOffset(const glm::vec4& scaleOffset) { lightmapScaleOffset_ = scaleOffset; }
    int realtimeLightmapIndex() const { return realtimeLightmapIndex_; }
    void SetRealtimeLightmapIndex(int index) { realtimeLightmapIndex_ = index; }
    const glm::vec4& realtimeLightmapScaleOffset() const { return realtimeLightmapScaleOffset_; }
    void SetRealtimeLightmapScaleOffset(const glm::vec4& scaleOffset) {
        realtimeLightmapScaleOffset_ = scaleOffset;
    }

  private:
    std::shared_ptr<Material> sharedMaterial_;
    bool hasInstance_ = false;
    LightProbeUsage lightProbeUsage_ = LightProbeUsage::BlendProbes;
    int lightmapIndex_ = -1;
    glm::vec4 lightmapScaleOffset_{1.0f, 1.0f, 0.0f, 0.0f};
    int realtimeLightmapIndex_ = -1;
    glm::vec4 realtimeLightmapScaleOffset_{1.0f, 1.0f, 0.0f, 0.0f};
};

}  // namespace Smeltry
