#pragma once

#include "core/platform/vibration_config.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "mission/player/abstract_holdable.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Weapons {

class Gun;

// How a gun is held: the holding hand's trigger and eject button go to the gun every frame; in
// hand the gun is active and its hand-position object shows, let go the hologram shows in its
// place; shots, ejections and reloads buzz the holding controller. While held, the hand cannot
// take the gun's own fore-grip.
class GunHoldable : public AbstractHoldable {
    SMELTRY_TYPE(GunHoldable, AbstractHoldable)

  public:
    static void Describe(Smeltry::TypeBuilder<GunHoldable>& t);

    void UpdateInput(Core::Input::HandInput* handInput, VisualHand* visualHand) override;
    void HandleItemFocusStarted() override;
    void HandleItemFocusEnded() override;

    Smeltry::Ref<Gun> gun;
    Platform::VibrationConfig fireVibrationConfig;
    Platform::VibrationConfig ejectVibrationConfig;
    Platform::VibrationConfig reloadVibrationConfig;
    Smeltry::Ref<AbstractHoldable> stabilizerGrip;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnItemGrabbed(GameplayHand* hand) override;
    void OnItemReleased(GameplayHand* hand) override;

  private:
    void SetGunObjectShown(bool shown);
    void Vibrate(Platform::VibrationConfig& config);
    void HandleFired() { Vibrate(fireVibrationConfig); }
    void HandleEjected() { Vibrate(ejectVibrationConfig); }
    void HandleReloaded() { Vibrate(reloadVibrationConfig); }

    Smeltry::Ref<Gun> subscribedGun;
};

}  // namespace Grimhollow::Gameplay::Weapons
