/*
 * Covers loading a reward with its payload fields filled, the type tests for seven unlock types,
 * and the GUID a new reward draws for itself. The first two go through asset files written by the
 * test, while the last constructs rewards directly and loads nothing.
 */
#include "core/config/unlock_config.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace Grimhollow::Config {
namespace {

class UnlockConfigTest : public Testing::ConfigFixture {};

TEST_F(UnlockConfigTest, LoadsEveryField) {
    // The mission and skin assets have to exist before the reward that refers to them is loaded.
    Write("Missions/Gh100.asset.json", R"({"type": "NewGameConfig", "fields": {}})");
    Write("Guns/HunterSkins.asset.json", R"({"type": "GunSkinsConfig", "fields": {"gunId": 4}})");
    // The JSON holds two GUIDs, one beside "type" for the file and one inside "fields" for the
    // reward, so a mix-up between them would show. Payloads that a gun skin does not use are
    // filled too, to prove that they load regardless of the type.
    const auto* unlock = Load<UnlockConfig>("Unlocks/Gold.asset.json", R"({"guid": "file-guid",
        "type": "UnlockConfig", "fields": {
        "guid": "9d5f2c1e-0000-4000-8000-000000000001", "unlockType": "GunSkin",
        "missionConfig": {"path": "Missions/Gh100.asset.json"}, "gunId": 4, "toiletPaperAmount": 250,
        "perkType": "Silence", "gunSkinsConfig": {"path": "Guns/HunterSkins.asset.json"}, "gunSkinIndex": 2,
        "dialogueLine": {"value": 123456}, "npc": "Veskara"}})");
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->Guid(), "9d5f2c1e-0000-4000-8000-000000000001")
        << "the reward's own GUID, not the file's";
    EXPECT_EQ(unlock->UnlockType(), UnlockType::GunSkin);
    ASSERT_TRUE(unlock->MissionConfig());
    EXPECT_EQ(unlock->MissionConfig()->AssetPath(), "Assets/Missions/Gh100.asset.json");
    EXPECT_EQ(unlock->GunId(), 4);
    EXPECT_EQ(unlock->ToiletPaperAmount(), 250);
    EXPECT_EQ(unlock->PerkType(), PerkType::Silence);
    ASSERT_TRUE(unlock->GunSkinsConfig());
    // Reading the gun id through the reference shows that the skins asset itself was loaded, not
    // just its path.
    EXPECT_EQ(unlock->GunSkinsConfig()->GunId(), 4);
    EXPECT_EQ(unlock->GunSkinIndex(), 2);
    EXPECT_EQ(unlock->DialogueLine().Value(), 123456u);
    EXPECT_EQ(unlock->Npc(), Npc::Veskara);
}

// At most one type test may hold for a reward.
TEST_F(UnlockConfigTest, TypeTestsFollowTheUnlockType) {
    struct Case {
        const char* type;
        bool mission, gun, toiletPaper, perk, gunSkin;
    };
    // PerkSlot and ZombieHands are valid types without a test of their own, so their rows expect
    // false throughout.
    const Case cases[] = {
        {"Mission", true, false, false, false, false},      {"Gun", false, true, false, false, false},
        {"ToiletPaper", false, false, true, false, false},  {"Perk", false, false, false, true, false},
        {"GunSkin", false, false, false, false, true},      {"PerkSlot", false, false, false, false, false},
        {"ZombieHands", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // The type name is spliced between two raw strings, so "Gun" gives "unlockType": "Gun" in
        // a file called Gun.asset.json.
        const auto* unlock = Load<UnlockConfig>(
            std::string(c.type) + ".asset.json",
            R"({"type": "UnlockConfig", "fields": {"unlockType": ")" + std::string(c.type) + R"("}})");
        ASSERT_NE(unlock, nullptr);
        // The type is printed on failure because the loop shares these checks between the rows.
        EXPECT_EQ(unlock->IsMission(), c.mission) << c.type;
        EXPECT_EQ(unlock->IsGun(), c.gun) << c.type;
        EXPECT_EQ(unlock->IsToiletPaper(), c.toiletPaper) << c.type;
        EXPECT_EQ(unlock->IsPerk(), c.perk) << c.type;
        EXPECT_EQ(unlock->IsGunSkin(), c.gunSkin) << c.type;
    }
}

TEST_F(UnlockConfigTest, ANewRewardHasAGuidOfItsOwn) {
    const UnlockConfig first;
    const UnlockConfig second;
    // A GUID in text form has 32 hexadecimal digits and 4 hyphens, hence 36 characters.
    EXPECT_EQ(first.Guid().size(), 36u);
    EXPECT_NE(first.Guid(), second.Guid());
}

}  // namespace
}  // namespace Grimhollow::Config
