#include "foundation/animation/identifier_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/engine_fixture.h"
#include "foundation/register_types.h"

namespace Grimhollow {
namespace {

class IdentifierSettingsTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.contentPath = root_.string();
        return s;
    }
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("grimhollow_identifiers_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        EngineFixture::SetUp();
        RegisterFoundationTypes();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::string Settings(const std::string& category) {
        return R"({"type": "IdentifierSettings", "fields": {"categories": [{"name": ")" + category +
               R"(", "index": 7, "identifiers": [{"name": "Slide", "index": 3}]}]}})";
    }
    std::filesystem::path root_;
};

TEST_F(IdentifierSettingsTest, TheFirstRecordAmongTheResourcesIsTheInstance) {
    Write("Resources/Settings/Weapons.asset.json", Settings("Weapons"));
    Write("Resources/Audio.asset.json", Settings("Audio"));
    Write("Resources/Notes.txt", "not a record");
    IdentifierSettings* settings = IdentifierSettings::Instance();
    ASSERT_NE(settings, nullptr) << (log.Errors().empty() ? "" : log.Errors()[0]);
    ASSERT_EQ(settings->categories.size(), 1u);
    EXPECT_EQ(settings->categories[0].name, "Audio") << "records are taken in path order";
    EXPECT_EQ(settings->categories[0].identifiers[0].name, "Slide");
    EXPECT_EQ(IdentifierSettings::Instance(), settings) << "kept once loaded";
}

TEST_F(IdentifierSettingsTest, WithoutARecordThereIsNoInstance) {
    Write("Resources/Other.asset.json", R"({"type": "Broken", "fields": {}})");
    EXPECT_EQ(IdentifierSettings::Instance(), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u) << "the bad record says why and is passed over";
}

}  // namespace
}  // namespace Grimhollow
