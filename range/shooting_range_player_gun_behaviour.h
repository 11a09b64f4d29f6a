#pragma once

#include "engine/event/subscriptions.h"
#include "engine/object/type_macro.h"
#include "mission/player/abstract_player_gun_behaviour.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}
namespace Grimhollow::Save {
class OverrideLoadout;
}

namespace Grimhollow::ShootingRange {

// The range rig's guns: none of the player's own. Each course hands its fixed loadout in and takes
// it away again when it ends or is given up.
class ShootingRangePlayerGunBehaviour : public Gameplay::AbstractPlayerGunBehaviour {
    SMELTRY_TYPE(ShootingRangePlayerGunBehaviour, Gameplay::AbstractPlayerGunBehaviour)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangePlayerGunBehaviour>&) {}

    // Chooses the hands only; it makes no gun.
    void Init(Save::ILoadout* loadout, Platform::HandType dominantHand) override;
    // A null loadout only takes the current guns away. A slot whose gun id is 0 gets no gun.
    void SwapLoadout(const Save::OverrideLoadout* loadout);
    void DeactivateGuns();

  private:
    Gameplay::AbstractPlayerGunBehaviour* AsBase() { return this; }

    Smeltry::Subscriptions primaryHandSubscriptions;
};

}  // namespace Grimhollow::ShootingRange
