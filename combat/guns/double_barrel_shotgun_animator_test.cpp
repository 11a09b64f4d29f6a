/*
 * Plays the shotgun and its animator together over real frames, to check the flash's side and the
 * timing of breaking open and closing. SetUp builds the gun, its parts and a short flash by hand,
 * then gives it two shells and counts its shots. The tests press the trigger, eject and reload
 * through the gun itself, so the callbacks between gun and animator are exercised as well. The
 * second test slows game time to show that the mechanism ignores it.
 */
#include "combat/guns/double_barrel_shotgun_animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/guns/double_barrel_shotgun.h"
#include "combat/guns/gun_test_support.h"
#include "combat/guns/gun_visuals_behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/object/time.h"
#include "engine/render/particle_system.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class DoubleBarrelShotgunAnimatorTest : public Testing::GunFixture {
  protected:
    void SetUp() override {
        GunFixture::SetUp();
        Smeltry::Trellin* root = Smeltry::Trellin::Create("DoubleBarrel");
        root->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        const auto part = [](const char* name, Smeltry::Trellin* parent) {
            return Smeltry::Trellin::Create(name, parent->GetTransform())->GetTransform();
        };
        // Kept inactive until every reference is set, so that Awake builds the motions with the
        // real barrels and lever.
        root->SetActive(false);
        gun = root->AddComponent<DoubleBarrelShotgun>();
        gun->magazineParent = part("Well", root);
        gun->magazineScanner =
            Smeltry::Trellin::Create("Scanner", root->GetTransform())->AddComponent<MagazineScanner>();
        barrels = part("Barrels", root);
        gun->bulletLaunchPointLeft = part("Left", barrels->GetTrellin());
        gun->bulletLaunchPointRight = part("Right", barrels->GetTrellin());
        auto* visuals = root->AddComponent<GunVisualsBehaviour>();
        Smeltry::Trellin* flashObject = Smeltry::Trellin::Create("Flash", barrels);
        // The flash starts on the positive side, so the first shot, from the left, has to mirror
        // it.
        flashObject->GetTransform()->SetLocalPosition({0.02f, 0.01f, 0.3f});
        flash = flashObject->AddComponent<Smeltry::ParticleSystem>();
        flash->playOnAwake = false;
        flash->loop = false;
        flash->duration = 0.05f;
        flash->startLifetime = 0.05f;
        visuals->muzzleFlash = flash;
        motion = root->AddComponent<DoubleBarrelShotgunAnimator>();
        motion->gunVisualsBehaviour = visuals;
        motion->barrels = barrels;
        motion->lever = part("Lever", root);
        motion->trigger = part("Trigger", root);
        gun->animator = motion;
        root->SetActive(true);
        gun->Init(Belt(), GunConfig(4, Shells(2), 3));
        Keep(gun->OnFired.Add([this] { ++shots; }));
    }
    // The service exists only in the slow-motion test, and is shut down before the base fixture.
    void TearDown() override {
        if (timeService != nullptr) timeService->HandleDependenciesDestroyed();
        timeService.reset();
        GunFixture::TearDown();
    }
    // Maps angles above 180 to negative ones: 359.95 becomes -0.05, so a closed barrel compares as
    // near zero from either side.
    float BarrelAngle() const {
        const float x = Smeltry::Quaternion::EulerAngles(barrels->LocalRotation()).x;
        return x > 180.0f ? x - 360.0f : x;
    }

    DoubleBarrelShotgun* gun = nullptr;
    DoubleBarrelShotgunAnimator* motion = nullptr;
    Smeltry::Transform* barrels = nullptr;
    Smeltry::ParticleSystem* flash = nullptr;
    int shots = 0;
    std::unique_ptr<TimeService> timeService;
};

TEST_F(DoubleBarrelShotgunAnimatorTest, TheFlashAlternatesBetweenTheMirroredSidesOfOneFlashObject) {
    for (const float expectedX : {-0.02f, 0.02f}) {
        SCOPED_TRACE(expectedX);
        // Ten frames let the previous 0.05 s flash run out, so a playing flash after the press
        // belongs to that press.
        RunFrames(10);
        ASSERT_FALSE(flash->isPlaying());
        Press(gun);
        EXPECT_TRUE(flash->isPlaying());
        EXPECT_NEAR(flash->GetTransform()->LocalPosition().x, expectedX, 1e-6f);
        EXPECT_NEAR(flash->GetTransform()->LocalPosition().y, 0.01f, 1e-6f);
    }
    EXPECT_EQ(shots, 2) << "both barrels, as fast as the finger pulls";
}

TEST_F(DoubleBarrelShotgunAnimatorTest, BreakingOpenAndClosingRunOnRealTimeAlsoInSlowMotion) {
    timeService = std::make_unique<TimeService>();
    // At a fifth of normal speed, a motion on game time would need 2.75 s instead of 0.55 s and
    // miss the frame counts below.
    timeService->TransitionToTimeScale(0.2f, 0.0f);
    RunFrames(2);
    // Only the left barrel is fired, which leaves one live shell to be thrown.
    Press(gun);
    ASSERT_TRUE(gun->RequestEjectMagazine());
    EXPECT_TRUE(gun->HasMagazine()) << "the shells leave a moment into the swing";
    const float step = Smeltry::Time::unscaledDeltaTime();
    // The cast drops the fraction, and the two extra frames below make up for it. With a step of
    // 1/60 s, 0.075 s is 4.5 frames, cut to 4, so 6 are run.
    const int ejectFrames = static_cast<int>(DoubleBarrelShotgunAnimator::kEjectionDelay / step);
    RunFrames(ejectFrames + 2);
    EXPECT_FALSE(gun->HasMagazine());
    EXPECT_EQ(gun->RemainingAmmo(), 0) << "every shell is thrown, the unfired one too";
    EXPECT_FALSE(gun->MagazineScanner()->Enabled()) << "still swinging open";
    const int openFrames = static_cast<int>(DoubleBarrelShotgunAnimator::kBreakOpenDuration / step);
    // Together with the frames already run, this makes openFrames + 2, just past the end of the
    // swing.
    RunFrames(openFrames - ejectFrames);
    EXPECT_TRUE(gun->MagazineScanner()->Enabled());
    EXPECT_NEAR(BarrelAngle(), 66.0f, 0.05f);

    ASSERT_TRUE(RunUntil([&] { return gun->Reloader()->CanBeReloaded(); }, 120));
    ASSERT_TRUE(gun->Reloader()->TryReloadTo(gun));
    // Reloading ends in the closing motion's completion callback, so the barrels must be shut by
    // then.
    ASSERT_TRUE(RunUntil([&] { return !gun->IsReloading(); }, 240));
    EXPECT_NEAR(BarrelAngle(), 0.0f, 0.05f);
    EXPECT_EQ(gun->RemainingAmmo(), 2);
    Press(gun);
    // One shot came before the reload and one after it; the flash's negative x shows that the
    // second used the left barrel.
    EXPECT_EQ(shots, 2) << "the left barrel fires first again";
    EXPECT_NEAR(flash->GetTransform()->LocalPosition().x, -0.02f, 1e-6f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
