/*
 * Speaks an introduction line over the headset and, if that line was accepted, waits for the
 * zombie's death to speak a second one. Exec sets this up and returns; the rest runs later in the
 * OnKilled handler. The killed subscription links the two, and a refused introduction leaves no
 * handler behind.
 */
#include "story/actions/zombie_introduction_kill_dialogue_action.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "engine/reflect/type_registry.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Gameplay::Actions {

void ZombieIntroductionKillDialogueAction::Describe(
    Smeltry::TypeBuilder<ZombieIntroductionKillDialogueAction>& t) {
    t.Inject("dialogueService", &ZombieIntroductionKillDialogueAction::dialogueService);
    t.Field("introductionLine", &ZombieIntroductionKillDialogueAction::introductionLine);
    t.Field("killedLine", &ZombieIntroductionKillDialogueAction::killedLine);
    t.Field("zombie", &ZombieIntroductionKillDialogueAction::zombie);
}

void ZombieIntroductionKillDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    Enemies::ZombieHealth* health = zombie.Get();
    if (dialogue == nullptr ||
        !dialogue->TryPlaySetLine(introductionLine.Value(), Dialogue::HeadsetAudioTarget()))
        return;
    // Checked after the introduction has played, so a missing zombie costs only the kill line.
    if (health == nullptr) return;
    killed = health->OnKilled.Add(this, [this](const Damage::ZombieDamageInfo&) {
        if (Dialogue::DialogueService* service = dialogueService.Get())
            service->TryPlaySetLine(killedLine.Value(), Dialogue::HeadsetAudioTarget());
        // One kill gives one attempt: the handler takes itself off even when the line was refused.
        killed.Unsubscribe();
    });
}

}  // namespace Grimhollow::Gameplay::Actions
