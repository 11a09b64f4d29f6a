#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
}

namespace Grimhollow::Gameplay {

class IPlayerTransformAccessService;
class LoadoutService;

// A thrown projectile that reached the player: a red flash and blinks with a cool shot's slow
// motion, or, with the projectile protection perk, only the sound of it bouncing off.
class PlayerStunService final : public Smeltry::Object {
    SMELTRY_TYPE(PlayerStunService, Smeltry::Object)

  public:
    static void Describe(Smeltry::TypeBuilder<PlayerStunService>& t);

    void Stun();

  private:
    Smeltry::Ref<IPlayerTransformAccessService> playerTransformAccessService;
    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<LoadoutService> loadoutService;
};

}  // namespace Grimhollow::Gameplay
