/*
 * Builds a temporary loadout from a course that fixes a primary gun and nothing else, then checks
 * the slots and the player's own inventory.
 */
#include "core/save/temporary_loadout.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"

namespace Grimhollow::Save {
namespace {

class TemporaryLoadoutTest : public Testing::SaveFixture {};

TEST_F(TemporaryLoadoutTest, HoldsTheFixedGunsAndBothPerksEvenWhenTheyAreNone) {
    Write("Guns/Fixed.asset.json", R"({"type": "GunConfig", "fields": {"gunId": 3}})");
    // The secondary weapon and both perks are left out, which gives the empty slot and the two
    // None perks checked below.
    Write("Course.asset.json", R"({"type": "ShootingRangeCourseConfig", "fields": {"courseId": 9,
        "customLoadout": {"primaryWeapon": {"path": "Guns/Fixed.asset.json"}}}})");
    StartUpContent();
    auto* course = LoadWritten<Config::ShootingRangeCourseConfig>("Course.asset.json");
    ASSERT_NE(course, nullptr);
    auto loadout = TemporaryLoadout::CreateTemporaryLoadout(course->CustomLoadout(), content);
    EXPECT_EQ(loadout->PrimaryWeaponGunId(), 3);
    EXPECT_FALSE(loadout->HasSecondaryWeapon());
    ASSERT_NE(loadout->PerkSlot1()->CurrentItem(), nullptr) << "the loadout keeps its own items alive";
    EXPECT_EQ(loadout->Perk1(), Config::PerkType::None);
    EXPECT_EQ(loadout->Perk2(), Config::PerkType::None);
    // Gun 3 starts locked in the standard content, so owning it here could only come from the
    // temporary loadout.
    EXPECT_FALSE(Game().Inventory().HasGun(3)) << "the save's inventory is not touched";
}

}  // namespace
}  // namespace Grimhollow::Save
