/*
 * Waits for the primary gun's ammo to run out. Exec subscribes to the shots and starts the trigger
 * reminder; HandleFired checks the ammo on each shot and moves from the trigger reminder to the
 * target one. Both share isDone, which Exec waits on.
 */
#include "story/tutorial/tutorial_node_firing_guns.h"

#include "combat/guns/gun.h"
#include "engine/reflect/type_registry.h"
#include "story/tutorial/audio_reminder.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

void TutorialNodeFiringGuns::Describe(Smeltry::TypeBuilder<TutorialNodeFiringGuns>& t) {
    t.Inject("gunBehaviourService", &TutorialNodeFiringGuns::gunBehaviourService);
    t.Field("pullTriggerReminder", &TutorialNodeFiringGuns::pullTriggerReminder);
    t.Field("shootTargetReminder", &TutorialNodeFiringGuns::shootTargetReminder);
}

Smeltry::Task<> TutorialNodeFiringGuns::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    gun = PrimaryGun(gunBehaviourService.Get());
    Gameplay::Weapons::Gun* primary = gun.Get();
    // A missing or empty gun would give no shot to raise the flag, so the step ends here.
    if (primary == nullptr || primary->RemainingAmmo() <= 0) {
        isDone = true;
        co_return;
    }
    firedSubscriptions.Add(primary->OnFired.Subscribe(this, &TutorialNodeFiringGuns::HandleFired));
    StartIfIdle(pullTriggerReminder.Get());
    co_await WaitForFlag(this, isDone);
}

void TutorialNodeFiringGuns::HandleFired() {
    Gameplay::Weapons::Gun* primary = gun.Get();
    if (primary != nullptr && primary->RemainingAmmo() <= 0) {
        firedSubscriptions.Clear();
        AudioReminder* shoot = shootTargetReminder.Get();
        // If the target reminder has started, isDone waits for StopThen's callback; otherwise it
        // is set directly.
        if (shoot != nullptr && shoot->HasStarted()) {
            StopThen(shoot, this, [this] { isDone = true; });
        } else {
            isDone = true;
        }
    }
    // Runs on the last shot too. With a single round, the first shot sets isDone above, and the
    // check in the callback then keeps the target reminder from starting.
    AudioReminder* pull = pullTriggerReminder.Get();
    if (pull != nullptr && pull->HasStarted()) {
        StopThen(pull, this, [this] {
            if (!isDone) StartIfIdle(shootTargetReminder.Get());
        });
    }
}

}  // namespace Grimhollow::Tutorial
