#pragma once

#include "core/cameras/singleton_camera.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Dialogue {
class Subtitles;
}

namespace Grimhollow::Core::Cameras {

class CameraBlackout;

// The player's view: created once with the core scene, it lives for the whole run and is carried
// from scene to scene, on the active rig's head or on a scene's placeholder camera. It carries the
// blackout quad in front of the eyes and the subtitle panel.
class HeadsetCamera final : public SingletonCamera<HeadsetCamera> {
    SMELTRY_TYPE(HeadsetCamera, SingletonCamera<HeadsetCamera>)

  public:
    static void Describe(Smeltry::TypeBuilder<HeadsetCamera>& t);

    // Completes at the first once-a-frame poll that finds the headset camera there (at once when it
    // already is).
    static Smeltry::Task<> AwaitAvailable();
    // Post-processing runs only on PC builds, and only when the player left it on in the options.
    // Does nothing until the camera exists and the platform layer has started.
    static void RefreshPostProcessingSettings();

    // Nothing sets or reads these yet; headset presence comes from the vendor runtime.
    static bool IsHmdConnected() { return isHmdConnected; }
    static void SetIsHmdConnected(bool value) { isHmdConnected = value; }
    static bool IsHmdMounted() { return isHmdMounted; }
    static void SetIsHmdMounted(bool value) { isHmdMounted = value; }

    Core::Cameras::CameraBlackout* CameraBlackout() const { return cameraBlackout.Get(); }
    // The subtitle panel; it lives here across scenes, and each session injects it.
    Dialogue::Subtitles* Subtitles() const;
    Smeltry::Transform* CameraOrigin() const { return cameraOrigin.Get(); }

    // Puts the camera on `parent` (a rig's head) at its local origin, then raises OnReParent.
    void AttachToNewParent(Smeltry::Transform* parent);
    // Called by whoever has just placed the camera somewhere new; nothing needs doing yet.
    void RepositionCamera() {}

    void SetCameraBlackout(Core::Cameras::CameraBlackout* value);
    void SetSubtitles(Dialogue::Subtitles* value);

    // Raised after AttachToNewParent, so followers of the view can snap to it.
    Smeltry::Event<> OnReParent;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Smeltry::Task<> StartAsync();

    static inline bool isHmdConnected = false;
    static inline bool isHmdMounted = false;

    Smeltry::Ref<Smeltry::Transform> cameraOrigin;
    Smeltry::Ref<Core::Cameras::CameraBlackout> cameraBlackout;
    Smeltry::Ref<Dialogue::Subtitles> subtitles;
};

}  // namespace Grimhollow::Core::Cameras
