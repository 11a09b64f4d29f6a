/*
 * Checks the information page by what its containers hold after real button clicks, with the
 * separators filtered out where only the rows matter. The fixture fixes the application version
 * and a portrait screen, so that the expected texts are known. Most tests open the page through a
 * shared helper that runs a frame, shows the menu and clicks the tab. A manifest has to be written
 * before that helper runs, because opening the page loads it.
 */
#include "debug/menu/information_page.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "debug/menu/debug_pages_test_support.h"
#include "debug/register_types.h"
#include "engine/testing/content_root_fixture.h"

namespace VORN::DebugMenu {
namespace {

using Testing::DebugPagesRig;
using Rows = std::vector<std::pair<std::string, std::string>>;

// The active children of a sub-page's container, top to bottom: a row as its title and value, a
// separator as "---".
Rows Listed(const AbstractInfoSubPage& page) {
    Rows rows;
    Smeltry::Transform* container = page.container->GetTransform();
    for (int i = 0; i < container->ChildCount(); ++i) {
        Smeltry::Trellin* child = container->GetChild(i)->GetTrellin();
        // The hidden templates are skipped here. Only the child's own flag is asked, so it makes
        // no difference whether the sub-page above it is showing.
        if (!child->ActiveSelf()) continue;
        // A child without an InfoElement counts as a separator. A row must have both its texts
        // set, as they are read without a null check.
        if (const auto* row = child->GetComponent<InfoElement>()) {
            rows.emplace_back(row->Title()->text(), row->Value()->text());
        } else {
            rows.emplace_back("---", "");
        }
    }
    return rows;
}

Rows WithoutSeparators(const Rows& rows) {
    Rows kept;
    // Separators are recognised by the title Listed gives them, so a real row titled "---" would
    // be dropped as well.
    for (const auto& row : rows)
        if (row.first != "---") kept.push_back(row);
    return kept;
}

class InformationPageTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings settings = ContentRootFixture::MakeSettings();
        // This value must turn up in the Version row, which does not depend on a manifest.
        settings.version = "2.7.1";
        // Narrower than high, so the resolution reads as portrait and the aspect ratio is
        // 2400/1080.
        settings.system.screenWidth = 1080;
        settings.system.screenHeight = 2400;
        return settings;
    }
    void SetUp() override {
        // The base fixture is set up first, and the debug types are registered before any test
        // body creates a page.
        ContentRootFixture::SetUp();
        Grimhollow::RegisterDebugTypes();
    }

    DebugPagesRig OpenInformationPage() {
        DebugPagesRig rig = DebugPagesRig::Make();
        RunFrames(1);
        rig.menu.menu->Show();
        rig.information->TabButton()->onClick.Invoke();
        return rig;
    }
};

TEST_F(InformationPageTest, EveryRowButTheFirstFollowsASeparatorAndAnEmptyValueKeepsTheTemplates) {
    auto* page = Testing::MakeInfoSubPage<CloudBuildInfoPage>("Rows", nullptr);
    // The test hides the templates itself, as the sub-page's Awake would, so that Listed leaves
    // them out.
    page->elementTemplate->GetTrellin()->SetActive(false);
    page->seperator->SetActive(false);
    page->AddElement("Alpha", "1");
    page->AddElement("Beta", "");
    page->AddElement("Gamma", "3");
    // With the two templates in the container, the three calls see 2, 3 and 5 children, so only
    // the last two add a separator. Beta was given an empty value and shows the "-" of the
    // template.
    EXPECT_EQ(Listed(*page), (Rows{{"Alpha", "1"}, {"---", ""}, {"Beta", "-"}, {"---", ""}, {"Gamma", "3"}}));
}

TEST_F(InformationPageTest, WithoutTheManifestTheBuildRowsKeepTheTemplatesValue) {
    DebugPagesRig rig = OpenInformationPage();
    EXPECT_TRUE(rig.information->buildInfoPage->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(rig.information->deviceInfoPage->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(rig.information->buildInfoButton->interactable());
    EXPECT_TRUE(rig.information->deviceInfoButton->interactable());
    // Nothing wrote a manifest, so nine values are empty and keep the template's "-". Version is
    // the one row with a text of its own.
    EXPECT_EQ(WithoutSeparators(Listed(*rig.information->buildInfoPage)),
              (Rows{{"Cloud Build Target Name", "-"},
                    {"Project Id", "-"},
                    {"Bundle Id", "-"},
                    {"Version", "2.7.1"},
                    {"Build Number", "-"},
                    {"Branch", "-"},
                    {"Smeltry Version", "-"},
                    {"xCode Version", "-"},
                    {"Commit Id", "-"},
                    {"Build Start Time", "-"}}));
}

TEST_F(InformationPageTest, TheManifestIsLoadedBeforeTheBuildRowsAreMadeAndAMissingKeyStaysEmpty) {
    // Only two keys are given, so the same run covers values that are present and values that are
    // missing. The file is written before the page opens, or the load would miss it.
    Write("Resources/SmeltryCloudBuildManifest.json", R"({"buildNumber": "412", "scmBranch": "main"})");
    DebugPagesRig rig = OpenInformationPage();
    const Rows rows = WithoutSeparators(Listed(*rig.information->buildInfoPage));
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"Build Number", "412"}));
    EXPECT_EQ(rows[5], (std::pair<std::string, std::string>{"Branch", "main"}));
    EXPECT_EQ(rows[0].second, "-");
    // The record itself holds an empty text; the "-" on screen comes from the template and is not
    // stored in the data.
    EXPECT_EQ(rig.information->buildInfoPage->BuildManifest()->projectId, "");
}

TEST_F(InformationPageTest, ThePortraitDeviceIsListedAndSwitchingSubPagesKeepsTheirRows) {
    DebugPagesRig rig = OpenInformationPage();
    // Counts all children, hidden ones and separators included: 2 templates, 10 rows and 9
    // separators make 21. The number is compared again after the switching, where a second build
    // of the rows would raise it.
    const std::size_t buildChildren =
        static_cast<std::size_t>(rig.information->buildInfoPage->container->GetTransform()->ChildCount());
    rig.information->deviceInfoButton->onClick.Invoke();
    EXPECT_FALSE(rig.information->buildInfoPage->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(rig.information->deviceInfoPage->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(rig.information->buildInfoButton->interactable());
    EXPECT_FALSE(rig.information->deviceInfoButton->interactable());

    const Rows rows = WithoutSeparators(Listed(*rig.information->deviceInfoPage));
    std::vector<std::string> titles;
    for (const auto& row : rows) titles.push_back(row.first);
    // The full list pins the order as well as the titles, and the indexes used below rely on it.
    EXPECT_EQ(titles, (std::vector<std::string>{"Device Name",
                                                "Device Model",
                                                "Device Type",
                                                "Operating System",
                                                "Operating System Family",
                                                "System Memory Size",
                                                "Processor Type",
                                                "Processor Count",
                                                "Screen Resolution",
                                                "Screen Aspect Ratio",
                                                "Screen DPI",
                                                "Graphics Device Name",
                                                "Graphics Device Type",
                                                "Graphics Device Vendor",
                                                "Graphics Memory Size",
                                                "Graphics Shader Level",
                                                "Graphics Multi Threaded",
                                                "Battery Status",
                                                "Battery Level",
                                                "Supports Vibration",
                                                "Supports Shadows",
                                                "Supports Instancing",
                                                "Supports Location Services",
                                                "Supports Accelerometer",
                                                "Supports Gyroscope",
                                                "Supports Audio"}));
    EXPECT_EQ(rows[8].second, "1080x2400 (Portrait)");
    // 2400 divided by 1080, cut to seven significant digits.
    EXPECT_EQ(rows[9].second, "2.222222");
    EXPECT_EQ(rows[13].second, "-") << "an empty vendor keeps the template's value";

    // Going back and forth activates each sub-page a second time, which must not append its rows
    // again.
    rig.information->buildInfoButton->onClick.Invoke();
    rig.information->deviceInfoButton->onClick.Invoke();
    EXPECT_EQ(WithoutSeparators(Listed(*rig.information->deviceInfoPage)).size(), 26u) << "never rebuilt";
    EXPECT_EQ(
        static_cast<std::size_t>(rig.information->buildInfoPage->container->GetTransform()->ChildCount()),
        buildChildren);
}

}  // namespace
}  // namespace VORN::DebugMenu
