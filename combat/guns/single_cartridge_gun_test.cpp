#include "combat/guns/single_cartridge_gun.h"

#include <gtest/gtest.h>

#include "combat/guns/gun_rig_test_support.h"
#include "combat/guns/magazine.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

using SingleCartridgeGunTest = Testing::GunRigFixture;

// The end of a session destroys the rig while a magazine may still be dropping: the magazine lies
// loose in the scene by then and reports its drop to a gun that is gone.
TEST_F(SingleCartridgeGunTest, ARigDestroyedWhileItsMagazineDropsIsNotCalledBack) {
    Gun* pistol = behaviour->PrimaryGun();
    ASSERT_NE(pistol, nullptr);
    ASSERT_NE(dynamic_cast<SingleCartridgeGun*>(pistol), nullptr);
    const Smeltry::Ref<Magazine> magazine =
        pistol->MagazineParent()->GetTrellin()->GetComponentInChildren<Magazine>();
    ASSERT_NE(magazine.Get(), nullptr);

    ASSERT_TRUE(pistol->RequestEjectMagazine());
    ASSERT_TRUE(RunUntil([&] { return !magazine->IsInGun(); }, 60));
    ASSERT_TRUE(pistol->HasMagazine()) << "the drop is reported a moment after the magazine lets go";
    Smeltry::Object::Destroy(rig->GetTrellin());
    RunFrames(30);
    EXPECT_NE(magazine.Get(), nullptr) << "the magazine outlived the rig";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Weapons
