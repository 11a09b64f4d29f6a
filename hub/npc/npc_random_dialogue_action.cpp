/*
 * Picks one random entry of dialogueItems and has that character play a random line.
 */
#include "hub/npc/npc_random_dialogue_action.h"

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "hub/npc/hub_npc_dialogue.h"

namespace Grimhollow::Hub {

void NpcRandomDialogueAction::Describe(Smeltry::TypeBuilder<NpcRandomDialogueAction>& t) {
    t.Field("dialogueItems", &NpcRandomDialogueAction::dialogueItems);
}

void NpcRandomDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    if (dialogueItems.empty()) return;
    // The result indexes the vector unchecked, so it has to stay below the size.
    const int index = Smeltry::Random::Range(0, static_cast<int>(dialogueItems.size()));
    // A pick that resolves to nothing ends the run silently; no second draw is made.
    if (HubNpcDialogue* npc = dialogueItems[static_cast<std::size_t>(index)].Get()) npc->PlayRandomDialogue();
}

}  // namespace Grimhollow::Hub
