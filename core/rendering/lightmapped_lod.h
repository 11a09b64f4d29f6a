#pragma once

#include "engine/object/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Rendering {

// Lets the renderers of a lower level of detail share the baked lighting of level 0: when it is
// created, each renderer of its own renderer's level takes the lightmap settings of the renderer
// at the same position in level 0. Lightmaps are baked for level 0 only.
class LightmappedLOD : public Smeltry::Cogwork {
    SMELTRY_TYPE(LightmappedLOD, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<LightmappedLOD>&) {}

  protected:
    void Awake() override;

  private:
    Smeltry::Ref<Smeltry::Renderer> currentRenderer;
};

}  // namespace Grimhollow::Core::Rendering
