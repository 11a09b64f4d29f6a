#pragma once

#include <cstdint>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

enum class RenderMode : std::int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI hierarchy. World-space canvases are placed in the scene like any object and
// take pointer rays through their event camera. Disabling the component hides the whole canvas
// and keeps rays from reaching it.
class Canvas : public Cogwork {
    SMELTRY_TYPE(Canvas, Cogwork)

  public:
    Canvas() = default;
    static void Describe(TypeBuilder<Canvas>& t) {
        t.Field("renderMode", &Canvas::renderMode_);
        t.Field("worldCamera", &Canvas::worldCamera_);
        t.Field("sortingOrder", &Canvas::sortingOrder_);
    }

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    // The camera pointer events are computed with (the event camera of a world-space canvas).
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = Ref<Camera>(camera); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

  private:
    RenderMode renderMode_ = RenderMode::WorldSpace;
    Ref<Camera> worldCamera_;
    int sortingOrder_ = 0;
};

}  // namespace Smeltry
