#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/canvas.h"

namespace Grimhollow::Core::VR {

// Puts a canvas in world space, level in front of the headset at `distance`, facing the same way
// as the player looks, whenever it is enabled.
class VRCanvas : public Smeltry::Cogwork {
    SMELTRY_TYPE(VRCanvas, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<VRCanvas>& t) {
        t.Field("distance", &VRCanvas::distance);
        t.Field("scale", &VRCanvas::scale);
        t.Field("canvas", &VRCanvas::canvas);
    }

    float distance = 3.0f;
    float scale = 1.0f;
    // Found on the same object when not set.
    Smeltry::Ref<Smeltry::Canvas> canvas;

  protected:
    void OnEnable() override;
};

}  // namespace Grimhollow::Core::VR
