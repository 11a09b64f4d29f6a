/*
 * Exec makes a single attempt with one random line and completes without suspending, so it does
 * not wait for the line to end. With no service or an empty list it does nothing.
 */
#include "story/actions/play_random_line_action.h"

#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Gameplay::Actions {

void PlayRandomLineAction::Describe(Smeltry::TypeBuilder<PlayRandomLineAction>& t) {
    t.Inject("dialogueService", &PlayRandomLineAction::dialogueService);
    t.Field("dialogueLines", &PlayRandomLineAction::dialogueLines);
}

Smeltry::Task<> PlayRandomLineAction::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    if (dialogue != nullptr && !dialogueLines.empty()) {
        // The size itself is passed as the upper bound, so this relies on Range leaving it out:
        // three lines must give 0, 1 or 2.
        const int index = Smeltry::Random::Range(0, static_cast<int>(dialogueLines.size()));
        dialogue->TryPlaySetLine(dialogueLines[static_cast<std::size_t>(index)].Value(),
                                 Dialogue::HeadsetAudioTarget());
    }
    // Exec awaits nothing; this statement is what makes it a coroutine.
    co_return;
}

}  // namespace Grimhollow::Gameplay::Actions
