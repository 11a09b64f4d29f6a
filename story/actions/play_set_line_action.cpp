/*
 * Exec walks a list of one-off lines: TryNextLine offers lines to the dialogue service until one
 * is accepted, the end of that line starts the delay timer, and the timer calls TryNextLine again.
 * These steps share currentIndex, which is the next line to try, or -1 once the action is
 * destroyed. When the list runs out isDone is set, and that is what a waiting Exec watches.
 */
#include "story/actions/play_set_line_action.h"

#include <memory>

#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Gameplay::Actions {

PlaySetLineAction::PlaySetLineAction() = default;
PlaySetLineAction::~PlaySetLineAction() = default;

void PlaySetLineAction::Describe(Smeltry::TypeBuilder<PlaySetLineAction>& t) {
    t.Inject("dialogueService", &PlaySetLineAction::dialogueService);
    t.Field("dialogueLines", &PlaySetLineAction::dialogueLines);
    t.Field("audioTarget", &PlaySetLineAction::audioTarget);
    t.Field("delayBetweenLines", &PlaySetLineAction::delayBetweenLines);
    t.Field("forcePlay", &PlaySetLineAction::forcePlay);
    t.Field("waitUntilAllComplete", &PlaySetLineAction::waitUntilAllComplete);
    t.Field("playAlternateLinesForArcadeMode", &PlaySetLineAction::playAlternateLinesForArcadeMode);
    t.Field("arcadeModeDialogueLines", &PlaySetLineAction::arcadeModeDialogueLines);
}

Smeltry::Task<> PlaySetLineAction::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    currentIndex = 0;
    isDone = false;
    TryNextLine();
    if (!waitUntilAllComplete) co_return;
    // The wait may outlast the action, so the predicate holds a Ref instead of this; a destroyed
    // action counts as done and releases the waiter.
    const Smeltry::Ref<PlaySetLineAction> self(this);
    const auto allDone = [self] {
        const PlaySetLineAction* action = self.Get();
        return action == nullptr || action->isDone;
    };
    co_await Smeltry::WaitUntil(allDone);
}

void PlaySetLineAction::SetDialogueLine(int index, const Dialogue::DialogueLine& line) {
    if (index < 0 || index >= static_cast<int>(dialogueLines.size())) return;
    dialogueLines[static_cast<std::size_t>(index)].value = line.id;
}

void PlaySetLineAction::TryNextLine() {
    const auto& lines = playAlternateLinesForArcadeMode && Save::SaveGameData::Instance()->IsArcadeMode()
                            ? arcadeModeDialogueLines
                            : dialogueLines;
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    Smeltry::Trellin* target =
        audioTarget.Get() != nullptr ? audioTarget.Get() : Dialogue::HeadsetAudioTarget();
    while (true) {
        // Also catches the -1 left by OnDestroy. A missing service ends the run at once, so a
        // waiting Exec is not held up.
        if (currentIndex < 0 || currentIndex >= static_cast<int>(lines.size()) || dialogue == nullptr) {
            isDone = true;
            return;
        }
        const std::uint32_t id = lines[static_cast<std::size_t>(currentIndex)].Value();
        // Moved on before the attempt, so the end callback resumes at the following line. With a
        // heard line and then a new one, the index goes 0, 1, 2 within this loop, and after the
        // delay 2 >= 2 ends the run.
        ++currentIndex;
        const Smeltry::Ref<PlaySetLineAction> self(this);
        if (dialogue->TryPlaySetLine(id, target, forcePlay, [self] {
                if (PlaySetLineAction* action = self.Get()) action->HandleLineEnded();
            })) {
            return;
        }
        // An id that FindLine does not know is logged with the bare prefix.
        const Dialogue::DialogueLine* line = dialogue->FindLine(id);
        Smeltry::Debug::Log(
            std::string(kSkippedPrefix) + (line != nullptr ? line->subtitlesLine : std::string()), this);
    }
}

void PlaySetLineAction::HandleLineEnded() {
    if (currentIndex < 0) return;
    // The timer's callback captures this directly, so OnDestroy has to stop the timer.
    delayTimer.Start(delayBetweenLines, [this] { TryNextLine(); });
}

void PlaySetLineAction::OnDestroy() {
    currentIndex = -1;
    isDone = true;
    delayTimer.Stop();
}

}  // namespace Grimhollow::Gameplay::Actions
