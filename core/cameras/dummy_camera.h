#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/cameras/i_dummy_camera_motion.h"
#include "core/cameras/post_effect_attributes.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Core::Cameras {

class ISingletonCamera;

// Marks where the view belongs in a scene without a player rig. Its own camera only carries the
// settings (clip planes, culled layers) the headset camera takes over when it is attached here; it
// is switched off so it never renders itself.
class DummyCamera : public Smeltry::Cogwork {
    SMELTRY_TYPE(DummyCamera, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DummyCamera>& t) { t.Field("camera", &DummyCamera::camera); }

    Smeltry::Camera* Camera() const { return camera.Get(); }
    IBloomAttributes* BloomAttributes() const { return bloomAttributes.Get(); }
    IColorGradingAttributes* ColorGradingAttributes() const { return colorGradingAttributes.Get(); }

    // Attaches `singletonCamera` here over `duration` seconds, without a completion callback.
    void Attach(ISingletonCamera* singletonCamera, float duration);

    void SetCamera(Smeltry::Camera* value) { camera = value; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    Smeltry::Ref<Smeltry::Camera> camera;
    Smeltry::Ref<IBloomAttributes> bloomAttributes;
    Smeltry::Ref<IColorGradingAttributes> colorGradingAttributes;
    std::vector<Smeltry::Ref<IDummyCameraMotion>> cameraMotions;
    glm::vec3 originalPosition{0.0f};
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Grimhollow::Core::Cameras
