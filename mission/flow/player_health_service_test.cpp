#include "mission/flow/player_health_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "core/config/wise_ids.h"
#include "mission/session/session_test_support.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay {
namespace {

namespace Events = WiseIds::EVENTS;

class PlayerHealthServiceTest : public Testing::SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        headset = MakeHeadset();
        MakeSession(GameMode::Mission);
        session->Start();
        // Only the sounds of the hits: the session's start has its own.
        Smeltry::AudioEngine::ClearRecord();
        health = Service<PlayerHealthService>();
        killed = health->OnPlayerKilled.Add([this] { ++kills; });
    }

    Smeltry::Ref<Core::Cameras::HeadsetCamera> headset;
    PlayerHealthService* health = nullptr;
    Smeltry::Subscription killed;
    int kills = 0;
};

TEST_F(PlayerHealthServiceTest, TheFirstHitKillsTakesTheInputAndFadesThroughRedToBlack) {
    EXPECT_TRUE(health->IsPlayerAlive());
    health->TakeDamage();
    EXPECT_EQ(health->CurrentHitPoints(), 0);
    EXPECT_TRUE(health->IsPlayerDead());
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(consumer->Enabled());
    EXPECT_EQ(PostedOn(player->GetTrellin()), std::vector<std::uint32_t>{Events::PLAY_PLAYER_DEATH});

    Core::Cameras::CameraBlackout* blackout = headset->CameraBlackout();
    RunFrames(2);
    EXPECT_TRUE(blackout->IsFading());
    ASSERT_TRUE(
        RunUntil([blackout] { return !blackout->IsFading() && blackout->OtherOpacity() == 1.0f; }, 20));
    EXPECT_EQ(Smeltry::Scheduler::FlowCount(health), 1u);
    RunFrames(6);
    // The red has gone to black and the death's flow is over.
    EXPECT_EQ(Smeltry::Scheduler::FlowCount(health), 0u);
    EXPECT_EQ(blackout->OtherOpacity(), 1.0f);
}

TEST_F(PlayerHealthServiceTest, HitsAfterDeathAreIgnoredAndTheInvincibilityRunsOnRealTime) {
    Service<TimeService>()->SetPauseState(true);
    health->TakeDamage();
    health->TakeDamage();
    EXPECT_TRUE(health->IsInvincible());
    // Two seconds of real time, with the game's clock stopped.
    RunFrames(17);
    EXPECT_FALSE(health->IsInvincible());
    health->TakeDamage();
    EXPECT_EQ(health->CurrentHitPoints(), 0);
    EXPECT_EQ(kills, 1);
    // The cool shots post their reset on the player too; the death is posted once.
    const std::vector<std::uint32_t> posted = PostedOn(player->GetTrellin());
    EXPECT_EQ(std::count(posted.begin(), posted.end(), Events::PLAY_PLAYER_DEATH), 1);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
