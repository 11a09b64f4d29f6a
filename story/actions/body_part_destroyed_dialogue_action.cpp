/*
 * Plays an introduction and, only if the dialogue service accepted it, listens for damage to the
 * zombie. Exec returns without waiting; the handler ignores hits that do not match, and the first
 * match plays the second line and ends the listening.
 */
#include "story/actions/body_part_destroyed_dialogue_action.h"

#include <algorithm>

#include "combat/damage/body_part.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "engine/reflect/type_registry.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Gameplay::Actions {

void BodyPartDestroyedDialogueAction::Describe(Smeltry::TypeBuilder<BodyPartDestroyedDialogueAction>& t) {
    t.Inject("dialogueService", &BodyPartDestroyedDialogueAction::dialogueService);
    t.Field("bodyPartTypes", &BodyPartDestroyedDialogueAction::bodyPartTypes);
    t.Field("introductionLine", &BodyPartDestroyedDialogueAction::introductionLine);
    t.Field("partDestroyedLine", &BodyPartDestroyedDialogueAction::partDestroyedLine);
    t.Field("zombie", &BodyPartDestroyedDialogueAction::zombie);
}

void BodyPartDestroyedDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    Enemies::ZombieHealth* health = zombie.Get();
    if (dialogue == nullptr ||
        !dialogue->TryPlaySetLine(introductionLine.Value(), Dialogue::HeadsetAudioTarget()))
        return;
    // Tested only after the introduction, which is thus spoken even when there is no health to
    // listen to.
    if (health == nullptr) return;
    depleted = health->OnHealthPoolDepleted.Add(this, [this](const Damage::ZombieDamageInfo& info) {
        const Damage::BodyPart* part = info.BodyPart;
        // A hit that names no part, strikes one already dead or concerns a type not in the list
        // returns early and keeps the subscription, so a later hit can still match.
        if (part == nullptr || !info.WasBodyPartAliveOnImpact ||
            std::find(bodyPartTypes.begin(), bodyPartTypes.end(), part->BodyPartType()) ==
                bodyPartTypes.end()) {
            return;
        }
        if (Dialogue::DialogueService* service = dialogueService.Get())
            service->TryPlaySetLine(partDestroyedLine.Value(), Dialogue::HeadsetAudioTarget());
        // Stands last because dropping the subscription may destroy this lambda, and its captured
        // pointer must not be used after that.
        depleted.Unsubscribe();
    });
}

}  // namespace Grimhollow::Gameplay::Actions
