/*
 * Checks how far a shot moves the gun model and what a held grip changes about it. Guns are built
 * in code with constant recoil curves and no recovery, so the values after a shot are exact. The
 * helper appends each gun to a list in creation order, and the test indexes and presses guns
 * through that list.
 */
#include "combat/guns/gun_recoil.h"

#include <gtest/gtest.h>

#include "combat/guns/gun_stabilizer.h"
#include "combat/guns/gun_test_support.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

class GunRecoilTest : public Testing::GunFixture {
  protected:
    // Each shot adds half a kick and nothing recovers, so the stored kick is plain to read.
    GunRecoil* Recoiling(int gunId, const std::string& name, bool withForeGrip = false) {
        // Equal `from` and `to` values leave one possible distance and no sideways spread, so the
        // expected position depends only on the kick.
        Testing::TestGun* gun =
            MakeGun(GunConfig(gunId, MagazineTemplate(7, name + "Mag"), 2,
                              R"({"recoilConfig": {"sensitivityRange": {"keys": [{"time": 0, "value": 0.5}]},
                                           "recoverSpeedRange": {"keys": [{"time": 0, "value": 0}]},
                                           "tiltAngle": -12, "spreadAngleRange": {"from": 0, "to": 0},
                                           "recoilDistanceRange": {"from": 0.04, "to": 0.04}}})"),
                    name);
        if (withForeGrip) {
            gun->stabilizer =
                Smeltry::Trellin::Create("ForeGrip", gun->GetTransform())->AddComponent<GunStabilizer>();
        }
        auto* recoil = gun->GetTrellin()->AddComponent<GunRecoil>();
        recoil->gun = gun;
        recoil->recoilParent = Smeltry::Trellin::Create("Model", gun->GetTransform())->GetTransform();
        guns.push_back(gun);
        return recoil;
    }
    std::vector<Testing::TestGun*> guns;
};

TEST_F(GunRecoilTest, AShotKicksTheModelBackAndAHeldGripHalvesOnlyTheVisibleKick) {
    GunRecoil* plain = Recoiling(3, "Plain");
    GunRecoil* gripped = Recoiling(4, "Gripped", true);
    // One frame passes first, so the new components have started before the trigger is pressed.
    RunFrames(1);
    // Index 1 is the gripped gun, the second one made. Setting the flag directly stands for a held
    // grip without needing a hand.
    guns[1]->Stabilizer()->SetIsStabilized(true);
    for (Testing::TestGun* gun : guns) Press(gun);
    RunFrames(8);
    EXPECT_FLOAT_EQ(plain->Recoil(), 0.5f);
    EXPECT_FLOAT_EQ(gripped->Recoil(), 0.5f) << "the stored kick grows the same";
    // The model moves back along negative z by distance times visible kick: 0.04 * 0.5 = 0.02
    // plain, and 0.04 * 0.25 = 0.01 gripped.
    EXPECT_NEAR(plain->recoilParent->LocalPosition().z, -0.04f * 0.5f, 1e-5f);
    EXPECT_NEAR(gripped->recoilParent->LocalPosition().z, -0.04f * 0.25f, 1e-5f);

    // No frame runs between these shots, so the kick grows on the shot itself. Unlimited it would
    // reach 0.5 + 3 * 0.5 = 2, but it stops at 1.
    for (int i = 0; i < 3; ++i) Press(guns[0]);
    EXPECT_FLOAT_EQ(plain->Recoil(), 1.0f) << "rapid fire saturates at a full kick";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
