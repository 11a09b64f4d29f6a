#pragma once

#include "core/cameras/camera_properties.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Reconfigures the player's camera for a scene: clip planes, projection, culled layers.
class ChangeCameraProperties : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ChangeCameraProperties, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ChangeCameraProperties>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Core::Cameras::CameraProperties cameraProperties;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
