#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "mission/session/i_player_hub_back_invoker_access_service.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_navigation_behaviour_access_service.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}

namespace Grimhollow::Gameplay {

class HubPlayerRig;

// The hub's and the cutscenes' player: the hub rig's tracked rig (its transform and input consumer
// read at every call), its pause-menu invoker, its back button and its gaze moves.
class HubPlayerAccessService final : public Smeltry::Object,
                                     public IPlayerTransformAccessService,
                                     public IPlayerInputConsumerAccessService,
                                     public IPlayerPauseMenuInvokerAccessService,
                                     public IPlayerHubBackInvokerAccessService,
                                     public IPlayerNavigationBehaviourAccessService {
    SMELTRY_TYPE(HubPlayerAccessService, Smeltry::Object)

  public:
    explicit HubPlayerAccessService(HubPlayerRig* rig);

    Core::VR::Rig::VrPlayerRig* PlayerRig() const { return playerRig.Get(); }
    Smeltry::Transform* PlayerTransform() const override;
    Core::Input::InputConsumer* InputConsumer() const override;
    UI::PauseMenu::PauseMenuInvoker* PauseMenuInvoker() const override { return pauseMenuInvoker.Get(); }
    Hub::HubPlayerBackInvoker* BackInvoker() const override { return backInvoker.Get(); }
    // The hub rig's gaze moves; a cutscene's rig has none.
    Gameplay::PlayerNavigationBehaviour* PlayerNavigationBehaviour() const override {
        return navigationBehaviour.Get();
    }

  private:
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> playerRig;
    Smeltry::Ref<UI::PauseMenu::PauseMenuInvoker> pauseMenuInvoker;
    Smeltry::Ref<Hub::HubPlayerBackInvoker> backInvoker;
    Smeltry::Ref<Gameplay::PlayerNavigationBehaviour> navigationBehaviour;
};

}  // namespace Grimhollow::Gameplay
