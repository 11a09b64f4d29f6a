/*
 * Sends unlock requests through AchievementsApi to the online service and checks the returned
 * bool, the log and the service's list of unlocked achievements. Requests finish over later
 * frames, so the tests run frames until a captured result appears.
 */
#include "core/platform/achievements_api.h"

#include <gtest/gtest.h>

#include "core/platform/platform_test_support.h"
#include "engine/online/online_service.h"

namespace Grimhollow::Platform {
namespace {

class AchievementsApiTest : public Testing::PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        (void)Smeltry::OnlineService::Initialize();
        // Gives the initialization, whose result is not awaited, frames to proceed before a test
        // sends requests.
        RunFrames(2);
    }

    bool Unlock(const std::string& name) {
        auto result = Testing::StartCapturing(flows, AchievementsApi::UnlockAchievement(name));
        // Waits at most 100 frames. If no answer came, the expectation fails and false is returned
        // instead of reading an empty result.
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }, 100));
        return result->value_or(false);
    }
};

TEST_F(AchievementsApiTest, ReportsWhetherThisRequestUnlockedIt) {
    EXPECT_TRUE(Unlock("FIRST_BLOOD"));
    EXPECT_TRUE(log.Contains("[Oculus] Achievement Unlocked (FIRST_BLOOD). Just unlocked = True"));
    // Cleared so that the next log check can only match the second request.
    log.Clear();
    EXPECT_FALSE(Unlock("FIRST_BLOOD"));
    EXPECT_TRUE(log.Contains("[Oculus] Achievement Unlocked (FIRST_BLOOD). Just unlocked = False"));
    EXPECT_EQ(Smeltry::OnlineService::UnlockedAchievements(), std::vector<std::string>{"FIRST_BLOOD"});
}

TEST_F(AchievementsApiTest, AnErrorAnswerIsFalseAndStillLogged) {
    // The failure shows up as a plain false result, with no error in the log.
    Smeltry::OnlineService::SetFailure(Smeltry::OnlineOperation::UnlockAchievement, true);
    EXPECT_FALSE(Unlock("HEADHUNTER"));
    EXPECT_TRUE(log.Contains("[Oculus] Achievement Unlocked (HEADHUNTER). Just unlocked = False"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AchievementsApiTest, TwoRequestsInFlightUnlockItOnce) {
    auto first = Testing::StartCapturing(flows, AchievementsApi::UnlockAchievement("SHARPSHOOTER"));
    auto second = Testing::StartCapturing(flows, AchievementsApi::UnlockAchievement("SHARPSHOOTER"));
    ASSERT_TRUE(RunUntil([&] { return first->has_value() && second->has_value(); }, 100));
    // Exactly one of the two may report the unlock, whichever it is, so the bools are summed: 1 +
    // 0 or 0 + 1.
    EXPECT_EQ(static_cast<int>(**first) + static_cast<int>(**second), 1);
}

}  // namespace
}  // namespace Grimhollow::Platform
