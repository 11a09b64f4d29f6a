/*
 * Writes small asset files into a temporary content root and checks which one Instance picks, that
 * it is kept, and what happens when none can be loaded.
 */
#include "foundation/animation/identifier_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/content_root_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow {
namespace {

class IdentifierSettingsTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
    }
    // Builds a record with one category of the given name, so the name found later tells which
    // file was loaded.
    static std::string Settings(const std::string& category) {
        return R"({"type": "IdentifierSettings", "fields": {"categories": [{"value": ")" + category +
               R"(", "index": 7, "ids": [{"value": "Slide", "index": 3}]}]}})";
    }
};

TEST_F(IdentifierSettingsTest, TheFirstRecordAmongTheResourcesIsTheInstance) {
    // Written first but sorted second: "Resources/Audio..." comes before "Resources/Settings/...",
    // so the order of writing can't explain the result.
    Write("Resources/Settings/Weapons.asset.json", Settings("Weapons"));
    Write("Resources/Audio.asset.json", Settings("Audio"));
    Write("Resources/Notes.txt", "not a record");
    IdentifierSettings* settings = IdentifierSettings::Instance();
    // A failure prints the first logged error, if there is one.
    ASSERT_NE(settings, nullptr) << (log.Errors().empty() ? "" : log.Errors()[0]);
    ASSERT_EQ(settings->categories.size(), 1u);
    EXPECT_EQ(settings->categories[0].value, "Audio") << "records are taken in path order";
    EXPECT_EQ(settings->categories[0].ids[0].value, "Slide");
    EXPECT_EQ(IdentifierSettings::Instance(), settings) << "kept once loaded";
}

TEST_F(IdentifierSettingsTest, WithoutARecordThereIsNoInstance) {
    // The file is found but its type can't be made into a record.
    Write("Resources/Other.asset.json", R"({"type": "Broken", "fields": {}})");
    EXPECT_EQ(IdentifierSettings::Instance(), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u) << "the bad record says why and is passed over";
}

}  // namespace
}  // namespace Grimhollow
