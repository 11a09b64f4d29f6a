#pragma once

#include "core/config/collider_surface_material.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay {

// Tells a bullet that stops on this object's collider what it is made of, for the impact's sound,
// particles and decal, and whether those stick to the object (so they move with it).
class ColliderMaterialProvider : public Smeltry::Cogwork {
    SMELTRY_TYPE(ColliderMaterialProvider, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ColliderMaterialProvider>& t) {
        t.Field("shouldAttachImpactVfx", &ColliderMaterialProvider::shouldAttachImpactVfx);
        t.Field("surfaceMaterial", &ColliderMaterialProvider::surfaceMaterial);
    }

    bool ShouldAttachImpactVfx() const { return shouldAttachImpactVfx; }
    ColliderSurfaceMaterial SurfaceMaterial() const { return surfaceMaterial; }
    void SetMaterial(ColliderSurfaceMaterial material) { surfaceMaterial = material; }

    bool shouldAttachImpactVfx = false;
    ColliderSurfaceMaterial surfaceMaterial = ColliderSurfaceMaterial::Default;
};

}  // namespace Grimhollow::Gameplay
