/*
 * Walks a reload from the gun's side on the shared rig. The magazine is ejected, the scanner's
 * transform is held on the belt slot's catch collider, and the reload event tells that a new
 * magazine went across. After that the gun must hold a magazine, the belt must no longer show one,
 * and the reloading state must end within a wait of its own.
 */
#include "combat/guns/magazine_scanner.h"

#include <gtest/gtest.h>

#include "combat/guns/gun.h"
#include "combat/guns/gun_rig_test_support.h"
#include "combat/guns/magazine_reloader.h"
#include "engine/audio/audio_engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/scene/transform.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

using MagazineScannerTest = Testing::GunRigFixture;

TEST_F(MagazineScannerTest, TheGunsWellFindsTheNextMagazineAtTheRealRigsBelt) {
    Gun* pistol = behaviour->PrimaryGun();
    ASSERT_NE(pistol, nullptr);
    MagazineReloader* reloader = pistol->Reloader();
    ASSERT_NE(reloader, nullptr);
    ASSERT_NE(reloader->reloadCollider.Get(), nullptr) << "the belt slot has a catch area";
    ASSERT_NE(reloader->NextMagazineParent(), nullptr) << "and a place for the offered magazine";
    int reloads = 0;
    const Smeltry::Subscription counting = pistol->OnReload.Add([&] { ++reloads; });

    ASSERT_TRUE(pistol->RequestEjectMagazine());
    ASSERT_TRUE(RunUntil([&] { return pistol->CanBeReloaded() && reloader->CanBeReloaded(); }, 120));
    // The player brings the gun's well to the belt; only the scanner hands the magazine over.
    Smeltry::Transform* well = pistol->MagazineScanner()->GetTransform();
    // The well is put back on the collider at every check, so movement between frames cannot part
    // the two before the reload is counted.
    ASSERT_TRUE(RunUntil(
        [&] {
            well->SetPosition(reloader->reloadCollider->GetTransform()->Position());
            return reloads > 0;
        },
        60));
    EXPECT_TRUE(pistol->HasMagazine());
    EXPECT_FALSE(reloader->IsShown());
    EXPECT_TRUE(RunUntil([&] { return !pistol->IsReloading(); }, 120));
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
