#pragma once

#include <cstdint>

#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"
#include "story/dialogue/i_dialogue_lines_holder.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay {
class CombatService;
class GameplayHand;
class IPlayerBeltAccessService;
class IPlayerGunBehaviourAccessService;
}  // namespace Grimhollow::Gameplay
namespace Grimhollow::Gameplay::Enemies {
class ZombieRig;
}
namespace Grimhollow::Gameplay::Weapons {
class Gun;
}
namespace Grimhollow::Gameplay {
class Elevator;
}
namespace Grimhollow::Dialogue {
class DialogueService;
}

namespace Grimhollow::Tutorial {

class AudioReminder;

// The arcade tutorial's secondary-gun lesson: take the gun from the holster, kill the zombie that
// comes through the lift's back doors and reload, in either order.
class ArcadeTutorialNodeSwitchWeapon : public Smeltry::Cogwork,
                                       public Tarsk::Utils::AsyncActions::IAsyncAction,
                                       public Dialogue::IDialogueLinesHolder {
    SMELTRY_TYPE(ArcadeTutorialNodeSwitchWeapon, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ArcadeTutorialNodeSwitchWeapon>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;
    // Slots 0 to 3: intro, re-grab, shoot-and-reload, outro.
    void SetDialogueLine(int index, const Dialogue::DialogueLine& line) override;

    bool IsZombieKilled() const { return isZombieKilled; }
    bool HasReloaded() const { return hasReloaded; }
    // The holster is shown and the step listens for the gun to be drawn.
    bool WaitsForTheGrab() const { return !grabbedSubscriptions.Empty(); }
    // The gun is drawn and the step listens for its reload.
    bool WaitsForTheReload() const { return !reloadSubscriptions.Empty(); }

    std::uint32_t introVoLine = 0;
    std::uint32_t reGrabVoLineVoLine = 0;
    std::uint32_t shootAndReloadVoLine = 0;
    std::uint32_t outroVoLine = 0;
    Smeltry::Ref<AudioReminder> grabGunReminder;
    Smeltry::Ref<AudioReminder> reGrabGunReminder;
    Smeltry::Ref<AudioReminder> shotAndReloadReminder;
    Smeltry::Ref<Gameplay::Enemies::ZombieRig> zombieRig;
    Smeltry::Ref<Gameplay::Elevator> elevator;

  protected:
    void OnDestroy() override;

  private:
    void HandleIntroEnded();
    void HandleGrabbed(Gameplay::GameplayHand* hand);
    void HandleReleased(Gameplay::GameplayHand* hand);
    void HandleReload();

    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourAccessService;
    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Ref<Gameplay::IPlayerBeltAccessService> beltService;
    Smeltry::Ref<Gameplay::CombatService> combatService;
    Smeltry::Ref<Gameplay::Weapons::Gun> gun;
    Smeltry::Subscription zombieKilled;
    bool isDoorOpen = false;
    bool isZombieKilled = false;
    bool hasReloaded = false;
    bool isGunGrabbed = false;
    // Each heard while the step waits for it: a grab, then a release or the reload.
    Smeltry::Subscriptions grabbedSubscriptions;
    Smeltry::Subscriptions releasedSubscriptions;
    Smeltry::Subscriptions reloadSubscriptions;
};

}  // namespace Grimhollow::Tutorial
