/*
 * Checks the impact library both as loaded from JSON and as built in code. The fixture loads one
 * library with two guns: gun 5 has Default and Wood data, gun 2 has Glass only, which gives the
 * sound lookup a gun with a fallback and one without. The duplicate test builds its own small
 * libraries, because there Init itself is expected to throw.
 */
#include "core/config/bullet_impact_data_library.h"

#include <gtest/gtest.h>

#include "core/register_types.h"
#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/object/exceptions.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow::Config {
namespace {

using Gameplay::ColliderSurfaceMaterial;

class BulletImpactDataLibraryTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    // The order matters: the types are registered before anything is loaded, and the decal
    // template is written before the library that refers to it by path.
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Write("Game/Effects/Decal.template.json", R"({"root": {"name": "Decal"}})");
        Write("Game/Configs/Impacts.asset.json", R"({"type": "BulletImpactDataLibrary", "fields": {
          "bulletImpactQuads": [],
          "bulletImpactDataEntries": [
            {"bulletSource": 5, "maxParticleCount": 8, "maxDecalCount": 20, "impactData": [
              {"material": "Default", "soundSwitch": {"wiseSwitchPair": {"switchGroupID": 7, "switchID": 1}},
               "decalRenderer": {"path": "Game/Effects/Decal.template.json"}},
              {"material": "Wood", "soundSwitch": {"wiseSwitchPair": {"switchGroupID": 7, "switchID": 19}}}
            ]},
            {"bulletSource": 2, "maxParticleCount": 3, "maxDecalCount": 4, "impactData": [
              {"material": "Glass", "soundSwitch": {"wiseSwitchPair": {"switchGroupID": 7, "switchID": 10}}}
            ]}
          ]}})");
        // The cast gives null for an asset of another type. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so the tests use library without checking it.
        library = dynamic_cast<BulletImpactDataLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/Impacts.asset.json"));
        ASSERT_NE(library, nullptr);
        // Called by hand, since the lookups read the maps that Init builds and not the loaded
        // vectors.
        library->Init();
    }
    BulletImpactDataLibrary* library = nullptr;
};

TEST_F(BulletImpactDataLibraryTest, LooksEntriesUpByGunId) {
    const std::vector<ImpactDataEntry>* data = nullptr;
    ASSERT_TRUE(library->TryGetBulletImpactData(5, data));
    ASSERT_EQ(data->size(), 2u);
    EXPECT_EQ((*data)[1].Material(), ColliderSurfaceMaterial::Wood);
    ASSERT_NE((*data)[0].DecalRenderer(), nullptr);
    EXPECT_EQ((*data)[0].DecalRenderer()->Name(), "Decal");
    // -1 is no value the content holds, so an output that was never written would show.
    int particles = -1;
    int decals = -1;
    EXPECT_TRUE(library->TryGetMaxParticleCount(2, particles));
    EXPECT_TRUE(library->TryGetMaxDecalCount(2, decals));
    EXPECT_EQ(particles, 3);
    EXPECT_EQ(decals, 4);
}

TEST_F(BulletImpactDataLibraryTest, AGunWithoutAnEntryFailsEveryLookup) {
    // Each output starts with something other than its failure value: a real vector, -1, -1 and a
    // filled switch. The checks below thus prove that a failed lookup resets them.
    const std::vector<ImpactDataEntry>* data = &library->bulletImpactDataEntries[0].impactData;
    int particles = -1;
    int decals = -1;
    Utils::VellumDropdowns::WiseSwitch sound{{1, 1}};
    EXPECT_FALSE(library->TryGetBulletImpactData(9, data));
    EXPECT_FALSE(library->TryGetMaxParticleCount(9, particles));
    EXPECT_FALSE(library->TryGetMaxDecalCount(9, decals));
    EXPECT_FALSE(library->TryGetSoundFX(9, ColliderSurfaceMaterial::Wood, sound));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(particles, 0);
    EXPECT_EQ(decals, 0);
    EXPECT_EQ(sound, Utils::VellumDropdowns::WiseSwitch{});
}

TEST_F(BulletImpactDataLibraryTest, SoundFallsBackToTheDefaultMaterial) {
    // switchId is the switch expected in the output, and 0 where nothing is found.
    struct Case {
        int gunId;
        ColliderSurfaceMaterial material;
        bool found;
        std::uint32_t switchId;
    };
    const Case cases[] = {
        {5, ColliderSurfaceMaterial::Wood, true, 19},
        {5, ColliderSurfaceMaterial::Brick, true, 1},  // no Brick data: the Default switch
        {5, ColliderSurfaceMaterial::Default, true, 1},
        {2, ColliderSurfaceMaterial::Glass, true, 10},
        {2, ColliderSurfaceMaterial::Wood, false, 0},  // neither Wood nor Default data
    };
    for (const Case& c : cases) {
        // Starts as 5, which no case expects, so a switch left over from before the call cannot
        // pass.
        Utils::VellumDropdowns::WiseSwitch sound{{5, 5}};
        EXPECT_EQ(library->TryGetSoundFX(c.gunId, c.material, sound), c.found)
            << c.gunId << " on " << static_cast<int>(c.material);
        EXPECT_EQ(sound.Value(), c.switchId);
    }
}

// Two entries for gun 3 clash at index 1 of the library. In the other library two default entries
// both have the material Default and clash at index 1 inside entry 0, which also tests how the
// nested path is put together.
TEST_F(BulletImpactDataLibraryTest, DuplicateKeysFailTheBuildNamingTheKeysField) {
    BulletImpactDataLibrary twoForOneGun;
    twoForOneGun.bulletImpactDataEntries.resize(2);
    twoForOneGun.bulletImpactDataEntries[0].bulletSource = 3;
    twoForOneGun.bulletImpactDataEntries[1].bulletSource = 3;
    BulletImpactDataLibrary materialTwice;
    materialTwice.bulletImpactDataEntries.resize(1);
    materialTwice.bulletImpactDataEntries[0].impactData.resize(2);
    // Holds pointers to the two local libraries, since Init changes the library it is called on.
    const struct {
        BulletImpactDataLibrary* library;
        const char* field;
        const char* reason;
    } cases[] = {
        {&twoForOneGun, "bulletImpactDataEntries[1].bulletSource",
         "An item with the same key has already been added. Key: 3"},
        {&materialTwice, "bulletImpactDataEntries[0].impactData[1].material",
         "An item with the same key has already been added. Key: Default"},
    };
    for (const auto& c : cases) {
        try {
            c.library->Init();
            ADD_FAILURE() << c.field << ": a key listed twice must fail";
        } catch (const Smeltry::ContentException& e) {
            // The path leads to the key field of the second occurrence, while the reason names the
            // key itself: the number for a gun, the enum name for a material.
            EXPECT_EQ(e.FieldPath(), c.field);
            EXPECT_EQ(e.Reason(), c.reason);
            EXPECT_EQ(e.File(), "") << "the reader of the file being loaded names it";
        }
    }
}

}  // namespace
}  // namespace Grimhollow::Config
