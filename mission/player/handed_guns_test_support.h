#pragma once

// The rig's gun behaviour holding guns a test hands it, and the session's access to it, for the
// rooms that listen to the player's guns (the scoring services, benches). No test framework here.

#include "combat/guns/gun.h"
#include "engine/event/subscriptions.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"

namespace Grimhollow::Gameplay::Testing {

// Holds the guns it is handed as the rig holds the loadout's: each gun's rounds are relayed as the
// rig's own fired event, so whatever listens to the rig hears the shots the guns really fire.
class HandedGuns final : public AbstractPlayerGunBehaviour {
    SMELTRY_TYPE(HandedGuns, AbstractPlayerGunBehaviour)

  public:
    static void Describe(Smeltry::TypeBuilder<HandedGuns>&) {}

    // The guns held before stop being relayed.
    void Hand(Weapons::Gun* primary, Weapons::Gun* secondary = nullptr) {
        relays.Clear();
        primaryGun = primary;
        secondaryGun = secondary;
        for (Weapons::Gun* gun : {primary, secondary}) {
            if (gun != nullptr) relays.Add(gun->OnAmmoFired.Subscribe(Rig(), &HandedGuns::HandleAnyGunFired));
        }
    }

  private:
    // The relay is a member of the rig's base, so the base is what subscribes it.
    AbstractPlayerGunBehaviour* Rig() { return this; }

    Smeltry::Subscriptions relays;
};

class HandedGunAccess final : public Smeltry::Object, public IPlayerGunBehaviourAccessService {
    SMELTRY_TYPE(HandedGunAccess, Smeltry::Object)

  public:
    explicit HandedGunAccess(AbstractPlayerGunBehaviour* guns) : guns(guns) {}
    AbstractPlayerGunBehaviour* GunBehaviour() const override { return guns.Get(); }

  private:
    Smeltry::Ref<AbstractPlayerGunBehaviour> guns;
};

inline void RegisterHandedGunTypes() {
    Smeltry::TypeRegistry::Instance().Register<HandedGuns>();
    Smeltry::TypeRegistry::Instance().Register<HandedGunAccess>();
}

}  // namespace Grimhollow::Gameplay::Testing
