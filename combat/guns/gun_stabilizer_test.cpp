/*
 * Tests the two-handed hold with the rig's real hands and sensors. Setup swaps the rig's gun for a
 * rifle assembled in code, and the tests then move the grip to or away from the left hand and let
 * frames run, so that grabbing and releasing happen through the normal update path.
 */
#include "combat/guns/gun_stabilizer.h"

#include <gtest/gtest.h>

#include "combat/guns/gun_holdable.h"
#include "combat/guns/gun_rig_test_support.h"
#include "combat/guns/gun_test_support.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/physics/sphere_collider.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/holdable_sensor.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

// The mission rig's two hands with a rifle that has a fore-grip: the right hand holds the rifle
// and the empty left hand is brought to its grip.
class GunStabilizerTest : public Testing::GunRigFixture {
  protected:
    void SetUp() override {
        GunRigFixture::SetUp();
        Testing::RegisterTestGunKinds();
        right = behaviour->rightHand.Get();
        left = behaviour->leftHand.Get();
        // The base fixture leaves a gun in this hand, which must be empty before it can take the
        // rifle.
        right->Release();

        Smeltry::Trellin* root = Smeltry::Trellin::Create("Rifle");
        // The rifle stays inactive until its parts refer to each other, so nothing runs on a
        // half-built gun.
        root->SetActive(false);
        gun = root->AddComponent<Testing::TestGun>();
        holdable = root->AddComponent<GunHoldable>();
        holdable->gun = gun;
        // The two flags are given opposite values, so the tests can tell whether each one is
        // restored after the grip is let go.
        holdable->SetCanBeSwapped(true);
        holdable->SetCanBeReleased(false);
        gun->gunHoldable = holdable;
        Smeltry::Trellin* gripObject = Smeltry::Trellin::Create("ForeGrip", root->GetTransform());
        grip = gripObject->AddComponent<GunStabilizer>();
        auto* collider = gripObject->AddComponent<Smeltry::SphereCollider>();
        collider->SetIsTrigger(true);
        collider->SetRadius(0.04f);
        grip->trigger = collider;
        gun->stabilizer = grip;
        root->SetActive(true);
        right->Grab(holdable, true);
        ASSERT_EQ(right->CurrentHeldItem(), holdable);
        // Drops the sounds recorded during setup, so the tests count from zero.
        Smeltry::AudioEngine::ClearRecord();
    }
    // Puts the grip `offset` from the left hand's grab point, as the player's arms would.
    void GripAtLeftHand(const glm::vec3& offset = glm::vec3(0.0f)) {
        grip->GetTransform()->SetPosition(left->HoldableSensor()->GetTransform()->Position() + offset);
    }
    bool LeftTakesTheGrip(int frames = 60) {
        return RunUntil(
            [&] {
                // The grip is put back at the hand before every check, so it stays in reach for as
                // long as the grab takes, including a running cooldown.
                GripAtLeftHand();
                return left->CurrentHeldItem() == grip;
            },
            frames);
    }
    GameplayHand* right = nullptr;
    GameplayHand* left = nullptr;
    Testing::TestGun* gun = nullptr;
    GunHoldable* holdable = nullptr;
    GunStabilizer* grip = nullptr;
};

TEST_F(GunStabilizerTest, TheFreeHandTakesTheGripAtOnceAndTheGunHandNeither) {
    EXPECT_TRUE(right->HoldableSensor()->IsBlackListed(grip)) << "the gun hand never takes its own grip";
    ASSERT_TRUE(LeftTakesTheGrip());
    EXPECT_TRUE(grip->IsStabilized());
    // The trigger is off while held, so no sensor can find the grip a second time.
    EXPECT_FALSE(grip->trigger->Enabled());
    EXPECT_EQ(Posted(WeaponSounds::PLAY_SFX_UI_PLR_HAND_STABLE_GRAB), 1);
    EXPECT_FALSE(holdable->CanBeSwapped()) << "no swap while both hands hold the gun";
    EXPECT_FALSE(right->HoldableSensor()->Enabled()) << "the gun hand grabs nothing else";
    EXPECT_EQ(right->CurrentHeldItem(), holdable);
}

TEST_F(GunStabilizerTest, MovingAQuarterMetreAwayLetsGoAndTheGripWaitsBeforeItCanBeTakenAgain) {
    ASSERT_TRUE(LeftTakesTheGrip());
    // These offsets sit on both sides of the default 0.25 limit: 0.24 keeps the hold over two
    // frames, and 0.25 ends it in one.
    GripAtLeftHand({0.24f, 0.0f, 0.0f});
    RunFrames(2);
    EXPECT_EQ(left->CurrentHeldItem(), grip) << "still within reach";
    GripAtLeftHand({0.25f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(left->CurrentHeldItem(), nullptr);
    EXPECT_FALSE(grip->IsStabilized());
    EXPECT_EQ(Posted(WeaponSounds::PLAY_SFX_UI_PLR_HAND_STABLE_RELEASE), 1);
    EXPECT_TRUE(holdable->CanBeSwapped()) << "restored as it was";
    EXPECT_FALSE(holdable->CanBeReleased());
    EXPECT_TRUE(right->HoldableSensor()->Enabled()) << "the gun can be swapped, so its hand may grab again";

    const float releasedAt = Smeltry::Time::unscaledTime();
    // The grip is offered continuously from the moment of release, so the time that passes before
    // it is taken shows the cooldown. The small tolerance absorbs float rounding.
    ASSERT_TRUE(LeftTakesTheGrip(120));
    EXPECT_GE(Smeltry::Time::unscaledTime() - releasedAt, 0.15f - 1e-4f) << "the cooldown runs on real time";
}

TEST_F(GunStabilizerTest, ReleasingTheGunReleasesItsGripToo) {
    ASSERT_TRUE(LeftTakesTheGrip());
    // Only the gun hand is told to release; the left hand must lose the grip as a consequence.
    right->Release();
    EXPECT_EQ(left->CurrentHeldItem(), nullptr);
    EXPECT_FALSE(grip->IsStabilized());
    // The gun hand's ban on the grip lasts only while it holds that gun.
    EXPECT_FALSE(right->HoldableSensor()->IsBlackListed(grip));
    EXPECT_TRUE(holdable->CanBeSwapped()) << "the gun's own settings come back with the grip";
    EXPECT_FALSE(holdable->CanBeReleased());
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
