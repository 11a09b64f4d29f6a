/*
 * Exercises gun levels through the save data of the fixture's game; each case calls StartUpContent
 * before it touches Game() or content. Together they cover the level cap, the count of fully
 * upgraded guns and entries read from JSON.
 */
#include "core/save/gun_data.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"

namespace Grimhollow::Save {
namespace {

class GunDataTest : public Testing::SaveFixture {};

TEST_F(GunDataTest, UpgradesStopBeforeTheGunsLevelCount) {
    StartUpContent();
    GunData& guns = Game().GunData();
    int raised = 0;
    auto subscription = guns.OnGunUpgraded.Add([&raised] { ++raised; });
    EXPECT_TRUE(guns.TryUpgradeGun(1, content));
    EXPECT_TRUE(guns.TryUpgradeGun(1, content));
    // Levels count from 0, so three levels end at 2: the calls go 0 to 1, 1 to 2, and the third is
    // refused without raising the event.
    EXPECT_FALSE(guns.TryUpgradeGun(1, content)) << "gun 1 has three levels";
    EXPECT_EQ(guns.GetGunLevel(1), 2);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(guns.TrySetGunLevel(5, 2, content));
    EXPECT_TRUE(guns.TrySetGunLevel(5, 1, content));
    EXPECT_FALSE(guns.TryUpgradeGun(99, content)) << "no entry";
    try {
        (void)guns.GetGunLevel(99);
        FAIL();
    } catch (const Smeltry::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Invalid GunId 99");
    }
}

TEST_F(GunDataTest, CountsGunsAtTheirLastLevel) {
    StartUpContent();
    GunData& guns = Game().GunData();
    // Guns 1 and 5 are still below their last levels, 2 and 1; the calls below bring them there.
    EXPECT_EQ(guns.GetMaxLevelGunsCount(content), 2) << "guns 2 and 3 have one level only";
    ASSERT_TRUE(guns.TrySetGunLevel(5, 1, content));
    ASSERT_TRUE(guns.TrySetGunLevel(1, 2, content));
    EXPECT_TRUE(guns.AreAllGunsMaxLevel(content));
}

TEST_F(GunDataTest, InitAddsOneEntryPerLibraryGunAndKeepsReadOnes) {
    StartUpContent();
    Game().FromJson(
        R"({"gunData":{"gunDataEntries":[{"gunId":1,"level":2,"currentGunSkinIndex":1,"isNew":true},)"
        R"({"gunId":1,"level":0}]}})");
    // The JSON lists gun 1 twice and no other gun: one of the two stays and three guns are added,
    // giving 4.
    Game().GunData().Init(content.guns);
    ASSERT_EQ(Game().GunData().GunDataEntries().size(), 4u);
    const GunDataEntry& w1911 = Game().GunData().GunDataEntries()[0];
    EXPECT_EQ(w1911.Level(), 2) << "the first of two entries for one gun is kept";
    EXPECT_EQ(w1911.CurrentGunSkinIndex(), 1);
    EXPECT_EQ(Game().GunData().GunDataEntries()[1].GunId(), 5);
}

}  // namespace
}  // namespace Grimhollow::Save
