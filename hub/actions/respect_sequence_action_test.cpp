/*
 * Covers the two early exits of the respect sequence, a full board and a save with nothing to
 * stamp, in which the board must stay hidden. The fixture connects the action to the base
 * fixture's board and to a cutscene object, and Run starts the coroutine detached and advances
 * until its wrapper reports the end.
 */
#include "hub/actions/respect_sequence_action.h"

#include <gtest/gtest.h>

#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "foundation/actions/action_context.h"
#include "hub/respect_board/respect_board_test_support.h"
#include "story/actions/load_invitational_cutscene_action.h"

namespace Grimhollow::Hub::Actions {
namespace {

// A detached task hands nothing back to its starter, so this wrapper raises a flag once the
// awaited run has ended, early returns included.
Smeltry::Task<> RunSequence(Smeltry::Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

class RespectSequenceActionTest : public RespectBoard::Testing::RespectBoardFixture {
  protected:
    void SetUp() override {
        RespectBoardFixture::SetUp();
        action = Smeltry::Trellin::Create("Respect")->AddComponent<RespectSequenceAction>();
        action->respectCanvasBehaviour = Smeltry::Ref<RespectBoard::RespectCanvasBehaviour>(board);
        Smeltry::Trellin* cutsceneObject = Smeltry::Trellin::Create("Cutscene");
        // Starts inactive, so finding it active later means that the invitational was offered.
        cutsceneObject->SetActive(false);
        cutscene =
            cutsceneObject->AddComponent<Gameplay::NavNodes::Actions::LoadInvitationalCutsceneAction>();
        action->loadInvitationalCutsceneAction =
            Smeltry::Ref<Gameplay::NavNodes::Actions::LoadInvitationalCutsceneAction>(cutscene);
    }
    bool Run() {
        bool finished = false;
        RunSequence(action->Exec(Tarsk::Utils::AsyncActions::ActionContext()), &finished).Forget(action);
        return RunUntil([&finished] { return finished; }, 72);
    }
    RespectSequenceAction* action = nullptr;
    Gameplay::NavNodes::Actions::LoadInvitationalCutsceneAction* cutscene = nullptr;
};

// A full board is never shown again; the invitational it should have granted comes once, with the
// node's way to its cutscene.
TEST_F(RespectSequenceActionTest, AFullBoardStaysHiddenAndGrantsAMissedInvitationalOnce) {
    // Fifteen stamps are enough to take the full-board path.
    Stamped(15);
    const int before = Save::SaveGameData::Instance()->Inventory().CurrencyAmount();
    ASSERT_TRUE(Run());
    EXPECT_TRUE(board->canvasAnimator->IsHidden());
    EXPECT_TRUE(cutscene->GetTrellin()->ActiveSelf());
    EXPECT_EQ(Save::SaveGameData::Instance()->Inventory().CurrencyAmount(), before + 300);

    // Switched off by hand so a second offer would show. The amount must not move either: from 100
    // it goes to 400 on the first run and stays there on the second.
    cutscene->GetTrellin()->SetActive(false);
    ASSERT_TRUE(Run());
    EXPECT_FALSE(cutscene->GetTrellin()->ActiveSelf());
    EXPECT_EQ(Save::SaveGameData::Instance()->Inventory().CurrencyAmount(), before + 300);
}

TEST_F(RespectSequenceActionTest, ANewSaveWithNothingToStampShowsNothing) {
    ASSERT_TRUE(Run());
    EXPECT_TRUE(board->canvasAnimator->IsHidden());
    EXPECT_FALSE(cutscene->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(Recorded(2));
}

}  // namespace
}  // namespace Grimhollow::Hub::Actions
