/*
 * Answers for the mission's player through seven narrow interfaces, so a caller can ask the
 * session for the one it needs without knowing the rig. The constructor fills the references, and
 * the inline getters unwrap them into raw pointers without searching the rig again. PlayerHead
 * asks the main rig instead, and so depends on that one reference.
 */
#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "mission/session/i_player_belt_access_service.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/i_player_head_access_service.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_navigation_behaviour_access_service.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "mission/session/i_player_transform_access_service.h"

namespace Grimhollow::Core::VR::Rig {
// A forward declaration is enough, as this header only names the type inside a Ref; the source
// file includes the definition before it calls into the rig.
class VrPlayerRig;
}

namespace Grimhollow::Gameplay {

class GameplayPlayerRig;

// The mission's player: the parts of the gameplay rig, taken when the session is built. Only the
// head is read at every call, since the headset camera's rig may change.
class GameplayPlayerAccessService : public Smeltry::Object,
                                    public IPlayerTransformAccessService,
                                    public IPlayerGunBehaviourAccessService,
                                    public IPlayerBeltAccessService,
                                    public IPlayerInputConsumerAccessService,
                                    public IPlayerPauseMenuInvokerAccessService,
                                    public IPlayerNavigationBehaviourAccessService,
                                    public IPlayerHeadAccessService {
    SMELTRY_TYPE(GameplayPlayerAccessService, Smeltry::Object)

  public:
    // Accepts null, which leaves every reference unfilled. A part the rig gains or swaps after
    // this call doesn't reach the stored references.
    explicit GameplayPlayerAccessService(GameplayPlayerRig* rig);

    Smeltry::Transform* PlayerTransform() const override { return playerTransform.Get(); }
    Gameplay::AbstractPlayerGunBehaviour* GunBehaviour() const override { return gunBehaviour.Get(); }
    Gameplay::PlayerBelt* Belt() const override { return belt.Get(); }
    Core::Input::InputConsumer* InputConsumer() const override { return inputConsumer.Get(); }
    UI::PauseMenu::PauseMenuInvoker* PauseMenuInvoker() const override { return pauseMenuInvoker.Get(); }
    // The return type needs its namespace: inside this class the plain name
    // PlayerNavigationBehaviour means this method.
    Gameplay::PlayerNavigationBehaviour* PlayerNavigationBehaviour() const override {
        return playerNavigationBehaviour.Get();
    }
    Smeltry::Transform* PlayerHead() const override;

  protected:
    Smeltry::Ref<Smeltry::Transform> playerTransform;
    Smeltry::Ref<Gameplay::AbstractPlayerGunBehaviour> gunBehaviour;
    Smeltry::Ref<Gameplay::PlayerBelt> belt;
    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;
    Smeltry::Ref<UI::PauseMenu::PauseMenuInvoker> pauseMenuInvoker;
    Smeltry::Ref<Gameplay::PlayerNavigationBehaviour> playerNavigationBehaviour;
    // Kept so that PlayerHead can ask for the current head; the constructor also takes the input
    // consumer from it.
    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> mainRig;
};

}  // namespace Grimhollow::Gameplay
