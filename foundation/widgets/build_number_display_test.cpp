/*
 * Checks the label's text with no manifest, a complete one and a partial one. A test writes its
 * manifest first, if it has one; Shown then builds a new object with a text and a display and runs
 * one frame so that Start fills the label. The formats and values are fixed, so the whole text can
 * be compared.
 */
#include "foundation/widgets/build_number_display.h"

#include <gtest/gtest.h>

#include <string>

#include "core/register_types.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"

namespace Grimhollow::Utils {
namespace {

class BuildNumberDisplayTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    // Fixes the version so that the $AppVersion case has a known value to expect.
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings settings = ContentRootFixture::MakeSettings();
        settings.version = "2.7.1";
        return settings;
    }
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
    }

    // The label after the display's first frame.
    std::string Shown(const std::string& format) {
        auto* host = Smeltry::Trellin::Create("BuildLabel");
        auto* text = host->AddComponent<Smeltry::Text>();
        auto* display = host->AddComponent<BuildNumberDisplay>();
        // The label and format must be set before the frame runs, because Start reads them once.
        display->buildNumberText = text;
        // An empty argument keeps the component's default format.
        if (!format.empty()) display->format = format;
        RunFrames(1);
        return text->text();
    }

    static constexpr const char* kManifest = R"({
        "scmCommitId": "9f3c2ab", "scmBranch": "release/1.4", "buildNumber": "412",
        "buildStartTime": "2026-12-01 08:30", "projectId": "grim-77", "bundleId": "com.grimhollow.game",
        "smeltryVersion": "3.2.0", "xcodeVersion": "15.1", "cloudBuildTargetName": "quest-release"})";
};

TEST_F(BuildNumberDisplayTest, WithoutTheManifestTheLabelSaysSo) {
    EXPECT_EQ(Shown(""), "Unknown build no.");
    // A missing manifest is an ordinary case and logs no error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BuildNumberDisplayTest, ReplacesEveryTokenByItsManifestFieldAndTheAppVersion) {
    Write("Resources/SmeltryCloudBuildManifest.json", kManifest);
    struct Case {
        std::string format;
        std::string shown;
    };
    // The default format covers three tokens and the second case the other seven, so together they
    // reach the whole table.
    const Case cases[] = {
        {"", "Build #412 (2026-12-01 08:30 - 9f3c2ab)"},
        {"$ScmBranch|$ProjectId|$BundleId|$SmeltryVersion|$XcodeVersion|$CloudBuildTargetName|$AppVersion",
         "release/1.4|grim-77|com.grimhollow.game|3.2.0|15.1|quest-release|2.7.1"},
        {"$BuildNumber and again $BuildNumber", "412 and again 412"},
        {"no tokens at all", "no tokens at all"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.format), c.shown) << c.format;
}

TEST_F(BuildNumberDisplayTest, AFieldMissingFromTheManifestLeavesItsTokenEmpty) {
    Write("Resources/SmeltryCloudBuildManifest.json", R"({"buildNumber": "88"})");
    // The start time and commit id become empty, while the format's own " - " between them stays.
    EXPECT_EQ(Shown(""), "Build #88 ( - )");
}

}  // namespace
}  // namespace Grimhollow::Utils
