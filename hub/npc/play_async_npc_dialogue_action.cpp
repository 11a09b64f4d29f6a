/*
 * Plays a list of dialogue lines in order, pairing line i with speaker i, in one of three ways.
 * Without forcePlay all lines are queued in one go. With forcePlay but not isAsync the first is
 * played and the later ones are queued behind it. With both set, the coroutine waits out each
 * accepted line before it starts the next.
 */
#include "hub/npc/play_async_npc_dialogue_action.h"

#include <memory>

#include "engine/async/waits.h"
#include "engine/reflect/type_registry.h"
#include "hub/npc/hub_npc_dialogue.h"

namespace Grimhollow::Hub {

void PlayAsyncNpcDialogueAction::Describe(Smeltry::TypeBuilder<PlayAsyncNpcDialogueAction>& t) {
    t.Field("dialogueLines", &PlayAsyncNpcDialogueAction::dialogueLines);
    t.Field("dialogueLineTarget", &PlayAsyncNpcDialogueAction::dialogueLineTarget);
    t.Field("waitBetweenLines", &PlayAsyncNpcDialogueAction::waitBetweenLines);
    t.Field("forcePlay", &PlayAsyncNpcDialogueAction::forcePlay);
    t.Field("isAsync", &PlayAsyncNpcDialogueAction::isAsync);
}

// A target list shorter than the line list gives null for the surplus lines, which Exec then
// skips.
HubNpcDialogue* PlayAsyncNpcDialogueAction::Speaker(std::size_t index) const {
    return index < dialogueLineTarget.size() ? dialogueLineTarget[index].Get() : nullptr;
}

Smeltry::Task<> PlayAsyncNpcDialogueAction::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    if (hasPlayed) co_return;
    // Set before the first suspension, so a second Exec during the exchange returns at once.
    hasPlayed = true;
    const Smeltry::Ref<PlayAsyncNpcDialogueAction> self(this);
    for (std::size_t i = 0; i < dialogueLines.size(); ++i) {
        if (self.Get() == nullptr) co_return;
        HubNpcDialogue* speaker = Speaker(i);
        const std::uint32_t line = dialogueLines[i].Value();
        if (!forcePlay) {
            if (speaker != nullptr) speaker->PlayQueuedDialogue(line, waitBetweenLines);
            continue;
        }
        if (speaker == nullptr) continue;
        if (!isAsync) {
            if (i == 0) {
                speaker->PlayDialogue(line, true);
            } else {
                speaker->PlayQueuedDialogue(line, waitBetweenLines);
            }
            continue;
        }
        // Shared rather than a plain local, because the callback handed to the speaker may outlive
        // this coroutine's frame.
        auto ended = std::make_shared<bool>(false);
        // A refused line is not waited for, since the end callback cannot be counted on to set the
        // flag.
        if (!speaker->PlayDialogue(line, true, [ended] { *ended = true; })) continue;
        const auto lineEnded = [ended] { return *ended; };
        co_await Smeltry::WaitUntil(lineEnded);
        // The pause falls between lines only: three accepted lines give two pauses.
        if (i + 1 < dialogueLines.size()) co_await Smeltry::Delay(waitBetweenLines);
    }
}

}  // namespace Grimhollow::Hub
