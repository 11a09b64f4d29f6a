/*
 * Loads a set of two skins and checks their numbering, the lookup by index and the life of their
 * materials. Only one of the two referenced materials has a file, which covers both a good and a
 * dangling path. The second test follows the good one through the asset database: absent, loaded
 * on demand, released and loaded again.
 */
#include "core/config/gun_skins_config.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace Grimhollow::Config {
namespace {

class GunSkinsConfigTest : public Testing::ConfigFixture {
  protected:
    GunSkinsConfig* LoadSkins() {
        // The skins' paths leave out the "Resources/" prefix and the ".asset.json" ending, so
        // "Materials/Gold" leads to this file.
        Write("Resources/Materials/Gold.asset.json", R"({"type": "MaterialAsset", "fields": {}})");
        auto* skins = Load<GunSkinsConfig>("Skins.asset.json", R"({"type": "GunSkinsConfig", "fields": {
            "gunId": 4, "skins": [
                {"displayName": "Steel", "unlockText": "", "mainMaterialRef": {"serializedResourcesPath": "Materials/Missing"}},
                {"displayName": "Gold", "unlockText": "Max the gun", "mainMaterialRef": {"serializedResourcesPath": "Materials/Gold"}}]}})");
        // The check lets a failed load reach the caller's ASSERT_NE as null instead of crashing
        // here.
        if (skins != nullptr) skins->Init();
        return skins;
    }
};

TEST_F(GunSkinsConfigTest, SkinsAreNumberedAndLookedUpByIndex) {
    const GunSkinsConfig* skins = LoadSkins();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(skins->GunId(), 4);
    for (int index : {-1, 0, 1, 2}) {
        const GunSkin* skin = nullptr;
        const bool inside = index == 0 || index == 1;
        EXPECT_EQ(skins->TryGetSkinByIndex(index, skin), inside) << "index " << index;
        if (!inside) {
            EXPECT_EQ(skin, nullptr);
            continue;
        }
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->Index(), index);
        EXPECT_EQ(skin->DisplayName(), index == 0 ? "Steel" : "Gold");
    }
    EXPECT_EQ(skins->AllSkins()[1].UnlockText(), "Max the gun");
}

TEST_F(GunSkinsConfigTest, MaterialsLoadOnFirstUseAndAreReleasedBetweenScenes) {
    GunSkinsConfig* skins = LoadSkins();
    ASSERT_NE(skins, nullptr);
    // Releasing materials leaves the skins themselves in place, so this reference still works
    // after CleanCachedContent.
    const GunSkin& gold = skins->AllSkins()[1];
    // Has to come before the first MainMaterial call, which is what loads the file.
    EXPECT_EQ(Smeltry::AssetDatabase::Find("Resources/Materials/Gold.asset.json"), nullptr)
        << "nothing loaded yet";
    Smeltry::MaterialAsset* material = gold.MainMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material->Material(), nullptr);
    EXPECT_EQ(gold.MainMaterial(), material) << "cached";
    EXPECT_EQ(skins->AllSkins()[0].MainMaterial(), nullptr) << "a path that names nothing gives no material";

    skins->CleanCachedContent();
    // Asked by path, since the `material` pointer must not be relied on after the release.
    EXPECT_EQ(Smeltry::AssetDatabase::Find("Resources/Materials/Gold.asset.json"), nullptr);
    ASSERT_NE(gold.MainMaterial(), nullptr) << "loaded again when asked for";
    EXPECT_NE(Smeltry::AssetDatabase::Find("Resources/Materials/Gold.asset.json"), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Config
