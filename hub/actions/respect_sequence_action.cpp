/*
 * Plays the respect board as a coroutine. It reads the stamped and unstamped tasks from the save,
 * leaves early if the board is full or has nothing to show, and otherwise fills in the old stamps,
 * plays any onboarding audio that is due, stamps the new tasks, waits for the board to complete
 * and saves. The action or the board can be destroyed during a wait, so both are held through
 * references and checked again before they are used.
 */
#include "hub/actions/respect_sequence_action.h"

#include <string>
#include <vector>

#include "core/save/mission_task_data.h"
#include "core/save/onboarding_data.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "hub/respect_board/respect_canvas_audios.h"
#include "hub/respect_board/respect_canvas_behaviour.h"
#include "story/actions/load_invitational_cutscene_action.h"

namespace Grimhollow::Hub::Actions {

void RespectSequenceAction::Describe(Smeltry::TypeBuilder<RespectSequenceAction>& t) {
    t.Field("respectCanvasBehaviour", &RespectSequenceAction::respectCanvasBehaviour);
    t.Field("respectCanvasAudios", &RespectSequenceAction::respectCanvasAudios);
    t.Field("loadInvitationalCutsceneAction", &RespectSequenceAction::loadInvitationalCutsceneAction);
}

void RespectSequenceAction::OfferInvitationalCutscene() {
    if (auto* cutscene = loadInvitationalCutsceneAction.Get()) cutscene->GetTrellin()->SetActive(true);
}

Smeltry::Task<> RespectSequenceAction::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    const std::vector<std::string> unstamped = save.MissionTaskData().UnstampedTasks();
    const std::vector<std::string> stamped = save.MissionTaskData().StampedTasks();
    const bool arcade = save.IsArcadeMode();
    RespectBoard::RespectCanvasBehaviour* board = respectCanvasBehaviour.Get();
    if (board == nullptr) co_return;
    const int stampedCount = static_cast<int>(stamped.size());
    // The board counts as full one short of its boxes: with 16 boxes, 15 stamps are enough. This
    // path ends before the board is initialised.
    if (stampedCount >= board->BoxesNumber() - 1 || (stamped.empty() && unstamped.empty())) {
        // The unlock check comes first in the condition, so it also runs in arcade mode, where
        // just the cutscene is withheld.
        if (board->CheckInvitationalUnlock(stampedCount) && !arcade) OfferInvitationalCutscene();
        co_return;
    }

    const Smeltry::Ref<RespectSequenceAction> self(this);
    const Smeltry::Ref<RespectBoard::RespectCanvasBehaviour> boardRef(board);
    co_await board->InitRespectCanvas(stamped);
    if (self.Get() == nullptr || boardRef.Get() == nullptr) co_return;
    Save::OnboardingData& onboarding = save.OnboardingData();
    if (RespectBoard::RespectCanvasAudios* audios = respectCanvasAudios.Get()) {
        if (onboarding.OnboardingState() == Save::OnboardingState::State2_GunRange) {
            co_await audios->PlayFirstRespectSequence();
        } else if (onboarding.OnboardingState() == Save::OnboardingState::State5_Done &&
                   !onboarding.HasPlayerSecondRespectOnboarding()) {
            // Marked before the audio is awaited, so leaving in the middle of the playback does
            // not make it due again.
            onboarding.CompleteRespectOnboarding();
            co_await audios->PlaySecondRespectSequence();
        }
        if (self.Get() == nullptr || boardRef.Get() == nullptr) co_return;
    }
    boardRef->StampTasks(unstamped);
    // A destroyed board also ends the wait; the check after it then leaves without saving.
    co_await Smeltry::WaitUntil([boardRef] { return boardRef.Get() == nullptr || boardRef->HasCompleted(); });
    if (self.Get() == nullptr || boardRef.Get() == nullptr) co_return;
    save.Save();
    GetTrellin()->SetActive(false);
    if (boardRef->HasUnlockedInvitational()) OfferInvitationalCutscene();
}

}  // namespace Grimhollow::Hub::Actions
