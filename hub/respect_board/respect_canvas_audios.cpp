/*
 * Plays spoken lines for the respect board and a sound when it closes. The invitational line and
 * the close sound are driven by the board's events, which are connected in Awake and disconnected
 * in OnDestroy. The two onboarding sequences are tasks that a caller awaits, and both go through
 * SayAndWait, which turns the speaker's finished callback into something a coroutine can wait on.
 */
#include "hub/respect_board/respect_canvas_audios.h"

#include <memory>

#include "engine/async/waits.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "hub/respect_board/respect_canvas_behaviour.h"

namespace Grimhollow::Hub::RespectBoard {

void RespectCanvasAudios::Describe(Smeltry::TypeBuilder<RespectCanvasAudios>& t) {
    t.Field("brackenford", &RespectCanvasAudios::brackenford);
    t.Field("respectCanvasBehaviour", &RespectCanvasAudios::respectCanvasBehaviour);
    t.Field("firstRespectOnboardingLines", &RespectCanvasAudios::firstRespectOnboardingLines);
    t.Field("secondRespectOnboardingLine", &RespectCanvasAudios::secondRespectOnboardingLine);
    t.Field("invitationalUnlockLine", &RespectCanvasAudios::invitationalUnlockLine);
    t.Field("panelCloseEvent", &RespectCanvasAudios::panelCloseEvent);
}

void RespectCanvasAudios::Awake() {
    if (RespectCanvasBehaviour* board = respectCanvasBehaviour.Get()) {
        board->OnInvitationalUnlocked.Add(this, &RespectCanvasAudios::HandleInvitationalUnlocked);
        board->OnPanelClosed.Add(this, &RespectCanvasAudios::HandlePanelClosed);
    }
}

void RespectCanvasAudios::OnDestroy() {
    if (RespectCanvasBehaviour* board = respectCanvasBehaviour.Get()) {
        board->OnInvitationalUnlocked.Remove(this, &RespectCanvasAudios::HandleInvitationalUnlocked);
        board->OnPanelClosed.Remove(this, &RespectCanvasAudios::HandlePanelClosed);
    }
}

Smeltry::Task<> RespectCanvasAudios::SayAndWait(std::uint32_t line) {
    HubNpcDialogue* speaker = brackenford.Get();
    if (speaker == nullptr) co_return;
    // The callback and the wait condition each hold a share of this flag, so it stays valid
    // whichever of them is dropped last.
    auto done = std::make_shared<bool>(false);
    // When PlayDialogue returns false the task ends here instead of waiting for the callback.
    if (!speaker->PlayDialogue(line, true, [done] { *done = true; })) co_return;
    co_await Smeltry::WaitUntil([done] { return *done; });
}

Smeltry::Task<> RespectCanvasAudios::PlayFirstRespectSequence() {
    const Smeltry::Ref<RespectCanvasAudios> self(this);
    // A copy, because the loop is suspended between lines and this object, with its own vector,
    // may be destroyed meanwhile.
    const auto lines = firstRespectOnboardingLines;
    for (const auto& line : lines) {
        co_await SayAndWait(line.Value());
        if (self.Get() == nullptr) co_return;
        // The pause follows the last line too, so three lines give three pauses before the task
        // completes.
        co_await Smeltry::Delay(DELAY_BETEWEEN_DIALOGUES);
        if (self.Get() == nullptr) co_return;
    }
}

Smeltry::Task<> RespectCanvasAudios::PlaySecondRespectSequence() {
    co_await SayAndWait(secondRespectOnboardingLine.Value());
}

void RespectCanvasAudios::HandleInvitationalUnlocked() {
    // Nothing waits for this line, so no finished callback is passed.
    if (HubNpcDialogue* speaker = brackenford.Get())
        speaker->PlayDialogue(invitationalUnlockLine.Value(), true);
}

void RespectCanvasAudios::HandlePanelClosed() {
    panelCloseEvent.Post(GetTrellin());
}

}  // namespace Grimhollow::Hub::RespectBoard
