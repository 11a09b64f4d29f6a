/*
 * Checks resource loading against small content files written afresh for each test. One test
 * covers synchronous lookup for each kind of asset, caching, and the number of errors logged when
 * nothing loads; the other runs a frame to complete queued requests. Both depend on the fixture's
 * file names and values, such as 8 rounds and 6 ammo.
 */
#include "engine/data/resources.h"

#include <gtest/gtest.h>

#include "engine/data/content_test_support.h"

namespace Smeltry::ContentTest {
namespace {

class ResourcesTest : public ContentFixture {
  protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("Resources/SmeltryCloudBuildManifest.json", R"({"buildNumber": "42"})");
        Write("Resources/Notes.txt", "hello");
        Write("Resources/Rifle.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": 8}})");
        Write("Resources/Guns/Pistol.template.json",
              R"({"root": {"name": "Pistol", "components": [{"type": "Turret", "fields": {"ammo": 6}}]}})");
        // The name resolves to a real file whose "rounds" is a string, so loading it fails on its
        // content, not on its absence.
        Write("Resources/Broken.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": "x"}})");
        // This file exists so that "../Game/Secret" has a real target: null must come from
        // refusing the name.
        Write("Game/Secret.txt", "outside the Resources folder");
    }
};

TEST_F(ResourcesTest, LoadsEachKindByNameAndNullWhenNothingFits) {
    auto* manifest = Resources::Load<TextAsset>("SmeltryCloudBuildManifest.json");
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(manifest->Text(), R"({"buildNumber": "42"})");
    // Comparing pointers shows that the second load returns the same object, not an equal copy.
    EXPECT_EQ(Resources::Load<TextAsset>("SmeltryCloudBuildManifest.json"), manifest) << "cached";
    ASSERT_NE(Resources::Load<TextAsset>("Notes"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Notes")->Text(), "hello");
    ASSERT_NE(Resources::Load<WeaponConfig>("Rifle"), nullptr);
    EXPECT_EQ(Resources::Load<WeaponConfig>("Rifle")->rounds, 8);
    EXPECT_EQ(Resources::Load<WeaponConfig>("Rifle")->Name(), "Rifle");
    ASSERT_NE(Resources::Load<Trellin>("Guns/Pistol"), nullptr);
    ASSERT_NE(Resources::Load<Turret>("Guns/Pistol"), nullptr) << "a component of a template's root";
    EXPECT_EQ(Resources::Load<Turret>("Guns/Pistol")->ammo, 6);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());

    // A missing file is an ordinary null with no error, while a refused name or malformed file
    // logs exactly one.
    const struct {
        const char* name;
        std::size_t errors;
    } empty[] = {
        {"Missing", 0}, {"Notes.txt.missing", 0}, {"../Game/Secret", 1}, {"/etc/passwd", 1}, {"Broken", 1}};
    for (const auto& c : empty) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Asking for Object lets every kind of file be tried, so null here does not come from a
        // narrow type filter.
        EXPECT_EQ(Resources::Load<Object>(c.name), nullptr);
        EXPECT_EQ(log.Errors().size(), c.errors) << ::testing::PrintToString(log.Errors());
    }
    // A record type tries only the record suffix, so "Notes.txt" is not even opened.
    EXPECT_EQ(Resources::Load<WeaponConfig>("Notes"), nullptr) << "text is not a record";
}

TEST_F(ResourcesTest, AsyncRequestCompletesOnALaterFrame) {
    auto request = Resources::LoadAsync<WeaponConfig>("Rifle");
    // Both requests share one queue, and a single frame must finish both: a missing asset
    // completes with null and does not hang.
    auto missing = Resources::LoadAsync<WeaponConfig>("Missing");
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->asset(), nullptr);
    RunFrames(1);
    ASSERT_TRUE(request->isDone());
    ASSERT_NE(request->asset(), nullptr);
    EXPECT_EQ(dynamic_cast<WeaponConfig*>(request->asset())->rounds, 8);
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
}

}  // namespace
}  // namespace Smeltry::ContentTest
