/*
 * Arms a single remark for a group of barrels. Exec subscribes to each barrel that is there and
 * returns without waiting; the first explosion drops all the subscriptions and then plays the
 * line.
 */
#include "story/actions/barrel_explosion_dialogue_action.h"

#include "combat/damage/explosion_behaviour.h"
#include "engine/reflect/type_registry.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Gameplay::Actions {

void BarrelExplosionDialogueAction::Describe(Smeltry::TypeBuilder<BarrelExplosionDialogueAction>& t) {
    t.Inject("dialogueService", &BarrelExplosionDialogueAction::dialogueService);
    t.Field("explosionLine", &BarrelExplosionDialogueAction::explosionLine);
    t.Field("barrels", &BarrelExplosionDialogueAction::barrels);
}

void BarrelExplosionDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    for (const Smeltry::Ref<Damage::ExplosionBehaviour>& barrel : barrels) {
        // A barrel whose reference yields null is skipped, and the others are still listened to.
        if (Damage::ExplosionBehaviour* explosion = barrel.Get())
            explodeSubscriptions.Add(
                explosion->OnExplode.Subscribe(this, &BarrelExplosionDialogueAction::HandleExplode));
    }
}

void BarrelExplosionDialogueAction::HandleExplode(int) {
    // Cleared before the line is tried, so an explosion that follows finds no listener. The one
    // chance is used up even if the line is refused.
    explodeSubscriptions.Clear();
    if (Dialogue::DialogueService* dialogue = dialogueService.Get())
        dialogue->TryPlaySetLine(explosionLine.Value(), Dialogue::HeadsetAudioTarget());
}

}  // namespace Grimhollow::Gameplay::Actions
