/*
 * Runs the board through its stamping, reward and closing paths and checks the boxes, the texts
 * and the save data. Each stamping test first calls Open with a number of earlier stamps, then
 * passes new task ids to StampTasks and runs frames until the board reaches an expected state. The
 * rewards are addressed as 0, 1 and 2, matching the 5th, 10th and 15th stamp. The last test leaves
 * the board unopened and calls the invitational check directly.
 */
#include "hub/respect_board/respect_canvas_behaviour.h"

#include <gtest/gtest.h>

#include "core/save/mission_task_data.h"
#include "core/save/unlocks_data.h"
#include "hub/respect_board/respect_board_test_support.h"

namespace Grimhollow::Hub::RespectBoard {
namespace {

// Turns the end of InitRespectCanvas into a flag that RunUntil can poll, since the test body is
// not a coroutine.
Smeltry::Task<> Prepare(Smeltry::Ref<RespectCanvasBehaviour> board, std::vector<std::string> stamped,
                        bool* done) {
    co_await board->InitRespectCanvas(std::move(stamped));
    *done = true;
}

class RespectCanvasBehaviourTest : public Testing::RespectBoardFixture {
  protected:
    // The board prepared with the stamped tasks and faded in.
    void Open(int stamped) {
        // The stamps go into the save data first, because the ids passed to the board are read
        // back from there.
        Stamped(stamped);
        bool done = false;
        Prepare(Smeltry::Ref<RespectCanvasBehaviour>(board),
                Save::SaveGameData::Instance()->MissionTaskData().StampedTasks(), &done)
            .Forget(board);
        ASSERT_TRUE(RunUntil([&] { return done; }, 72));
    }
    int Wallet() const { return Save::SaveGameData::Instance()->Inventory().CurrencyAmount(); }
};

TEST_F(RespectCanvasBehaviourTest, StampsNewTasksAfterTheStampedOnesAndRecordsTheFifthStampsReward) {
    // The fixture has 15 boxes, and BoxesNumber reports one more.
    EXPECT_EQ(board->BoxesNumber(), 16);
    Open(3);
    // Three stamps fill boxes 0 to 2, so box 0 has lost its number while box 3, the first free
    // one, still shows "4".
    EXPECT_EQ(board->respectBoxes[0]->numberText->GetTrellin()->ActiveSelf(), false);
    EXPECT_EQ(board->respectBoxes[3]->numberText->text(), "4");
    // 15 boxes less 3 stamps leaves 12.
    EXPECT_NE(board->completionText->text().find("<color=#D9551B>12</color>"), std::string::npos)
        << board->completionText->text();

    // Task 99 is unknown to the library and takes no box.
    std::vector<std::string> fresh = Tasks(3, 5);
    fresh.push_back("task99");
    for (const std::string& guid : Tasks(5, 7)) fresh.push_back(guid);
    board->StampTasks(fresh);
    RunFrames(2);
    EXPECT_TRUE(board->respectBoxes[3]->npcIcon->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(board->respectBoxes[4]->npcIcon->GetTrellin()->ActiveSelf()) << "one stamp at a time";
    // Continue is up but not yet connected.
    continueButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return board->CurrentBoxIndex() == 5; }, 72));
    // Reward 0 is recorded as soon as the index reaches 5, while later stamps are still to come.
    EXPECT_TRUE(Recorded(0));
    EXPECT_FALSE(Entry(0)->HasBeenProcessed()) << "the cash-in shows and applies it";
    ASSERT_TRUE(RunUntil([&] { return board->CurrentBoxIndex() == 7; }, 72));
    EXPECT_NE(board->completionText->text().find("<color=#D9551B>8</color>"), std::string::npos);
    // The 3 earlier stamps and 4 known new tasks make 7. The unknown id added between them is not
    // counted.
    EXPECT_EQ(Save::SaveGameData::Instance()->MissionTaskData().StampedTasks().size(), 7u);
    // Shows that the click made during the stamping was ignored.
    EXPECT_FALSE(board->HasCompleted());
    EXPECT_FALSE(Recorded(1));

    RunFrames(2);
    continueButton->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return board->HasCompleted(); }, 72));
    EXPECT_FALSE(board->HasUnlockedInvitational());
}

TEST_F(RespectCanvasBehaviourTest,
       TheFifteenthStampAppliesTheInvitationalAtOnceAndNeverStampsPastTheLastBox) {
    // With 13 boxes filled only 2 are free, so of the four tasks passed in, the last two find no
    // box.
    Open(13);
    int raised = 0;
    Smeltry::Subscription counted = board->OnInvitationalUnlocked.Add([&raised] { ++raised; });
    const int before = Wallet();
    board->StampTasks(Tasks(13, 17));
    ASSERT_TRUE(RunUntil([&] { return board->HasUnlockedInvitational(); }, 72 * 3));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Entry(2)->HasBeenProcessed());
    // The two earlier rewards were recorded by the repair after stamping, unapplied.
    RunFrames(2);
    EXPECT_TRUE(Recorded(0) && Recorded(1));
    // Only the invitational has been applied, and once, so the wallet grows by a single 300
    // although all three rewards are recorded.
    EXPECT_EQ(Wallet(), before + 300);
    EXPECT_EQ(board->CurrentBoxIndex(), 15);
    EXPECT_EQ(Save::SaveGameData::Instance()->MissionTaskData().StampedTasks().size(), 15u);
    EXPECT_EQ(Save::SaveGameData::Instance()->MissionTaskData().UnstampedTasks().size(), 0u)
        << "only completed tasks count as unstamped";
}

// A board that held twelve stamps before its rewards were recorded gets both after the next stamp.
TEST_F(RespectCanvasBehaviourTest, RecordsTheRewardsOfAnOlderFilledBoardAfterTheNextStamp) {
    // Going from 12 to 13 stamps touches neither 5 nor 10, so both rewards must come from the
    // check after the loop. The third needs 15 and stays unrecorded.
    Open(12);
    board->StampTasks(Tasks(12, 13));
    ASSERT_TRUE(RunUntil([&] { return Recorded(1); }, 72 * 2));
    EXPECT_TRUE(Recorded(0));
    EXPECT_FALSE(Recorded(2));
}

TEST_F(RespectCanvasBehaviourTest, CheckInvitationalUnlockGrantsAMissedInvitationalOnce) {
    EXPECT_FALSE(board->CheckInvitationalUnlock(0));
    EXPECT_FALSE(Recorded(2));
    const int before = Wallet();
    EXPECT_TRUE(board->CheckInvitationalUnlock(15));
    EXPECT_TRUE(Entry(2)->HasBeenProcessed());
    EXPECT_EQ(Wallet(), before + 300);
    // The first call recorded the unlock, so the second finds it, returns false and leaves the
    // wallet alone.
    EXPECT_FALSE(board->CheckInvitationalUnlock(15));
    EXPECT_EQ(Wallet(), before + 300);
    // The flag stays false because only a stamp put down on the board sets it.
    EXPECT_FALSE(board->HasUnlockedInvitational());
}

}  // namespace
}  // namespace Grimhollow::Hub::RespectBoard
