#pragma once

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::VR::Rig {
class VrPlayerRig;
}
namespace Grimhollow::Gameplay::UI {
class PlayerHud;
}

namespace Grimhollow::Gameplay {

class AbstractPlayerGunBehaviour;
class PlayerBelt;

// The player's body in missions and the shooting range: the tracked rig, the hands, the belt, the gun
// behaviour, the HUD, the pause-menu invoker, the guard and the collision under one root.
class GameplayPlayerRig : public Smeltry::Cogwork {
    SMELTRY_TYPE(GameplayPlayerRig, Smeltry::Cogwork)

  public:
    static constexpr const char* PLAYER_RIG_PREFAB_PATH = "GameplayPlayerRig";

    static void Describe(Smeltry::TypeBuilder<GameplayPlayerRig>& t);
    // One new instance of the template; fails when the template cannot be loaded.
    static Smeltry::Task<GameplayPlayerRig*> LoadAsync();

    Core::VR::Rig::VrPlayerRig* MainRig() const { return mainRig.Get(); }
    PlayerBelt* Belt() const { return belt.Get(); }
    AbstractPlayerGunBehaviour* GunBehaviour() const { return gunBehaviour.Get(); }
    UI::PlayerHud* PlayerHud() const { return playerHud.Get(); }

    Smeltry::Ref<Core::VR::Rig::VrPlayerRig> mainRig;
    Smeltry::Ref<PlayerBelt> belt;
    Smeltry::Ref<AbstractPlayerGunBehaviour> gunBehaviour;
    Smeltry::Ref<UI::PlayerHud> playerHud;
};

}  // namespace Grimhollow::Gameplay
