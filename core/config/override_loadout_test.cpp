/*
 * Loads a shooting range course with a fixed loadout and reads it through ILoadout. The loadout is
 * left partly empty, with one gun and one perk, so that the same test covers filled and empty
 * slots.
 */
#include "core/config/override_loadout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/config/shooting_range_course_config.h"
#include "core/platform/loadout_extensions.h"
#include "core/save/save_test_support.h"

namespace Grimhollow::Save {
namespace {

using Config::PerkType;

class OverrideLoadoutTest : public Testing::SaveFixture {};

// A course's fixed loadout reads through the same view as the player's, down to the score bytes.
TEST_F(OverrideLoadoutTest, AFixedLoadoutIsReadThroughTheLoadoutView) {
    // Both files are written before StartUpContent runs, and the course is loaded after it.
    Write("Guns/Fixed.asset.json", R"({"type": "GunConfig", "fields": {"gunId": 3}})");
    Write("Course.asset.json", R"({"type": "ShootingRangeCourseConfig", "fields": {"courseId": 9,
        "customLoadout": {"primaryWeapon": {"path": "Guns/Fixed.asset.json"}, "perk1": "Apprentice"}}})");
    StartUpContent();
    auto* course = LoadWritten<Config::ShootingRangeCourseConfig>("Course.asset.json");
    ASSERT_NE(course, nullptr);
    // Held as the interface, so the checks below go through the virtual calls that other readers
    // use.
    const ILoadout& view = course->CustomLoadout();
    EXPECT_TRUE(view.HasPrimaryWeapon());
    EXPECT_EQ(view.PrimaryWeaponGunId(), 3);
    EXPECT_FALSE(view.HasSecondaryWeapon());
    EXPECT_EQ(view.SecondaryWeaponGunId(), -1);
    EXPECT_EQ(view.Perk1(), PerkType::Apprentice);
    EXPECT_EQ(view.Perk2(), PerkType::None);
    EXPECT_TRUE(view.HasPerkEquipped(PerkType::Apprentice));
    EXPECT_FALSE(view.HasPerkEquipped(PerkType::WeaponExpert));
    EXPECT_TRUE(view.ArcadePerks().empty()) << "a fixed loadout has no arcade perk places";
    // The 3 is the gun's id and the 1 comes from the single perk. The missing gun, -1 in the view,
    // leaves no 255 among the bytes.
    EXPECT_EQ(Platform::LoadoutExtensions::AsByteArray(view), (std::vector<std::uint8_t>{3, 0, 1, 0}));
    // With no arcade perks, two bytes are expected.
    EXPECT_EQ(Platform::LoadoutExtensions::AsArcadeByteArray(view), (std::vector<std::uint8_t>{3, 0}));
}

}  // namespace
}  // namespace Grimhollow::Save
