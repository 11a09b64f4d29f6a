/*
 * Declares an awaitable scene step whose progress is kept in four flags that its code raises and
 * never lowers. Fields and injected services are bound through Describe, Exec resolves the gun,
 * and the two private handlers move the flags forward as the gun's events arrive. The public
 * queries let other code follow the progress without changing it.
 */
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

// The arcade tutorial's reload lesson: fire the secondary gun, reload it and kill the zombie.
class TutorialNodeArcadeSecondaryReload : public Smeltry::Cogwork,
                                          public Tarsk::Utils::AsyncActions::IAsyncAction,
                                          public Dialogue::IDialogueLinesHolder {
    SMELTRY_TYPE(TutorialNodeArcadeSecondaryReload, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeArcadeSecondaryReload>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;
    // Lines offered through this interface are dropped; the step speaks the ones given by its own
    // three line fields.
    void SetDialogueLine(int, const Dialogue::DialogueLine&) override {}

    // Turns true at the reload itself, before the success line has played and perhaps while the
    // zombie still lives, so it can be well ahead of IsComplete.
    bool IsReloadComplete() const { return isReloadComplete; }
    // The secondary gun has fired and the step listens for its reload.
    bool WaitsForTheReload() const { return hasSecondaryGunFired && !isReloadComplete; }
    // Is also true once OnDestroy has run, so it does not prove that the player finished the
    // lesson.
    bool IsComplete() const { return isComplete; }

    std::uint32_t introVoLine = 0;
    std::uint32_t reloadVoLine = 0;
    std::uint32_t reloadSuccessVoLine = 0;
    Smeltry::Ref<AudioReminder> reloadReminder;
    Smeltry::Ref<Gameplay::Enemies::ZombieRig> zombieRig;
    Smeltry::Ref<Gameplay::Elevator> elevator;

  protected:
    void OnDestroy() override;

  private:
    void HandleFired();
    void HandleReload();

    Smeltry::Ref<Gameplay::IPlayerGunBehaviourAccessService> gunBehaviourAccessService;
    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Ref<Gameplay::CombatService> combatService;
    // Resolved by Exec and kept so that HandleFired can reach the gun's OnReload.
    Smeltry::Ref<Gameplay::Weapons::Gun> gun;
    // A member, so that the callback run on the zombie's death can unsubscribe itself.
    Smeltry::Subscription zombieKilled;
    // The secondary's first shot, then its reload.
    Smeltry::Subscriptions gunSubscriptions;
    bool hasSecondaryGunFired = false;
    bool isComplete = false;
    // May be raised before or after isReloadComplete; the end of the step needs both.
    bool isZombieKilled = false;
    bool isReloadComplete = false;
};

}  // namespace Grimhollow::Tutorial
