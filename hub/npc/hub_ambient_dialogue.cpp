/*
 * Keeps a chain of timer runs going: StartPlaying draws a random wait, HandleTimer lets one
 * character speak and calls StartPlaying for the next wait, until OnDestroy stops the timer.
 */
#include "hub/npc/hub_ambient_dialogue.h"

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "hub/npc/hub_npc_dialogue.h"

namespace Grimhollow::Hub {

HubAmbientDialogue::HubAmbientDialogue() {
    playNextDialogueTimer.SetUseScaledTime(true);
}

HubAmbientDialogue::~HubAmbientDialogue() = default;

void HubAmbientDialogue::Describe(Smeltry::TypeBuilder<HubAmbientDialogue>& t) {
    t.Field("npcs", &HubAmbientDialogue::npcs);
    t.Field("randomPlayInterval", &HubAmbientDialogue::randomPlayInterval);
}

void HubAmbientDialogue::StartPlaying() {
    playNextDialogueTimer.Start(Smeltry::Random::Range(randomPlayInterval.From(), randomPlayInterval.To()),
                                [this] { HandleTimer(); });
}

void HubAmbientDialogue::HandleTimer() {
    // With nobody to pick, the round stays silent but the wait is still renewed below, so
    // characters added later get their turn.
    if (!npcs.empty()) {
        const int index = Smeltry::Random::Range(0, static_cast<int>(npcs.size()));
        if (HubNpcDialogue* npc = npcs[static_cast<std::size_t>(index)].Get()) npc->PlayAmbientDialogue();
    }
    StartPlaying();
}

void HubAmbientDialogue::OnDestroy() {
    // The timer's callback holds a bare this, so it must not fire after the component is gone.
    playNextDialogueTimer.Stop();
}

}  // namespace Grimhollow::Hub
