/*
 * Registers the renderer's lighting fields and manages its material, which is either shared or its
 * own copy. `hasInstance_` tells which of the two `sharedMaterial_` holds.
 */
#include "engine/render/renderer.h"

#include "engine/reflect/type_registry.h"

namespace Smeltry {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Field("lightProbeUsage", &Renderer::lightProbeUsage_);
    t.Field("lightmapIndex", &Renderer::lightmapIndex_);
    t.Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset_);
    t.Field("realtimeLightmapIndex", &Renderer::realtimeLightmapIndex_);
    t.Field("realtimeLightmapScaleOffset", &Renderer::realtimeLightmapScaleOffset_);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    // The new material may belong to others too, so the next `material()` has to copy again.
    hasInstance_ = false;
}

Material& Renderer::material() {
    if (!hasInstance_) {
        auto instance =
            sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        instance->SetName(instance->Name() + " (Instance)");
        // Only this renderer's pointer moves to the copy; other holders keep the original.
        sharedMaterial_ = std::move(instance);
        hasInstance_ = true;
    }
    return *sharedMaterial_;
}

}  // namespace Smeltry
