#include "engine/render/renderer.h"

namespace Smeltry {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    hasInstance_ = false;
}

Material& Renderer::material() {
    if (!hasInstance_) {
        auto instance =
            sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        instance->SetName(instance->Name() + " (Instance)");
        sharedMaterial_ = std::move(instance);
        hasInstance_ = true;
    }
    return *sharedMaterial_;
}

}  // namespace Smeltry
