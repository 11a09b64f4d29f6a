/*
 * Exec plays the arrival line and, if it is accepted, listens for two separate events: the
 * thrower's death and the end of a projectile. Each handler has its say through Speak and then
 * unsubscribes itself, so each gets one turn and neither cancels the other.
 */
#include "story/actions/thrower_introduction_dialogue_action.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/special/zombie_throwing_behaviour.h"
#include "combat/enemies/zombie_health.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Gameplay::Actions {

void ThrowerIntroductionDialogueAction::Describe(Smeltry::TypeBuilder<ThrowerIntroductionDialogueAction>& t) {
    t.Inject("dialogueService", &ThrowerIntroductionDialogueAction::dialogueService);
    t.Field("arrivalLine", &ThrowerIntroductionDialogueAction::arrivalLine);
    t.Field("zombieDeadLine", &ThrowerIntroductionDialogueAction::zombieDeadLine);
    t.Field("playerHitLine", &ThrowerIntroductionDialogueAction::playerHitLine);
    t.Field("projectileShotLine", &ThrowerIntroductionDialogueAction::projectileShotLine);
    t.Field("throwerHealth", &ThrowerIntroductionDialogueAction::throwerHealth);
    t.Field("throwingBehaviour", &ThrowerIntroductionDialogueAction::throwingBehaviour);
}

void ThrowerIntroductionDialogueAction::Speak(
    const Utils::VellumDropdowns::DialogueLineDropDown& line) const {
    // The result is ignored: a line refused here is not tried again.
    if (Dialogue::DialogueService* service = dialogueService.Get())
        service->TryPlaySetLine(line.Value(), player.Get());
}

void ThrowerIntroductionDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    // Stored before anything can speak, because the later handlers read the same target through
    // Speak.
    player = Dialogue::HeadsetAudioTarget();
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    // A refused introduction brings no follow-up.
    if (dialogue == nullptr || !dialogue->TryPlaySetLine(arrivalLine.Value(), player.Get())) return;
    // Either of the two references may be empty; the other is still listened to.
    if (Enemies::ZombieHealth* health = throwerHealth.Get()) {
        killed = health->OnKilled.Add(this, [this](const Damage::ZombieDamageInfo&) {
            Speak(zombieDeadLine);
            killed.Unsubscribe();
        });
    }
    if (Enemies::ZombieThrowingBehaviour* thrower = throwingBehaviour.Get()) {
        thrown = thrower->OnAnyThrowingCompleted.Add(
            this, [this](Enemies::ZombieThrowingBehaviour::ProjectileResult result) {
                using Result = Enemies::ZombieThrowingBehaviour::ProjectileResult;
                // A result with no line of its own still uses up the turn: after MissedTarget
                // nothing is said, and a later FlightIntercepted finds no listener.
                if (result == Result::FlightIntercepted) Speak(projectileShotLine);
                if (result == Result::HitTarget) Speak(playerHitLine);
                // Only the first projectile to end has its say.
                thrown.Unsubscribe();
            });
    }
}

}  // namespace Grimhollow::Gameplay::Actions
