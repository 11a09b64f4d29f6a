/*
 * Holds two plain values for a collider, its surface material and whether impact effects should
 * attach to it, and registers both by name so they can be reached through reflection as well as
 * through the getters.
 */
#pragma once

#include "core/config/collider_surface_material.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {

class ColliderMaterialProvider : public Smeltry::Cogwork {
    SMELTRY_TYPE(ColliderMaterialProvider, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ColliderMaterialProvider>& t) {
        t.Field("surfaceMaterial", &ColliderMaterialProvider::surfaceMaterial);
        t.Field("shouldAttachImpactVfx", &ColliderMaterialProvider::shouldAttachImpactVfx);
    }

    ColliderSurfaceMaterial SurfaceMaterial() const { return surfaceMaterial; }
    bool ShouldAttachImpactVfx() const { return shouldAttachImpactVfx; }

    // Until something sets it, the surface reads as Default and impact effects are not attached.
    ColliderSurfaceMaterial surfaceMaterial = ColliderSurfaceMaterial::Default;
    bool shouldAttachImpactVfx = false;
};

}  // namespace Grimhollow::Gameplay
