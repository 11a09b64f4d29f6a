/*
 * Runs the lesson as a chain of events. Exec starts the intro line, spawns the zombie and listens
 * for the secondary's shot; HandleFired swaps that subscription for one on the reload;
 * HandleReload plays the success line. The step ends when that line is over and the zombie is
 * dead, whichever comes last. isComplete is the flag Exec waits on, and OnDestroy raises it too.
 */
#include "story/tutorial/tutorial_node_arcade_secondary_reload.h"

#include "combat/enemies/zombie_rig.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/combat_service.h"
#include "mission/world/elevator.h"
#include "story/tutorial/tutorial_guns.h"
#include "story/tutorial/tutorial_zombie.h"

namespace Grimhollow::Tutorial {

void TutorialNodeArcadeSecondaryReload::Describe(Smeltry::TypeBuilder<TutorialNodeArcadeSecondaryReload>& t) {
    t.Inject("gunBehaviourAccessService", &TutorialNodeArcadeSecondaryReload::gunBehaviourAccessService);
    t.Inject("dialogueService", &TutorialNodeArcadeSecondaryReload::dialogueService);
    t.Inject("combatService", &TutorialNodeArcadeSecondaryReload::combatService);
    t.Field("introVoLine", &TutorialNodeArcadeSecondaryReload::introVoLine);
    t.Field("reloadVoLine", &TutorialNodeArcadeSecondaryReload::reloadVoLine);
    t.Field("reloadSuccessVoLine", &TutorialNodeArcadeSecondaryReload::reloadSuccessVoLine);
    t.Field("reloadReminder", &TutorialNodeArcadeSecondaryReload::reloadReminder);
    t.Field("zombieRig", &TutorialNodeArcadeSecondaryReload::zombieRig);
    t.Field("elevator", &TutorialNodeArcadeSecondaryReload::elevator);
}

Smeltry::Task<> TutorialNodeArcadeSecondaryReload::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    gun = SecondaryGun(gunBehaviourAccessService.Get());
    Gameplay::Weapons::Gun* secondary = gun.Get();
    // With no secondary gun the step ends before any line, zombie or subscription; isComplete
    // stays false.
    if (secondary == nullptr) co_return;
    PlayThen(dialogueService.Get(), introVoLine, this, {});
    // The zombie can die before the reload. The callback just records it, so the wait in
    // HandleReload then finds the flag already set.
    zombieKilled = SpawnTutorialZombie(zombieRig.Get(), combatService.Get(), this, [this] {
        isZombieKilled = true;
        zombieKilled.Unsubscribe();
    });
    if (Gameplay::Elevator* lift = elevator.Get()) lift->OpenBackDoors();
    gunSubscriptions.Add(secondary->OnFired.Subscribe(this, &TutorialNodeArcadeSecondaryReload::HandleFired));
    co_await WaitForFlag(this, isComplete);
}

void TutorialNodeArcadeSecondaryReload::HandleFired() {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    if (hasSecondaryGunFired || secondary == nullptr) return;
    hasSecondaryGunFired = true;
    // Dropping the shot subscription first leaves one handler in the set at a time. A reload made
    // before the first shot goes unheard, as OnReload is subscribed only here.
    gunSubscriptions.Clear();
    gunSubscriptions.Add(
        secondary->OnReload.Subscribe(this, &TutorialNodeArcadeSecondaryReload::HandleReload));
    StartIfIdle(reloadReminder.Get());
    PlayThen(dialogueService.Get(), reloadVoLine, this, {});
}

void TutorialNodeArcadeSecondaryReload::HandleReload() {
    StopNow(reloadReminder.Get());
    gunSubscriptions.Clear();
    isReloadComplete = true;
    PlayThen(dialogueService.Get(), reloadSuccessVoLine, this, [this] {
        // The ref is passed as a parameter so that it is copied into the coroutine's frame; a
        // capture would die with the temporary lambda while the coroutine is still suspended.
        const Smeltry::Ref<TutorialNodeArcadeSecondaryReload> self(this);
        [](Smeltry::Ref<TutorialNodeArcadeSecondaryReload> step) -> Smeltry::Task<> {
            // A ref that no longer resolves ends the wait as well, and the flag is then left
            // alone.
            const auto zombieDead = [step] { return step.Get() == nullptr || step->isZombieKilled; };
            co_await Smeltry::WaitUntil(zombieDead);
            if (TutorialNodeArcadeSecondaryReload* alive = step.Get()) alive->isComplete = true;
        }(self)
                                                                        .Forget(this);
    });
}

void TutorialNodeArcadeSecondaryReload::OnDestroy() {
    isComplete = true;
}

}  // namespace Grimhollow::Tutorial
