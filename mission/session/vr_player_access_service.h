#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}

namespace Grimhollow::Gameplay {

// The player access of a scene played with a bare tracked rig (the arcade's between-levels scene).
// The rig's transform and input consumer are read at every call.
class VrPlayerAccessService final : public Smeltry::Object,
                                    public IPlayerTransformAccessService,
                                    public IPlayerInputConsumerAccessService {
    SMELTRY_TYPE(VrPlayerAccessService, Smeltry::Object)

  public:
    explicit VrPlayerAccessService(Core::VR::Rig::VrPlayerRig* playerRig);

    Core::VR::Rig::VrPlayerRig* PlayerRig() const { return playerRig.Get(); }
    Smeltry::Transform* PlayerTransform() const override;
    Core::Input::InputConsumer* InputConsumer() const override;

  private:
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> playerRig;
};

}  // namespace Grimhollow::Gameplay
