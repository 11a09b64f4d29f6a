/*
 * Loads a gun from JSON through a small holder asset and checks its fields, the numbering done by
 * Init and the lookup by level. SetUp writes three level files and a two-skin file first, so the
 * references in the gun's record have something to resolve to. Each test then hands LoadGun its
 * own gunLevels list, which decides how many levels the gun has and which are empty.
 */
#include "core/config/gun_info.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {
namespace {

// Gun definitions live inside the gun library; a record holding one stands in for it here.
class GunHolder : public Smeltry::Asset {
    SMELTRY_TYPE(GunHolder, Smeltry::Asset)

  public:
    static void Describe(Smeltry::TypeBuilder<GunHolder>& t) { t.Field("gun", &GunHolder::gun); }
    GunInfo gun;
};

class GunInfoTest : public Testing::ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        // The holder type exists only in this test, so it is registered here, before LoadGun names
        // it in JSON.
        Smeltry::TypeRegistry::Instance().Register<GunHolder>();
        // The price is level * 100, so the files cost 0, 100 and 200 and a test can tell from the
        // price which file a level came from.
        for (int level = 0; level < 3; ++level) {
            Write("Guns/W1911_" + std::to_string(level) + ".asset.json",
                  R"({"type": "GunConfig", "fields": {"gunId": 1, "upgradePrice": )" +
                      std::to_string(level * 100) + "}}");
        }
        Write("Guns/W1911Skins.asset.json", R"({"type": "GunSkinsConfig", "fields": {"gunId": 1,
            "skins": [{"displayName": "Steel"}, {"displayName": "Gold", "unlockText": "Finish every task"}]}})");
    }

    // `levels` is a JSON array pasted in as it stands. The result points into the holder asset, so
    // it is good only while that asset is loaded; it is null when the load fails.
    GunInfo* LoadGun(const std::string& levels) {
        auto* holder = Load<GunHolder>("Gun.asset.json", R"({"type": "GunHolder", "fields": {"gun": {
            "gunId": 1, "displayName": "W1911", "description": "A classic", "descriptionLocalisationId": "Guns/W1911",
            "briefDescription": "Reliable", "unlockDescription": "Starts unlocked",
            "guiSelectionSoundSwitch": {"wiseSwitchPair": {"switchGroupID": 3, "switchID": 4}},
            "unlockStrategy": "UnlockedByTask", "requiredSlotType": "SecondaryGunSlot",
            "skins": {"path": "Guns/W1911Skins.asset.json"}, "gunLevels": )" +
                                                             levels + "}}}");
        return holder ? &holder->gun : nullptr;
    }
};

TEST_F(GunInfoTest, LoadsEveryField) {
    // One level makes GunMaxLevel 1, although the highest index is 0.
    const GunInfo* gun = LoadGun(R"([{"path": "Guns/W1911_0.asset.json"}])");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GunId(), 1);
    EXPECT_EQ(gun->DisplayName(), "W1911");
    EXPECT_EQ(gun->Description(), "A classic");
    EXPECT_EQ(gun->DescriptionLocalisationId(), "Guns/W1911");
    EXPECT_EQ(gun->BriefDescription(), "Reliable");
    EXPECT_EQ(gun->UnlockDescription(), "Starts unlocked");
    EXPECT_EQ(gun->GuiSelectionSoundSwitch().Group(), 3u);
    EXPECT_EQ(gun->GuiSelectionSoundSwitch().Value(), 4u);
    // This value and the slot type below differ from the defaults in GunInfo, so a field that was
    // not read would show up.
    EXPECT_EQ(gun->UnlockStrategy(), UnlockStrategy::UnlockedByTask);
    EXPECT_EQ(gun->RequiredSlotType(), Hub::UI::Loadout::SlotType::SecondaryGunSlot);
    ASSERT_TRUE(gun->Skins());
    // The text sits in the separate skins file, so this also proves that the reference was
    // followed.
    EXPECT_EQ(gun->Skins()->AllSkins().at(1).UnlockText(), "Finish every task");
    EXPECT_EQ(gun->GunMaxLevel(), 1);
}

TEST_F(GunInfoTest, InitNumbersLevelsAndSkinsAndLevelsAreLookedUpByIndex) {
    GunInfo* gun = LoadGun(R"([{"path": "Guns/W1911_0.asset.json"}, {"path": "Guns/W1911_1.asset.json"},
                               {"path": "Guns/W1911_2.asset.json"}])");
    ASSERT_NE(gun, nullptr);
    gun->Init();
    EXPECT_EQ(gun->GunMaxLevel(), 3);
    struct Case {
        int level;
        bool found;
    };
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        // A non-null dummy that is never dereferenced: the null check after a failed lookup then
        // proves that the call cleared it.
        GunConfig* config = reinterpret_cast<GunConfig*>(1);
        EXPECT_EQ(gun->TryGetConfigForLevel(c.level, config), c.found) << "level " << c.level;
        if (!c.found) {
            EXPECT_EQ(config, nullptr) << "level " << c.level;
            continue;
        }
        ASSERT_NE(config, nullptr);
        EXPECT_EQ(config->GunLevel(), c.level);
        EXPECT_EQ(config->UpgradePrice(), c.level * 100);
    }
    EXPECT_EQ(gun->Skins()->AllSkins().at(0).Index(), 0);
    EXPECT_EQ(gun->Skins()->AllSkins().at(1).Index(), 1);
}

TEST_F(GunInfoTest, AnEmptyLevelKeepsItsPlaceAndIsNotFound) {
    GunInfo* gun =
        LoadGun(R"([{"path": "Guns/W1911_0.asset.json"}, null, {"path": "Guns/W1911_2.asset.json"}])");
    ASSERT_NE(gun, nullptr);
    gun->Init();
    GunConfig* config = nullptr;
    // Index 1 is inside the list of three, so it is the empty reference that makes this fail and
    // not the range check.
    EXPECT_FALSE(gun->TryGetConfigForLevel(1, config));
    EXPECT_EQ(config, nullptr);
    ASSERT_TRUE(gun->TryGetConfigForLevel(2, config));
    // Had Init counted only the filled slots, this level would have been numbered 1.
    EXPECT_EQ(config->GunLevel(), 2);
}

}  // namespace
}  // namespace Grimhollow::Config
