#pragma once

#include "core/platform/vibration_config.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "mission/player/abstract_holdable.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::Weapons {

class Gun;
class GunStabilizer;

// How a gun is held: the holding hand's trigger and eject button go to the gun every frame; in
// hand the gun is active and its hand-position object shows, let go the hologram shows in its
// place; shots, ejections and reloads buzz the holding controller. While held, the hand cannot
// take the gun's own fore-grip, and while the other hand holds that grip the gun cannot be swapped
// and its hand grabs nothing else.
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

  protected:
    void Awake() override;
    void OnItemGrabbed(GameplayHand* hand) override;
    void OnItemReleased(GameplayHand* hand) override;

  private:
    void SetGunObjectShown(bool shown);
    void Vibrate(Platform::VibrationConfig& config);
    void HandleFired() { Vibrate(fireVibrationConfig); }
    void HandleEjected() { Vibrate(ejectVibrationConfig); }
    void HandleReloaded() { Vibrate(reloadVibrationConfig); }
    void HandleStabilizerGrabbed(GameplayHand* hand);
    void HandleStabilizerReleased(GameplayHand* hand);

    // The gun and its fore-grip, heard until this holdable goes.
    Smeltry::Subscriptions gunSubscriptions;
    // Copied from the gun at creation.
    Smeltry::Ref<GunStabilizer> stabilizer;
    // The swap and release settings while the fore-grip is held.
    bool isSwappable = false;
    bool isReleaseable = false;
    // The two settings above are held back while the fore-grip is taken.
    bool isStabilized = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
