/*
 * Plays a real gun and its animator together and checks that the mechanism's motions set the pace
 * of firing and reloading. The fixture wires a gun with bare transforms as parts and records the
 * frame of each shot. One test measures the gap between two shots in player time at two world
 * speeds; the other empties the gun and follows a whole reload up to the next shot.
 */
#include "combat/guns/semi_auto_shotgun_animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "combat/guns/gun_test_support.h"
#include "combat/guns/semi_auto_shotgun.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class SemiAutoShotgunAnimatorTest : public Testing::GunFixture {
  protected:
    void SetUp() override {
        GunFixture::SetUp();
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Tube");
        root->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        const auto part = [root](const char* name) {
            return Smeltry::Trellin::Create(name, root->GetTransform())->GetTransform();
        };
        // The root stays inactive until the parts are wired and the handle is placed, because the
        // animator reads the handle's rest position once, when it builds its motions.
        root->SetActive(false);
        gun = root->AddComponent<SemiAutoShotgun>();
        gun->magazineParent = part("Well");
        gun->magazineScanner =
            Smeltry::Trellin::Create("Scanner", root->GetTransform())->AddComponent<MagazineScanner>();
        motion = root->AddComponent<SemiAutoShotgunAnimator>();
        motion->trigger = part("Trigger");
        motion->carrier = part("Carrier");
        handle = part("Handle");
        handle->SetLocalPosition(kRest);
        motion->handle = handle;
        gun->animator = motion;
        root->SetActive(true);
        gun->Init(Belt(), GunConfig(3, Shells(6), 3));
        Keep(gun->OnFired.Add([this] { shotFrames.push_back(Smeltry::Time::frameCount()); }));
    }
    void TearDown() override {
        // The time service is taken down before the fixture's own teardown, and only the tests
        // that made one have it.
        if (timeService != nullptr) timeService->HandleDependenciesDestroyed();
        timeService.reset();
        GunFixture::TearDown();
    }
    float CarrierAngle() const {
        const float x = Smeltry::Quaternion::EulerAngles(motion->carrier->LocalRotation()).x;
        // Euler angles can come back as 0 to 360, so an open carrier may read 338, which becomes
        // the -22 the tests compare with.
        return x > 180.0f ? x - 360.0f : x;
    }

    static constexpr glm::vec3 kRest{0.0f, 0.0f, 0.2f};
    SemiAutoShotgun* gun = nullptr;
    SemiAutoShotgunAnimator* motion = nullptr;
    Smeltry::Transform* handle = nullptr;
    std::vector<int> shotFrames;
    std::unique_ptr<TimeService> timeService;
};

TEST_F(SemiAutoShotgunAnimatorTest, AShotGoesOffAtThePressAndTheNextWaitsForTheCycleOnThePlayersClock) {
    for (const float worldScale : {1.0f, 0.2f}) {
        SCOPED_TRACE(worldScale);
        // The service of the previous pass has to let go before the next one is created.
        if (timeService != nullptr) timeService->HandleDependenciesDestroyed();
        timeService = std::make_unique<TimeService>();
        timeService->TransitionToTimeScale(worldScale, 0.0f);
        // Gives the new time scale and any motion still running time to settle before the measured
        // shot.
        RunFrames(30);
        shotFrames.clear();
        Press(gun);
        ASSERT_EQ(shotFrames.size(), 1u) << "at once, on the press";
        EXPECT_FALSE(gun->RequestEjectMagazine()) << "ejection is locked through the shot cycle";
        const float step = TimeService::PlayerDeltaTime();
        float elapsed = 0.0f;
        float furthestBack = kRest.z;
        // The handle runs back over 0.07 s and forward with the next shell over 0.1 s.
        while (shotFrames.size() == 1u && elapsed < 1.0f) {
            // Pressing on every frame makes the second shot come as early as the gun allows, so
            // elapsed measures the cycle and not the timing of the presses. The 1 s limit ends the
            // loop if no shot comes.
            Press(gun);
            RunFrames(1);
            elapsed += step;
            furthestBack = std::min(furthestBack, handle->LocalPosition().z);
        }
        // From rest at 0.2 the handle should reach 0.119; the tolerance allows for frames that
        // miss the exact turning point.
        EXPECT_NEAR(furthestBack, kRest.z - 0.081f, 0.005f);
        ASSERT_EQ(shotFrames.size(), 2u);
        EXPECT_GE(elapsed, 0.07f + 0.1f - 1e-4f);
        // The cycle may overrun 0.17 s by up to three frames, one of which is the frame of the
        // second shot itself, added after the press.
        EXPECT_LE(elapsed, 0.07f + 0.1f + 3.0f * step);
        RunFrames(30);
        EXPECT_NEAR(handle->LocalPosition().z, kRest.z, 1e-4f);
    }
}

TEST_F(SemiAutoShotgunAnimatorTest, AReloadAfterTheLastShellOpensTheCarrierAndCocksOnTheWayOut) {
    MagazineReloader* reserve = gun->Reloader();
    while (gun->RemainingAmmo() > 0) {
        Press(gun);
        // Enough frames for each cycle to finish, so the next press is not refused.
        RunFrames(30);
    }
    EXPECT_LT(handle->LocalPosition().z, kRest.z - 0.06f) << "the bolt stays open after the last shell";
    // Clears what the shots posted, so the counts below cover the reload alone.
    Smeltry::AudioEngine::ClearRecord();
    ASSERT_TRUE(gun->RequestEjectMagazine());
    RunFrames(3);
    EXPECT_FALSE(gun->CanBeReloaded()) << "the port is still closing";
    ASSERT_TRUE(RunUntil([&] { return gun->CanBeReloaded() && reserve->CanBeReloaded(); }, 120));
    EXPECT_NEAR(CarrierAngle(), -22.0f, 0.05f);
    EXPECT_NEAR(handle->LocalPosition().z, kRest.z, 1e-4f) << "the port closed";
    ASSERT_TRUE(reserve->TryReloadTo(gun));
    ASSERT_TRUE(RunUntil([&] { return !gun->IsReloading(); }, 240));
    // isReloading falls when the last shell is in, and the carrier only starts to close then. The
    // sound belongs to the step after that, so it must not have been posted yet.
    EXPECT_EQ(Posted(WeaponSounds::PLAY_WEAPON_RELOAD_FULL), 0) << "the carrier closes first";
    ASSERT_TRUE(RunUntil([&] { return Posted(WeaponSounds::PLAY_WEAPON_RELOAD_FULL) == 1; }, 60));
    EXPECT_NEAR(CarrierAngle(), 0.0f, 0.05f);
    // Cocking: the handle back over 0.15 s, then forward over 0.25 s while the carrier feeds.
    const int cockingStart = Smeltry::Time::frameCount();
    shotFrames.clear();
    ASSERT_TRUE(RunUntil(
        [&] {
            Press(gun);
            return !shotFrames.empty();
        },
        120));
    // Frames since the start, turned into player time, must cover the 0.15 s stroke back and the
    // 0.25 s stroke forward, 0.4 s together.
    EXPECT_GE(static_cast<float>(shotFrames.back() - cockingStart) * TimeService::PlayerDeltaTime(),
              0.15f + 0.25f - 1e-4f)
        << "not before the handle is forward again";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
