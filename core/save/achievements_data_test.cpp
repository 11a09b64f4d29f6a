/*
 * Runs the achievement record against the online service: a posting that succeeds, one for an
 * achievement the platform already holds, and one overtaken by a new game. Postings are
 * asynchronous, so both tests run frames before they look at the posted flags.
 */
#include "core/save/achievements_data.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"
#include "engine/online/online_service.h"

namespace Grimhollow::Save {
namespace {

class AchievementsDataTest : public Testing::SaveFixture {
  protected:
    // Waits for the answer, so that the unlock requests that follow meet an initialised service.
    void InitializeOnline() {
        auto request = Smeltry::OnlineService::Initialize();
        ASSERT_TRUE(RunUntil([&request] { return request.IsAnswered(); }, 100));
    }
};

TEST_F(AchievementsDataTest, ACompletedUnpostedAchievementIsPostedAtInitUntilThePlatformTakesIt) {
    StartUpContent();
    InitializeOnline();
    AchievementsData& achievements = Game().AchievementsData();
    ASSERT_EQ(achievements.AchievementsDataEntries().size(), 2u);
    achievements.TryGetAchievementDataEntry(Config::AchievementType::Cutscene)->Complete();
    // The entries exist already, so this call matters for its second half, which posts what is
    // completed but unposted.
    achievements.Init(content.achievements);
    ASSERT_TRUE(RunUntil([] { return Smeltry::OnlineService::PendingCount() == 0; }, 100));
    // The queue is empty once the service has answered; the extra frames give the waiting flow
    // time to resume and mark the entry.
    RunFrames(2);
    EXPECT_TRUE(achievements.TryGetAchievementDataEntry(Config::AchievementType::Cutscene)->IsPosted());
    EXPECT_FALSE(achievements.TryGetAchievementDataEntry(Config::AchievementType::HeadshotKill1)->IsPosted());
    const std::string cutscene =
        achievements.TryGetAchievementDataEntry(Config::AchievementType::Cutscene)->Config()->ApiName();
    EXPECT_TRUE(log.Contains("[Oculus] Achievement Unlocked (" + cutscene + "). Just unlocked = True"))
        << "posted through the game's door to achievements";

    // Already unlocked on the platform: the answer is not "just unlocked", so it stays unposted.
    AchievementDataEntry* headshot =
        achievements.TryGetAchievementDataEntry(Config::AchievementType::HeadshotKill1);
    // This unlock goes past the record, so its entry stays unposted and the next Init still offers
    // it.
    auto unlock = Smeltry::OnlineService::UnlockAchievement("HEADSHOT_1");
    ASSERT_TRUE(RunUntil([&unlock] { return unlock.IsAnswered(); }, 100));
    headshot->Complete();
    achievements.Init(content.achievements);
    RunFrames(10);
    EXPECT_FALSE(achievements.TryGetAchievementDataEntry(Config::AchievementType::HeadshotKill1)->IsPosted());
}

TEST_F(AchievementsDataTest, APostingAnsweredAfterANewGameLeavesTheNewRecordAlone) {
    StartUpContent();
    InitializeOnline();
    Game().AchievementsData().TryGetAchievementDataEntry(Config::AchievementType::Cutscene)->Complete();
    Game().AchievementsData().Init(content.achievements);
    // No frame is run between Init and the new game, so the record is replaced while its posting
    // is still under way.
    Game().NewGame(content);
    RunFrames(10);
    EXPECT_FALSE(
        Game().AchievementsData().TryGetAchievementDataEntry(Config::AchievementType::Cutscene)->IsPosted());
}

}  // namespace
}  // namespace Grimhollow::Save
