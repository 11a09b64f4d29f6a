#pragma once

#include <vector>

#include "core/platform/controller_type.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {
class GunConfig;
}
namespace Grimhollow::Core::Input {
class InputConsumer;
}
namespace Grimhollow::Save {
class ILoadout;
}
namespace Grimhollow::Gameplay::UI::PauseMenu {
class PauseMenu;
}
namespace Grimhollow::Gameplay::Weapons {
class Ammo;
class Gun;
}  // namespace Grimhollow::Gameplay::Weapons
namespace Sockwell {
class DependencyContainer;
}

namespace Grimhollow::Gameplay {

class GameplayHand;
class IHoldableItem;
class PlayerBelt;

// The player's guns on the mission rig: made from the loadout, each wired to its belt reloader, their
// shots relayed as one event, and moved to the other hands when the player changes handedness in
// the pause menu.
class AbstractPlayerGunBehaviour : public Smeltry::Cogwork,
                                   public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(AbstractPlayerGunBehaviour, Smeltry::Cogwork)

  public:
    static constexpr const char* kNoConfigForLevelFormat =
        "Cannot get config for level {0}. It doesn't exist";

    static void Describe(Smeltry::TypeBuilder<AbstractPlayerGunBehaviour>& t);

    virtual void Init(Save::ILoadout* loadout, Platform::HandType dominantHand);
    // Hands each held item to the other hand at once and exchanges the primary and secondary hands.
    virtual void SwapHands();

    GameplayHand* PrimaryHand() const { return primaryHand.Get(); }
    GameplayHand* SecondaryHand() const { return secondaryHand.Get(); }
    Weapons::Gun* PrimaryGun() const { return primaryGun.Get(); }
    Weapons::Gun* SecondaryGun() const { return secondaryGun.Get(); }
    const std::vector<Smeltry::Ref<Weapons::Gun>>& Guns() const { return guns; }
    bool HasAutoReloadPerk() const { return hasAutoReloadPerk; }
    // Guns made before the session's injection get their services now.
    void HandleDependencyInjectionComplete() override;

    Smeltry::Event<Weapons::Ammo*> OnAnyGunFired;

    Smeltry::Ref<GameplayHand> rightHand;
    Smeltry::Ref<GameplayHand> leftHand;
    Smeltry::Ref<PlayerBelt> belt;
    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;

  protected:
    // Throws InvalidOperationException when the saved level of the gun has no configuration.
    Weapons::Gun* CreateGun(int gunId);
    Weapons::Gun* CreateGun(const Config::GunConfig& gunConfig);
    void HandleGunActivated(Weapons::Gun* gun);
    void HandleGunDeactivated(Weapons::Gun* gun);
    void HandleAnyGunFired(Weapons::Ammo* ammo);
    void HandlePrimaryHandReleased(IHoldableItem* item);
    void RefreshPrimaryHand();
    // Takes a gun off the list and ends the three handlers CreateGun hooked to it.
    void RemoveGun(Weapons::Gun* gun);

    Smeltry::Ref<GameplayHand> primaryHand;
    Smeltry::Ref<GameplayHand> secondaryHand;
    Smeltry::Ref<Weapons::Gun> primaryGun;
    Smeltry::Ref<Weapons::Gun> secondaryGun;

  private:
    // What a gun's Init made (the gun's own parts, its reloader and magazines) exists only after
    // the scene was injected.
    void InjectGun(Weapons::Gun* gun);

    std::vector<Smeltry::Ref<Weapons::Gun>> guns;
    // Beside `guns`, one list per gun: its activated, deactivated and fired handlers.
    std::vector<Smeltry::Subscriptions> perGunSubscriptions;
    bool hasAutoReloadPerk = false;
    // The pause menu's resume.
    Smeltry::Subscriptions gunSubscriptions;
    Smeltry::Ref<Sockwell::DependencyContainer> dependencyContainer;
};

}  // namespace Grimhollow::Gameplay
