#pragma once

#include "engine/event/subscriptions.h"
#include "engine/reflect/type_registry.h"
#include "mission/player/abstract_player_gun_behaviour.h"

namespace Grimhollow::Gameplay {

// The mission's guns: the primary gun sits in the dominant hand from the start and the grab control
// never lets it go, only swaps it; the secondary gun waits in the holster and is drawn by a swap.
// Letting go of the secondary gun sends the hand back to the primary gun.
class MissionPlayerGunBehaviour : public AbstractPlayerGunBehaviour {
    SMELTRY_TYPE(MissionPlayerGunBehaviour, AbstractPlayerGunBehaviour)

  public:
    static constexpr const char* kNoPrimaryWeaponMessage =
        "A mission needs a loadout with a primary weapon: the loadout has no primary weapon";
    static constexpr const char* kPrimaryIsNoGunMessage =
        "A mission needs a loadout with a primary weapon: the primary weapon slot holds something that "
        "is not a gun";
    static constexpr const char* kNoDominantHandFormat =
        "The primary gun goes into the dominant hand, but the saved dominant hand {0} is neither left (0) "
        "nor right (1)";

    static void Describe(Smeltry::TypeBuilder<MissionPlayerGunBehaviour>&) {}

    // Throws InvalidOperationException before anything is made when the loadout has no primary weapon
    // or the hand is neither left nor right.
    void Init(Save::ILoadout* loadout, Platform::HandType dominantHand) override;
    void SwapHands() override;

  private:
    // The release handler is a member of the base, so the base is what subscribes it.
    AbstractPlayerGunBehaviour* AsBase() { return this; }

    Smeltry::Subscriptions primaryHandSubscriptions;
};

}  // namespace Grimhollow::Gameplay
