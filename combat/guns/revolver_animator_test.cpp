/*
 * Drives a revolver assembled in code through its trigger and reload, and reads the animator's
 * angles to see what the cylinder did. One test squeezes, eases off and fires, checking that the
 * cylinder only moves forward and that a held trigger does not turn it again. The other fires
 * twice and follows a whole reload back to the first chamber. Frames have to run between steps,
 * because the shot and the ejection come from callbacks inside timed motions.
 */
#include "combat/guns/revolver_animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/guns/gun_test_support.h"
#include "combat/guns/revolver_gun.h"
#include "combat/weapons/weapon_sounds.h"
#include "engine/math/quaternion.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class RevolverAnimatorTest : public Testing::GunFixture {
  protected:
    void SetUp() override {
        GunFixture::SetUp();
        Smeltry::Trellin* root = Smeltry::Trellin::Create("Revolver");
        root->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        const auto part = [root](const char* name) {
            return Smeltry::Trellin::Create(name, root->GetTransform())->GetTransform();
        };
        // Inactive while it is put together, as a loaded template is, so the animator builds its
        // motions on the parts.
        root->SetActive(false);
        gun = root->AddComponent<RevolverGun>();
        gun->magazineParent = part("Well");
        gun->magazineScanner =
            Smeltry::Trellin::Create("Scanner", root->GetTransform())->AddComponent<MagazineScanner>();
        motion = root->AddComponent<RevolverAnimator>();
        motion->trigger = part("Trigger");
        motion->hammer = part("Hammer");
        motion->cylinder = part("Cylinder");
        motion->crane = part("Crane");
        motion->ejectorRod = part("Rod");
        gun->animator = motion;
        // Activation comes after the last part is assigned, since the animator builds its motions
        // on waking and would miss later ones.
        root->SetActive(true);
        gun->Init(Belt(), GunConfig(3, MagazineTemplate(6, "Cylinder"), 2));
        Keep(gun->OnFired.Add([this] { ++shots; }));
    }

    static bool IsRest(const Smeltry::Transform* part) {
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // lets through about 1.6 degrees of turn.
        return std::abs(glm::dot(part->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) > 0.9999f;
    }

    RevolverGun* gun = nullptr;
    RevolverAnimator* motion = nullptr;
    int shots = 0;
};

TEST_F(RevolverAnimatorTest, ASlowSqueezeTurnsTheCylinderOnlyForwardAndTheShotSnapsItToTheNextChamber) {
    for (int step = 0; step <= 40; ++step) {
        gun->UpdateTrigger(static_cast<float>(step) * 0.01f);
        RunFrames(1);
    }
    ASSERT_EQ(shots, 0);
    // A pull of 0.4 is 0.3 / 0.65, about 0.46 of the cocking range, which puts the cylinder near
    // 23.7 degrees.
    const float halfway = motion->CurrentCylinderAngle();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, RevolverAnimator::CYLINDER_ROTATE_ANGLE);
    EXPECT_FALSE(IsRest(motion->hammer.Get())) << "the hammer is drawn back";
    // At a pull of 0.2 the computed angle is only about 7.9 degrees, so following it would turn
    // the cylinder back.
    for (int step = 40; step >= 20; --step) {
        gun->UpdateTrigger(static_cast<float>(step) * 0.01f);
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(motion->CurrentCylinderAngle(), halfway) << "easing off does not turn it back";

    gun->UpdateTrigger(1.0f);
    EXPECT_EQ(shots, 0) << "the shot waits for the hammer to fall";
    ASSERT_TRUE(RunUntil([&] { return shots == 1; }, 30));
    EXPECT_FLOAT_EQ(motion->CurrentCylinderAngle(), RevolverAnimator::CYLINDER_ROTATE_ANGLE);
    EXPECT_FLOAT_EQ(motion->NextCylinderAngle(), 2.0f * RevolverAnimator::CYLINDER_ROTATE_ANGLE);
    EXPECT_TRUE(IsRest(motion->hammer.Get()));
    // The trigger has not been released since the shot. If the gun were armed, this pull would
    // carry the cylinder to about 83 degrees, towards the next target of 102.86.
    gun->UpdateTrigger(0.5f);
    EXPECT_FLOAT_EQ(motion->CurrentCylinderAngle(), RevolverAnimator::CYLINDER_ROTATE_ANGLE)
        << "not re-armed until the trigger is released";
}

TEST_F(RevolverAnimatorTest, ClosingTheCylinderSpinsItBackThroughAFullTurnToTheFirstChamber) {
    // The frames let the hammer fall and the shot go off, and the release arms the gun for the
    // second round. The cylinder ends at two steps, about 102.86 degrees.
    for (int i = 0; i < 2; ++i) {
        gun->UpdateTrigger(1.0f);
        RunFrames(10);
        gun->UpdateTrigger(0.0f);
    }
    ASSERT_EQ(shots, 2);
    ASSERT_TRUE(gun->RequestEjectMagazine());
    EXPECT_TRUE(gun->HasMagazine()) << "the cases leave only when the ejector rod pushes";
    ASSERT_TRUE(RunUntil([&] { return !gun->HasMagazine(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return gun->CanBeReloaded() && gun->Reloader()->CanBeReloaded(); }, 60));
    const float before = motion->CurrentCylinderAngle();
    ASSERT_TRUE(gun->Reloader()->TryReloadTo(gun));
    float widest = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The highest angle is recorded along the way, because the final angle of 0 would look
            // the same without a full turn.
            widest = std::max(widest, motion->CurrentCylinderAngle());
            return !gun->IsReloading();
        },
        120));
    EXPECT_GT(widest, 360.0f) << "from a full turn past " << before;
    EXPECT_FLOAT_EQ(motion->CurrentCylinderAngle(), 0.0f);
    EXPECT_TRUE(IsRest(motion->crane.Get()));
    // The motions belong to the assigned parts, so the gun's own transform must not have been
    // turned by them.
    EXPECT_TRUE(IsRest(gun->GetTransform()));
    EXPECT_FLOAT_EQ(motion->NextCylinderAngle(), RevolverAnimator::CYLINDER_ROTATE_ANGLE);
    EXPECT_EQ(gun->RemainingAmmo(), 6);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
