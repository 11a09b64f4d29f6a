/*
 * Loads a small achievements asset from JSON and checks that every field of its single entry
 * arrives. The two sprites are written first and referenced in different ways, one by path and one
 * by GUID, so both kinds of reference are covered.
 */
#include "core/config/achievement.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/config/config_test_support.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {
namespace {

// Achievements are entries of the achievements configuration; a record holding a list stands in.
class AchievementHolder : public Smeltry::Asset {
    SMELTRY_TYPE(AchievementHolder, Smeltry::Asset)

  public:
    static void Describe(Smeltry::TypeBuilder<AchievementHolder>& t) {
        t.Field("achievements", &AchievementHolder::achievements);
    }
    std::vector<Achievement> achievements;
};

class AchievementTest : public Testing::ConfigFixture {};

TEST_F(AchievementTest, LoadsEveryFieldWithItsSprites) {
    // The holder exists only in this test, so its type is registered before the load that names it
    // in the JSON.
    Smeltry::TypeRegistry::Instance().Register<AchievementHolder>();
    Write("Icons/Done.asset.json", R"({"type": "Sprite", "fields": {}})");
    // Only this sprite is given a GUID of its own, which the achievement's uncompletedSprite then
    // refers to.
    Write("Icons/Open.asset.json", R"({"guid": "icon-open", "type": "Sprite", "fields": {}})");
    const auto* holder = Load<AchievementHolder>("Achievements.asset.json", R"({"type": "AchievementHolder",
        "fields": {"achievements": [{"achievementType": "BestCombo2", "name": "Combo", "description": "Chain 20",
        "descriptionLocalizationId": "Achievements/Combo", "value": 20, "apiName": "BEST_COMBO_2",
        "completedSprite": {"path": "Icons/Done.asset.json"}, "uncompletedSprite": {"guid": "icon-open"}}]}})");
    ASSERT_NE(holder, nullptr);
    // Stops the test here if the list is not exactly one long, since the next line indexes it.
    ASSERT_EQ(holder->achievements.size(), 1u);
    const Achievement& a = holder->achievements[0];
    EXPECT_EQ(a.AchievementType(), AchievementType::BestCombo2);
    // The JSON gives the type by name; this also fixes the number behind that name.
    EXPECT_EQ(static_cast<int>(a.AchievementType()), 10);
    EXPECT_EQ(a.Name(), "Combo");
    EXPECT_EQ(a.Description(), "Chain 20");
    EXPECT_EQ(a.DescriptionLocalizationId(), "Achievements/Combo");
    EXPECT_FLOAT_EQ(a.Value(), 20.0f);
    EXPECT_EQ(a.ApiName(), "BEST_COMBO_2");
    ASSERT_TRUE(a.CompletedSprite());
    // The reference is written without the "Assets/" root, while the loaded asset reports its path
    // with it.
    EXPECT_EQ(a.CompletedSprite()->AssetPath(), "Assets/Icons/Done.asset.json");
    ASSERT_TRUE(a.UncompletedSprite());
    EXPECT_EQ(a.UncompletedSprite()->AssetPath(), "Assets/Icons/Open.asset.json");
}

}  // namespace
}  // namespace Grimhollow::Config
