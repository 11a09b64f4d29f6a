/*
 * Plays scripted right-hand controller events through the mission rig and checks what the held
 * guns do with them: shots, magazine ejection, sounds, the ammo display and tracers. Input takes
 * the real path from device to hand to gun, so a test queues its events first and then runs enough
 * frames to pass the last one. The left-hand grab is the exception, made by calling the hand
 * directly.
 */
#include "combat/guns/gun_holdable.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/guns/gun.h"
#include "combat/guns/gun_rig_test_support.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/weapons/ammo_indicator.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_visualiser.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object_queries.h"
#include "engine/ui/text.h"
#include "mission/player/gameplay_hand.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// The mission rig holding the new game's guns: the B250 in the right hand, the DoubleMad holstered.
class GunHoldableTest : public Testing::GunRigFixture {
  protected:
    // The frame is an offset from the moment of the call: at frame 200, an offset of 3 gives 203.
    // Build entries right before running them, since frames run in between eat into the offset.
    // The value goes in without quotes, so it has to be a bare JSON number or boolean.
    static std::string At(int frame, const std::string& usage, const std::string& value) {
        return "{\"frame\": " + std::to_string(Smeltry::Time::frameCount() + frame) +
               R"(, "type": "feature", "device": "RightHand", "usage": ")" + usage + R"(", "value": )" +
               value + "}";
    }
};

TEST_F(GunHoldableTest, TheHoldingHandsTriggerFiresEachPullAndItsEjectButtonDropsTheMagazine) {
    Gun* pistol = behaviour->PrimaryGun();
    const int full = pistol->RemainingAmmo();
    int fired = 0;
    const Smeltry::Subscription counting = pistol->OnFired.Add([&] { ++fired; });
    // The second pull comes after the slide's cycle has brought the next round forward.
    Script(At(1, "Trigger", "1") + ", " + At(3, "Trigger", "0") + ", " + At(40, "Trigger", "1") + ", " +
           At(42, "Trigger", "0"));
    // Runs past the last event at offset 42, so both pulls and both releases have been played
    // before the counts are read.
    RunFrames(50);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(pistol->RemainingAmmo(), full - 2);
    EXPECT_EQ(Posted(WeaponSounds::PLAY_WEAPON_SHOOT), 2);

    Script(At(1, "PrimaryButton", "true") + ", " + At(3, "PrimaryButton", "false"));
    RunFrames(4);
    EXPECT_TRUE(pistol->IsReloading());
    // The gun counts as reloading as soon as the button is handled, but the magazine leaves later,
    // hence the wait of up to 40 frames.
    EXPECT_TRUE(RunUntil([&] { return !pistol->HasMagazine(); }, 40));
    EXPECT_TRUE(pistol->Reloader()->IsShown());
}

TEST_F(GunHoldableTest, OnlyTheReleasableGunSoundsItsGrabAndRelease) {
    EXPECT_EQ(Posted(WeaponSounds::PLAY_SFX_UI_PLR_WPN_GRAB), 0) << "the primary gun cannot be let go";
    GameplayHand* left = behaviour->leftHand.Get();
    left->Grab(behaviour->SecondaryGun()->GunHoldable(), true);
    EXPECT_EQ(Posted(WeaponSounds::PLAY_SFX_UI_PLR_WPN_GRAB), 1);
    left->Release();
    EXPECT_EQ(Posted(WeaponSounds::PLAY_SFX_UI_PLR_WPN_RELEASE), 1);
    EXPECT_FALSE(behaviour->SecondaryGun()->IsActivated());
}

TEST_F(GunHoldableTest, TheGunInHandCountsItsRoundsAndReserveAndItsRoundsTrace) {
    Gun* pistol = behaviour->PrimaryGun();
    auto* counter = pistol->GetTrellin()->GetComponentInChildren<AmmoIndicator>();
    ASSERT_NE(counter, nullptr);
    const Smeltry::Text* count = counter->ammoText.Get();
    ASSERT_NE(count, nullptr);
    // With 7 rounds loaded and 21 in reserve the text is 7, the colour tag, then 21 in brackets.
    // Both counts are read afresh on each call, so the same check serves before and after the
    // shot.
    const auto shows = [&] {
        return count->text() == std::to_string(pistol->RemainingAmmo()) + "<#606060>(" +
                                    std::to_string(pistol->Reloader()->TotalAmmoLeft()) + ")";
    };
    EXPECT_TRUE(RunUntil(shows, 10));
    const int full = pistol->RemainingAmmo();
    Script(At(1, "Trigger", "1") + ", " + At(3, "Trigger", "0"));
    RunFrames(4);
    ASSERT_EQ(pistol->RemainingAmmo(), full - 1);
    bool tracing = false;
    // One flying round with its line drawn is enough; idle bullets and those without a visualiser
    // are passed over.
    for (const Bullet* bullet : Smeltry::FindObjectsOfType<Bullet>()) {
        const BulletVisualiser* visual = bullet->bulletVisualiser.Get();
        tracing = tracing || (bullet->IsFlying() && visual != nullptr && visual->lineRenderer->Enabled());
    }
    EXPECT_TRUE(tracing) << "the round flies with its tracer";
    EXPECT_TRUE(RunUntil(shows, 10)) << "within a period of its rank";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
