#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/runtime/cogwork.h"

namespace Smeltry {

// Draws its object with a material. Nothing is drawn headlessly: the renderer holds the state that
// game code and tweens change.
class Renderer : public Cogwork {
    SMELTRY_TYPE(Renderer, Cogwork)

  public:
    Renderer() = default;

    // The material this renderer draws with, which other renderers may share.
    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    // Draws with `material` from now on, shared with whoever else holds it.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first access a copy of the shared one is made (an empty
    // material if there is none) and the renderer draws with it from then on, so changing it
    // changes no other renderer.
    Material& material();
    bool HasMaterialInstance() const { return hasInstance_; }

  private:
    std::shared_ptr<Material> sharedMaterial_;
    bool hasInstance_ = false;
};

}  // namespace Smeltry
