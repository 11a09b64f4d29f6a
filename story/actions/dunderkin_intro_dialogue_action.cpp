/*
 * Exec subscribes to the death of each zombie that is set, and the kills then share one cursor,
 * currentLine, into killedLines. Lines therefore follow the order of the kills, not the order of
 * the zombies in the list.
 */
#include "story/actions/dunderkin_intro_dialogue_action.h"

#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/reflect/type_registry.h"
#include "mission/session/i_loadout_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Gameplay::Actions {

void DunderkinIntroDialogueAction::Describe(Smeltry::TypeBuilder<DunderkinIntroDialogueAction>& t) {
    t.Inject("loadoutService", &DunderkinIntroDialogueAction::loadoutService);
    t.Inject("dialogueService", &DunderkinIntroDialogueAction::dialogueService);
    t.Field("killedLines", &DunderkinIntroDialogueAction::killedLines);
    t.Field("zombies", &DunderkinIntroDialogueAction::zombies);
}

void DunderkinIntroDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    const ILoadoutService* loadouts = loadoutService.Get();
    // A missing loadout service counts as not having the perk, so the lines are still spoken.
    if (loadouts != nullptr && loadouts->HasPerk(Config::PerkType::DunderkinRun)) return;
    for (const Smeltry::Ref<Enemies::ZombieHealth>& zombie : zombies) {
        if (Enemies::ZombieHealth* health = zombie.Get())
            subscriptions.Add(
                health->OnKilled.Add(this, [this](const Damage::ZombieDamageInfo&) { HandleKilled(); }));
    }
}

void DunderkinIntroDialogueAction::HandleKilled() {
    if (currentLine >= static_cast<int>(killedLines.size())) return;
    const std::uint32_t id = killedLines[static_cast<std::size_t>(currentLine)].Value();
    // Advanced before the attempt and whatever its result, so a refused line is passed over and
    // not tried again on the next kill. With two lines the third kill finds 2 >= 2 and returns
    // above.
    ++currentLine;
    if (Dialogue::DialogueService* dialogue = dialogueService.Get())
        dialogue->TryPlaySetLine(id, Dialogue::HeadsetAudioTarget());
}

}  // namespace Grimhollow::Gameplay::Actions
