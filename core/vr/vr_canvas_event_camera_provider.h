#pragma once

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/canvas.h"

namespace Grimhollow::Core::VR {

// Keeps a world-space canvas's event camera on the pointing hand: the canvas takes the camera
// provided last when it starts, and every camera provided after.
class VrCanvasEventCameraProvider : public Smeltry::Cogwork {
    SMELTRY_TYPE(VrCanvasEventCameraProvider, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<VrCanvasEventCameraProvider>& t) {
        t.Field("canvas", &VrCanvasEventCameraProvider::canvas);
    }

    static void ProvideCamera(Smeltry::Camera* camera);

    // The camera provided last (null once it is destroyed).
    static inline Smeltry::Ref<Smeltry::Camera> currentCamera;
    static inline Smeltry::Event<Smeltry::Camera*> OnCameraProvided;

    Smeltry::Ref<Smeltry::Canvas> canvas;

  protected:
    void Start() override;

  private:
    void HandleCameraProvided(Smeltry::Camera* camera);

    // The event outlives every canvas, so each canvas takes itself off as it goes.
    Smeltry::Subscriptions cameraSubscriptions;
};

}  // namespace Grimhollow::Core::VR
