/*
 * Plays the unlock ceremony on prepared saves, pressing each panel's confirm button as a player
 * would, and checks the order of the panels, what has been applied when one opens and when the
 * save is written. Start launches Exec detached, and ConfirmNextPanel advances until a panel waits
 * or the run has finished. The content is the real library, so SetUp first asserts what the tests
 * rely on.
 */
#include "hub/actions/tasks_unlocks_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/config/unlock_config.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "core/save/unlocks_data.h"
#include "hub/actions/hub_actions_test_support.h"
#include "hub/actions/npc_unlocks_ui_test_support.h"

namespace Grimhollow::Hub::Actions {
namespace {

using Tarsk::Utils::AsyncActions::ActionContext;

// Raises the flag when the run ends by whatever path, which is how a test tells a finished
// ceremony from one waiting at a panel.
Smeltry::Task<> Drive(Smeltry::Task<> run, bool* finished) {
    co_await std::move(run);
    *finished = true;
}

// The Quarry's time trial, which hands out the gun range, and the content's own extra TP.
class TasksUnlocksActionTest : public Testing::HubActionsFixture {
  protected:
    void SetUp() override {
        HubActionsFixture::SetUp();
        Config::ContentLibrary& library = *Core::CoreScene::ContentLibrary();
        quarry = library.MissionConfigs().front().Get();
        ASSERT_NE(quarry, nullptr);
        // The tests need the first task of the first mission to reward the shooting range, so a
        // change in the content fails here and not in a puzzling later assert.
        timeTrial = quarry->MissionTasks().front().get();
        ASSERT_NE(timeTrial->UnlockConfig(), nullptr);
        ASSERT_EQ(timeTrial->UnlockConfig()->UnlockType(), Config::UnlockType::ShootingRange);
        // The loop does not stop at a match, so with several such unlocks the last one is used.
        for (const auto& unlock : library.UnlockConfigs()) {
            if (unlock->IsToiletPaper()) extraTp = unlock.Get();
        }
        ASSERT_NE(extraTp, nullptr);
        panel = Testing::UnlocksPanel::Make();
        action = MakeAction<TasksUnlocksAction>("TasksUnlocks");
        action->unlocksUi = Smeltry::Ref<NpcUnlocksUi>(panel.ui);
        // The detached run is tied to an object of its own, apart from the action under test.
        flows = MakeObject("Flows");
    }
    void Start() { Drive(action->Exec(ActionContext()), &finished).Forget(flows); }
    // Waits for the next panel, reads its headline and confirms it.
    std::string ConfirmNextPanel() {
        // Gives "(none)" both when the limit is reached and when the run ends without another
        // panel, so a missing panel shows up as a wrong headline.
        if (!RunUntil([this] { return panel.Waiting() || finished; }, 72 * 3) || finished) return "(none)";
        RunFrames(2);
        const std::string shown = panel.Main();
        panel.confirm->onClick.Invoke();
        // Waits until the panel has faded out, so the next call does not take the one just
        // confirmed for a new one.
        RunUntil([this] { return panel.ui->unlocksConfirmationCanvasGroup->alpha() <= 0.0f; }, 72);
        return shown;
    }

    Config::MissionConfig* quarry = nullptr;
    Gameplay::MissionTasks::IMissionTask* timeTrial = nullptr;
    Config::UnlockConfig* extraTp = nullptr;
    Testing::UnlocksPanel panel;
    TasksUnlocksAction* action = nullptr;
    Smeltry::Trellin* flows = nullptr;
    bool finished = false;
};

TEST_F(TasksUnlocksActionTest, ShowsEachUnprocessedUnlockInRecordingOrderAppliedBeforeItsPanelThenSavesOnce) {
    // The extra TP is recorded directly, while the time trial is merely completed and gets its
    // unlock recorded by the cash-in inside Exec. That makes the TP the older record and its panel
    // the first.
    Testing::SavedGame().UnlocksData().AddUnlock(*extraTp, Save::UnlockSource::Custom, "");
    Testing::SavedGame().MissionTaskData().CompleteTask(*timeTrial);
    const int tpBefore = Testing::SavedGame().Inventory().CurrencyAmount();
    Earn();
    Start();

    EXPECT_EQ(ConfirmNextPanel(), "Extra TP!");
    // One panel is confirmed and another is still to come, so nothing may have been written yet.
    EXPECT_FALSE(Saved());
    ASSERT_TRUE(RunUntil([this] { return panel.Waiting() || finished; }, 72 * 3));
    // The range is applied before its panel opens, and the task's name heads it.
    EXPECT_TRUE(Testing::SavedGame().ShootingRangeData().IsUnlocked());
    EXPECT_EQ(panel.ui->taskText->text(), timeTrial->GetName());
    EXPECT_EQ(panel.ui->sourceText->text(), "Mission Complete");
    EXPECT_EQ(ConfirmNextPanel(), "Gun Range Unlocked!");
    ASSERT_TRUE(RunUntil([this] { return finished; }, 72));

    // Earn accounts for 4242 and the unlock for its own amount, once: from 0 with an unlock worth
    // 100, the total is 4342. A reward applied twice would give 4442.
    EXPECT_EQ(Testing::SavedGame().Inventory().CurrencyAmount(),
              tpBefore + 4242 + extraTp->ToiletPaperAmount());
    EXPECT_TRUE(Testing::SavedGame().UnlocksData().UnprocessedUnlocks().empty());
    EXPECT_TRUE(Testing::SavedGame().MissionTaskData().UncashedTaskIds().empty());
    const std::string saved = SavedText();
    // Finding the final total in the written text shows that the save came after the rewards were
    // applied.
    EXPECT_NE(saved.find(std::to_string(tpBefore + 4242 + extraTp->ToiletPaperAmount())), std::string::npos);
    EXPECT_NE(saved.find(timeTrial->UnlockConfig()->Guid()), std::string::npos);
}

TEST_F(TasksUnlocksActionTest, WithNothingUnprocessedItCashesInButShowsAndSavesNothing) {
    Testing::SavedGame().MissionTaskData().CompleteTask(*timeTrial);
    // The reward is recorded and processed in advance while the task stays uncashed, so the
    // cash-in must not turn it into a new pending unlock.
    Testing::SavedGame().UnlocksData().AddUnlock(*timeTrial->UnlockConfig(), Save::UnlockSource::Task,
                                                 timeTrial->Guid());
    Testing::SavedGame().UnlocksData().UnprocessedUnlocks().front()->ProcessUnlock();
    Earn();
    Start();
    // The limit is short because a run with nothing pending returns before the start delay and the
    // fade.
    ASSERT_TRUE(RunUntil([this] { return finished; }, 3));
    EXPECT_TRUE(Testing::SavedGame().MissionTaskData().UncashedTaskIds().empty());
    EXPECT_TRUE(panel.ui->canvasAnimator->IsHidden());
    EXPECT_FALSE(Saved());
}

// A save whose task was cashed in without its reward being recorded (an older version's) gets the
// reward on the next visit.
TEST_F(TasksUnlocksActionTest, RecordsAndShowsTheRewardOfACompletedTaskThatNeverGotIt) {
    Testing::SavedGame().MissionTaskData().CompleteTask(*timeTrial);
    // Cashing in by hand records no unlock and takes the task off the uncashed list, so the pass
    // over the completed tasks is the one that can find it.
    Testing::SavedGame().MissionTaskData().CashInTask(*timeTrial);
    Start();
    EXPECT_EQ(ConfirmNextPanel(), "Gun Range Unlocked!");
    ASSERT_TRUE(RunUntil([this] { return finished; }, 72));
    EXPECT_TRUE(Testing::SavedGame().ShootingRangeData().IsUnlocked());
    const auto& entries = Testing::SavedGame().UnlocksData().UnlockDataEntries();
    // Exactly one entry, carrying the task's GUID: the repair records the reward once and as
    // coming from its task.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().TaskGuid(), timeTrial->Guid());
}

}  // namespace
}  // namespace Grimhollow::Hub::Actions
