/*
 * Tests the content library against two kinds of data: the bundled pack, and small assets that the
 * tests write themselves. Both fixtures register the foundation and core types before anything is
 * loaded, because the assets name their types as text. The bundled pack test walks the lookups and
 * the texts of their failures. The written assets set up conflicting quality tiers, indexes out of
 * bounds and repeated keys, and there a load that throws is turned into a null library plus a
 * stored message.
 */
#include "core/config/content_library.h"

#include <gtest/gtest.h>

#include <string>

#include "core/register_types.h"
#include "core/save/inventory_item.h"
#include "engine/data/asset_database.h"
#include "engine/object/exceptions.h"
#include "engine/render/quality_settings.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow::Config {
namespace {

// The bundled content pack, as the game loads it.
class ContentLibraryTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
    }
    // Gives null when the asset is not a ContentLibrary, so the caller asserts on the pointer
    // before using it.
    ContentLibrary* Load() {
        auto* library = dynamic_cast<ContentLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
        // The streamed message is evaluated only when the check fails, which is when the list has
        // a first entry; calling front() on an empty list would be undefined.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        return library;
    }
};

TEST_F(ContentLibraryTest, TheBundledPackLoadsAndItsLookupsAnswer) {
    ContentLibrary* library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GunLibrary().GetGunInfo(5).DisplayName(), "B250");
    EXPECT_EQ(library->GunLibrary().GetGunInfo(2).GunMaxLevel(), 1);
    EXPECT_EQ(library->PerkLibrary().GetPerkConfig(PerkType::Apprentice)->DisplayName(), "Apprentice");
    // The starting gun is the one looked up above as B250.
    EXPECT_EQ(library->NewGameConfig()->StartingPrimaryGunId(), 5);
    // Fatal on a wrong count, because the checks below index the list up to 6.
    ASSERT_EQ(library->MissionConfigs().size(), 7u)
        << "the Quarry, the training yard, the locked missions of mission select, then the invitational";
    EXPECT_TRUE(library->MissionConfigs()[6]->IsInvitational());
    const MissionConfig* quarry = library->MissionConfigs()[0].Get();
    EXPECT_TRUE(library->MissionConfigs()[1]->IsTutorial());
    Gameplay::MissionTasks::IMissionTask* task = nullptr;
    EXPECT_TRUE(library->TasksLibrary().TryGetTask("b7e4d2a1-9c3f-4e5b-8a6d-1f2e3c4b5a69", task));
    // Compared by address: the task found by its guid must be the very object the first mission
    // owns, not an equal copy.
    EXPECT_EQ(task, quarry->MissionTasks()[0].get());
    EXPECT_EQ(quarry->MissionRankConfig().GetMissionRankForTime(250.0f), MissionRank::ARank);
    const Achievement* kaboom = nullptr;
    EXPECT_TRUE(library->AchievementsConfig()->TryGetAchievement(AchievementType::BlowUp1, kaboom));
    EXPECT_EQ(library->HubSceneConfig()->ActiveScene().ScenePath(), "Game/Scenes/Hub/Hub");

    // Items are named and pictured by their kind.
    Save::GunInventoryItem gun(5);
    Save::PerkInventoryItem perk(PerkType::Apprentice);
    Save::GunSkinSetInventoryItem skins;
    SpriteReference sprite;
    EXPECT_EQ(library->GetItemDisplayName(&gun), "B250");
    EXPECT_EQ(library->GetItemDisplayName(&perk), "Apprentice");
    // An item kind without a name and a null item both give an empty string, not an exception.
    EXPECT_EQ(library->GetItemDisplayName(&skins), "");
    EXPECT_EQ(library->GetItemDisplayName(nullptr), "");
    EXPECT_TRUE(library->GetSprite(&perk, sprite));
    EXPECT_EQ(sprite.Name(), "perk_apprentice");
    // Guns have a name but no picture from this lookup. The return value is what tells, since
    // sprite was already filled by the perk above.
    EXPECT_FALSE(library->GetSprite(&gun, sprite));

    // The unknown cases fail with the library's texts.
    try {
        // No gun in the pack has id 99. Reaching the line after the call means nothing was thrown,
        // and ADD_FAILURE records that without leaving the test.
        library->GunLibrary().GetGunInfo(99);
        ADD_FAILURE();
    } catch (const Smeltry::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Invalid gun Id 99");
    }
    try {
        // Silence is a real enum value with no config in the pack. The text must carry its name,
        // not its number.
        library->PerkLibrary().GetPerkConfig(PerkType::Silence);
        ADD_FAILURE();
    } catch (const Smeltry::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Invalid perk type Silence");
    }
    // A number outside the known cutscenes is an out-of-range argument. A known cutscene without
    // scenes fails differently, as a missing key, which the quality tier test below checks.
    EXPECT_THROW(library->CutsceneLibrary().GetCutsceneSceneConfig(static_cast<CutsceneId>(9)),
                 Smeltry::ArgumentOutOfRangeException);
}

// Gives each test two scene sets, one skin tone and that tone's material. The library itself is
// left to the test, so that its fields can vary.
class ContentLibraryFilesTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Write("Sets/Intro.asset.json",
              R"({"type": "SceneConfig", "fields": {"scenes": [{"scenePath": "Intro"}]}})");
        Write("Sets/IntroPc.asset.json",
              R"({"type": "SceneConfig", "fields": {"scenes": [{"scenePath": "IntroPc"}]}})");
        Write("Tones.asset.json", R"({"type": "SkinToneLibrary", "fields": {"skinTones": [
            {"skinToneColor": [1, 0.8, 0.6, 1], "normalSkinToneMaterialRef": {"serializedResourcesPath": "Hand"}}]}})");
        // The skin tone refers to this material as Hand, without the Resources folder or the file
        // ending.
        Write("Resources/Hand.asset.json", R"({"type": "MaterialAsset", "fields": {}})");
    }
    // Wraps the fields in a ContentLibrary asset, writes it and loads it. The argument must be a
    // whole JSON object with its own braces. An exception becomes a null result with its text kept
    // in failure, so a test can assert on the pointer and print the reason.
    ContentLibrary* Library(const std::string& fields) {
        Write("Library.asset.json", R"({"type": "ContentLibrary", "fields": )" + fields + "}");
        try {
            return dynamic_cast<ContentLibrary*>(Smeltry::AssetDatabase::LoadAtPath("Library.asset.json"));
        } catch (const std::exception& e) {
            failure = e.what();
            return nullptr;
        }
    }
    // Text of the last exception that Library() caught; a later load that succeeds does not reset
    // it.
    std::string failure;
};

TEST_F(ContentLibraryFilesTest, CutscenesFollowTheQualityTierAndRefuseAConflict) {
    // Setting 3 covers two tiers at once, so the first cutscene has one scene for levels 0 and 1
    // and another for PC. In the second cutscene 3 already includes Quest2, so naming Quest2 again
    // is the conflict.
    ContentLibrary* library = Library(R"({"cutsceneLibrary": {"characterIntroduction": {"cutsceneConfigs": [
        {"qualitySetting": 3, "sceneConfig": {"path": "Sets/Intro.asset.json"}},
        {"qualitySetting": "PC", "sceneConfig": {"path": "Sets/IntroPc.asset.json"}}]},
        "gh100Complete": {"cutsceneConfigs": [
        {"qualitySetting": 3, "sceneConfig": {"path": "Sets/Intro.asset.json"}},
        {"qualitySetting": "Quest2", "sceneConfig": {"path": "Sets/IntroPc.asset.json"}}]}}})");
    ASSERT_NE(library, nullptr) << failure;
    auto& cutscenes = library->CutsceneLibrary();
    // The quality level counts at the time of the lookup, so one loaded library gives another
    // scene as soon as the level changes.
    for (int level : {0, 1}) {
        Smeltry::QualitySettings::SetQualityLevel(level);
        EXPECT_EQ(
            cutscenes.GetCutsceneSceneConfig(CutsceneId::CharacterIntroduction)->ActiveScene().ScenePath(),
            "Intro");
    }
    Smeltry::QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(cutscenes.GetCutsceneSceneConfig(CutsceneId::CharacterIntroduction)->ActiveScene().ScenePath(),
              "IntroPc");
    try {
        // The conflict surfaces when the cutscene is asked for, not at load. The level is still 2
        // here, so it is reported although the clash lies in a tier that is not in use.
        cutscenes.GetCutsceneSceneConfig(CutsceneId::Gh100Complete);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Scene Quality Conflict: Quest2 is assigned to multiple phases.");
    }
    EXPECT_THROW(cutscenes.GetCutsceneSceneConfig(CutsceneId::InvitationIntroduction),
                 Smeltry::KeyNotFoundException);
    // The quality level is global, so it is put back to 0 for the tests that run after this one.
    Smeltry::QualitySettings::SetQualityLevel(0);
}

TEST_F(ContentLibraryFilesTest, SkinTonesAreBoundsCheckedAndTheirMaterialsCached) {
    ContentLibrary* library = Library(R"({"skinToneLibrary": {"path": "Tones.asset.json"}})");
    ASSERT_NE(library, nullptr) << failure;
    SkinToneLibrary* tones = library->SkinToneLibrary();
    EXPECT_EQ(tones->GetSkinToneColorFromIndex(0), Smeltry::Color(1, 0.8f, 0.6f, 1));
    auto* material = tones->GetNormalSkinToneMaterialFromIndex(0);
    ASSERT_NE(material, nullptr);
    // The second call must return the same object, which shows that the material is kept after its
    // first use.
    EXPECT_EQ(tones->GetNormalSkinToneMaterialFromIndex(0), material);
    // This drops the material from the asset database, so the pointer taken above must not be used
    // from here on.
    library->CleanCachedContent();
    EXPECT_EQ(Smeltry::AssetDatabase::Find("Resources/Hand.asset.json"), nullptr)
        << "released between scenes";
    // With a single tone only index 0 is valid; -1 and 1 are the nearest misses on either side.
    for (int index : {-1, 1}) {
        try {
            tones->GetSkinToneColorFromIndex(index);
            ADD_FAILURE() << index;
        } catch (const Smeltry::IndexOutOfRangeException& e) {
            EXPECT_EQ(std::string(e.what()), "No skin tone exists for index " + std::to_string(index));
        }
    }
}

// A key given twice fails the library's load with one content error naming the file and the key's
// field, through the records the library refers to.
TEST_F(ContentLibraryFilesTest, AKeyGivenTwiceFailsTheLoadNamingTheFileAndTheKeysField) {
    // Each mission is valid alone. The guids clash only once a library lists both, so task guids
    // have to be unique across missions.
    Write(
        "M1.asset.json",
        R"({"type": "MissionConfig", "fields": {"missionTasks": [{"type": "TimeTrialMissionTask", "fields": {"guid": "t-1"}}]}})");
    Write(
        "M2.asset.json",
        R"({"type": "MissionConfig", "fields": {"missionTasks": [{"type": "TimeTrialMissionTask", "fields": {"guid": "t-1"}}]}})");
    Write("P.asset.json", R"({"type": "PerkConfig", "fields": {"perkType": "Apprentice"}})");
    Write("P2.asset.json", R"({"type": "PerkConfig", "fields": {"perkType": "Apprentice"}})");
    Write("A.asset.json", R"({"type": "AchievementsConfig", "fields": {"achievements": [
        {"achievementType": "Cutscene"}, {"achievementType": "Cutscene"}]}})");
    Write("I.asset.json", R"({"type": "BulletImpactDataLibrary", "fields": {"bulletImpactDataEntries": [
        {"bulletSource": 3}, {"bulletSource": 3}]}})");
    // Here the bullet source is unique and the clash sits one level deeper, between two impacts of
    // the same entry.
    Write("I2.asset.json", R"({"type": "BulletImpactDataLibrary", "fields": {"bulletImpactDataEntries": [
        {"bulletSource": 1, "impactData": [{"material": "Wood"}, {"material": "Wood"}]}]}})");
    // The first member is the library's JSON, the second the path at which the repeat is reported,
    // the third the repeated key as text.
    struct Case {
        const char* fields;
        const char* field;
        const char* key;
    };
    // A path starts at the library and runs on through the files it refers to, so the perk in
    // P2.asset.json is reported as perkConfigs[1].perkType. The index is that of the second use,
    // counted from 0: two guns with id 3 give guns[1].
    const Case cases[] = {
        {R"({"gunLibrary": {"guns": [{"gunId": 3}, {"gunId": 3}]}})", "gunLibrary.guns[1].gunId", "3"},
        {R"({"perkConfigs": [{"path": "P.asset.json"}, {"path": "P2.asset.json"}]})",
         "perkConfigs[1].perkType", "Apprentice"},
        {R"({"achievementsConfig": {"path": "A.asset.json"}})",
         "achievementsConfig.achievements[1].achievementType", "Cutscene"},
        {R"({"missionConfigs": [{"path": "M1.asset.json"}, {"path": "M2.asset.json"}]})",
         "missionConfigs[1].missionTasks[0].guid", "t-1"},
        {R"({"bulletImpactDataLibrary": {"path": "I.asset.json"}})",
         "bulletImpactDataLibrary.bulletImpactDataEntries[1].bulletSource", "3"},
        {R"({"bulletImpactDataLibrary": {"path": "I2.asset.json"}})",
         "bulletImpactDataLibrary.bulletImpactDataEntries[0].impactData[1].material", "Wood"},
    };
    for (const Case& c : cases) {
        // Cleared so that a text left by the case before cannot pass for this one's.
        failure.clear();
        log.Clear();
        // Each case rewrites Library.asset.json under the same path, so the loaded assets are
        // dropped to make sure the new text is read.
        Smeltry::AssetDatabase::UnloadAll();
        ContentLibrary* library = Library(c.fields);
        EXPECT_EQ(library, nullptr) << c.field;
        // For the first case the whole text is: Cannot load "Library.asset.json": object
        // "Library", field "gunLibrary.guns[1].gunId": An item with the same key has already been
        // added. Key: 3
        EXPECT_EQ(failure, std::string(R"(Cannot load "Library.asset.json": object "Library", field ")") +
                               c.field +
                               "\": An item with the same key has already been added. Key: " + c.key);
    }
}

}  // namespace
}  // namespace Grimhollow::Config
