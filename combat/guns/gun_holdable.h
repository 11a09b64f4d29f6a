#pragma once

#include "engine/object/type_macro.h"
#include "engine/object/ref.h"
#include "mission/player/abstract_holdable.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Weapons {

class Gun;

// How a gun is held: in hand the gun is active and its model shows; let go, the ghost shows in its
// place. While held, the hand cannot take the gun's own stabilising grip.
class GunHoldable : public AbstractHoldable {
    SMELTRY_TYPE(GunHoldable, AbstractHoldable)

  public:
    static void Describe(Smeltry::TypeBuilder<GunHoldable>& t);

    // The trigger axis goes to the gun every frame, the eject button drops the magazine.
    void UpdateInput(Core::Input::HandInput* handInput, VisualHand* visualHand) override;
    void HandleItemFocusStarted() override;
    void HandleItemFocusEnded() override;

    Smeltry::Ref<Gun> gun;
    Smeltry::Ref<AbstractHoldable> stabilizerGrip;

  protected:
    void OnItemGrabbed(GameplayHand* hand) override;
    void OnItemReleased(GameplayHand* hand) override;

  private:
    void SetGunObjectShown(bool shown);
};

}  // namespace Grimhollow::Gameplay::Weapons
