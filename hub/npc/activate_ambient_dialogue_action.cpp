/*
 * Sets off the chatter loop of the referenced component and returns, leaving that component's
 * timer to carry it on; an unset reference makes the action do nothing.
 */
#include "hub/npc/activate_ambient_dialogue_action.h"

#include "engine/reflect/type_registry.h"
#include "hub/npc/hub_ambient_dialogue.h"

namespace Grimhollow::Hub {

void ActivateAmbientDialogueAction::Describe(Smeltry::TypeBuilder<ActivateAmbientDialogueAction>& t) {
    t.Field("ambientDialogue", &ActivateAmbientDialogueAction::ambientDialogue);
}

void ActivateAmbientDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    if (HubAmbientDialogue* ambient = ambientDialogue.Get()) ambient->StartPlaying();
}

}  // namespace Grimhollow::Hub
