/*
 * Runs a tutorial step that lasts until an event on the primary gun. Exec finds the gun,
 * subscribes, starts the reminder if there is one and waits on isDone; the event handler
 * unsubscribes and sets that flag once the reminder has been stopped. Without a primary gun the
 * step ends at once.
 */
#include "story/tutorial/abstract_tutorial_node_gun_action.h"

#include "combat/guns/gun.h"
#include "engine/async/waits.h"
#include "engine/reflect/type_registry.h"
#include "story/tutorial/audio_reminder.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

void AbstractTutorialNodeGunAction::Describe(Smeltry::TypeBuilder<AbstractTutorialNodeGunAction>& t) {
    t.Inject("gunBehaviourService", &AbstractTutorialNodeGunAction::gunBehaviourService);
    t.Field("audioReminder", &AbstractTutorialNodeGunAction::audioReminder);
}

Smeltry::Task<> AbstractTutorialNodeGunAction::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    isDone = false;
    gun = PrimaryGun(gunBehaviourService.Get());
    Gameplay::Weapons::Gun* primary = gun.Get();
    if (primary == nullptr) co_return;
    // A second Exec while still subscribed must not add another listener.
    if (!isSubscribed) {
        SubscribeEvent(*primary);
        isSubscribed = true;
    }
    if (AudioReminder* reminder = audioReminder.Get()) reminder->StartReminder();
    co_await WaitForFlag(this, isDone);
}

void AbstractTutorialNodeGunAction::HandleGunEvent() {
    Unsubscribe();
    StopThen(audioReminder.Get(), this, [this] { isDone = true; });
}

void AbstractTutorialNodeGunAction::Unsubscribe() {
    if (!isSubscribed) return;
    // Cleared before the gun is looked up, so a repeated call does nothing even if the gun is
    // gone.
    isSubscribed = false;
    if (Gameplay::Weapons::Gun* primary = gun.Get()) UnsubscribeEvent(*primary);
}

void AbstractTutorialNodeGunAction::OnDestroy() {
    // A node unloaded mid-step leaves the gun as it found it: no listener, the collider full size.
    Unsubscribe();
}

}  // namespace Grimhollow::Tutorial
