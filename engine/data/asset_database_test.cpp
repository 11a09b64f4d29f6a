#include "engine/data/asset_database.h"

#include <gtest/gtest.h>

#include "engine/data/content_exception.h"
#include "engine/data/content_test_support.h"
#include "engine/runtime/scene_manager.h"

namespace Smeltry::ContentTest {
namespace {

class AssetDatabaseTest : public ContentFixture {};

TEST_F(AssetDatabaseTest, ResolvesGuidsCachesByPathAndUnloadsToNull) {
    Write(
        "Game/Configs/Rifle.asset.json",
        R"({"guid": "6f1c1c8e-2b7d-4a51-9a2e-1d3f5b7c9e01", "type": "WeaponConfig", "fields": {"rounds": 8}})");
    Write("Game/Scenes/S.smeltry", R"({"objects": [{"name": "T", "components": [{"type": "Turret", "fields": {
        "weapon": {"guid": "6f1c1c8e-2b7d-4a51-9a2e-1d3f5b7c9e01"}}}]}]})");
    ASSERT_TRUE(SceneManager::LoadScene("Game/Scenes/S").IsValid()) << ::testing::PrintToString(log.Errors());
    Ref<WeaponConfig> weapon = Trellin::Find("T")->GetComponent<Turret>()->weapon;
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->rounds, 8);
    EXPECT_EQ(AssetDatabase::LoadAtPath("Game/Configs/Rifle.asset.json"), weapon.Get());
    EXPECT_EQ(AssetDatabase::LoadByGuid("6f1c1c8e-2b7d-4a51-9a2e-1d3f5b7c9e01"), weapon.Get());
    EXPECT_EQ(AssetDatabase::LoadByGuid("00000000-0000-4000-8000-000000000000"), nullptr);

    EXPECT_TRUE(AssetDatabase::Unload("Game/Configs/Rifle.asset.json"));
    EXPECT_FALSE(weapon) << "a Ref to an unloaded asset reads null";
    EXPECT_EQ(AssetDatabase::Find("Game/Configs/Rifle.asset.json"), nullptr);
}

TEST_F(AssetDatabaseTest, RefusesRecordsThatReferenceThemselvesAndKeepsNothing) {
    // A record that reaches itself through another would load forever.
    Write("A.template.json", R"({"root": {"name": "A", "components": [{"type": "Turret", "fields": {
        "shell": {"path": "B.template.json"}}}]}})");
    Write("B.template.json", R"({"root": {"name": "B", "components": [{"type": "Turret", "fields": {
        "shell": {"path": "A.template.json"}}}]}})");
    const std::size_t alive = ObjectRegistry::AliveCount();
    try {
        AssetDatabase::LoadAtPath("A.template.json");
        FAIL() << "expected a ContentException";
    } catch (const ContentException& e) {
        EXPECT_EQ(e.File(), "A.template.json");
        EXPECT_EQ(e.FieldPath(), "shell");
        EXPECT_NE(std::string(e.what()).find("references itself"), std::string::npos) << e.what();
    }
    EXPECT_EQ(AssetDatabase::LoadedCount(), 0u);
    // The inactive holder of templates may remain; no template object does.
    EXPECT_LE(ObjectRegistry::AliveCount(), alive + 2);
    EXPECT_EQ(Trellin::Find("A"), nullptr);
}

}  // namespace
}  // namespace Smeltry::ContentTest
