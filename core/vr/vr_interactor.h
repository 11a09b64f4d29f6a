#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Camera;
}

namespace Grimhollow::Core::Input {
class HandInput;
}

namespace Grimhollow::Gameplay::Sensors {
class AimSensor;
}

namespace Grimhollow::Core::VR::Rig {

// One per hand of a rig. At most one of them is the main interactor: the hand the laser pointer
// comes out of, whose sensor alone is active and whose event camera the world-space canvases use.
// The dominant hand of the options takes the pointer when it is enabled; the other hand takes it by
// pressing UI select.
class VrInteractor : public Smeltry::Cogwork {
    SMELTRY_TYPE(VrInteractor, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<VrInteractor>& t);

    // Null while no hand points.
    static VrInteractor* MainInteractor() { return mainInteractor.Get(); }

    Core::Input::HandInput* HandInput() const;
    Smeltry::Camera* EventCamera() const { return eventCamera.Get(); }

    void Activate();
    void Deactivate();

    Smeltry::Ref<Core::Input::HandInput> handInput;
    // Its object is active only on the main interactor.
    Smeltry::Ref<Gameplay::Sensors::AimSensor> aimSensor;
    // On the hand, looking along the pointer: UI rays are cast from its centre.
    Smeltry::Ref<Smeltry::Camera> eventCamera;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool IsDominantHand() const;
    void SetSensorActive(bool value) const;

    static inline Smeltry::Ref<VrInteractor> mainInteractor;
};

}  // namespace Grimhollow::Core::VR::Rig
