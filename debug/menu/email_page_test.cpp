/*
 * Tests the report from its text helpers up to a whole trip: a log row is clicked, mailed, and the
 * opened link read back from the platform. Links are checked by taking them apart with a small
 * reader kept here, independent of the encoder, so the tests compare what a mail program would
 * receive. The build block is cached for the whole process, so the cases that go through Generate
 * compare it with another Generate call and do not rely on which case ran first.
 */
#include "debug/menu/email_page.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "debug/menu/debug_pages_test_support.h"
#include "debug/register_types.h"
#include "engine/app/platform.h"
#include "engine/data/resources.h"
#include "engine/testing/content_root_fixture.h"

namespace VORN::DebugMenu {
namespace {

using Testing::DebugPagesRig;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // Zero is a valid digit, so "not a digit" has to be negative. Lower case is read too, although
    // the encoder writes upper case.
    return -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' counts as an escape only with two hex digits behind it; otherwise it is copied as
        // it stands. The length is tested first, so the digits are never read past the end. "%41"
        // has size 3, passes at i = 0, and gives 4 * 16 + 1 = 65, an 'A'.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A mail program's reading of a "mailto:" link: the recipient, then each query value decoded.
struct ReadLink {
    std::string recipient;
    // A name that occurs twice keeps its later value.
    std::map<std::string, std::string> query;
};

ReadLink Read(const std::string& link) {
    ReadLink read;
    // Drops seven characters without looking at them. A shorter link makes substr throw.
    const std::string rest = link.substr(std::string("mailto:").size());
    const std::size_t question = rest.find('?');
    read.recipient = rest.substr(0, question);
    // Without a '?' this wraps round to 0, and the loop's first condition keeps it from being
    // used; the recipient is then all of `rest`.
    std::size_t at = question + 1;
    // For "a@b?x=1&y=2", `at` starts at 4 and `end` is 7, giving "x=1"; then `at` is 8 and `end`
    // is the size, 11, giving "y=2"; `at` becomes 12 and the loop stops.
    while (question != std::string::npos && at <= rest.size()) {
        std::size_t end = rest.find('&', at);
        if (end == std::string::npos) end = rest.size();
        const std::string pair = rest.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        // Pieces are split before they are decoded, so an '&' that was left bare inside a value
        // shows up as an extra entry. A piece without '=' becomes a name with an empty value.
        read.query[pair.substr(0, equals)] =
            equals == std::string::npos ? "" : PercentDecoded(pair.substr(equals + 1));
        at = end + 1;
    }
    return read;
}

class EmailPageTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        Grimhollow::RegisterDebugTypes();
        // The '+' in the first address shows whether a recipient is passed on unescaped; the
        // second gives the dropdown another entry to switch to.
        Write("Resources/Debug/Recipients.json",
              R"({"emails": ["qa+reports@grimhollow.test", "lead@grimhollow.test"]})");
    }
    Smeltry::TextAsset* Recipients() const {
        // The path is relative to the Resources folder that SetUp wrote into.
        return Smeltry::Resources::Load<Smeltry::TextAsset>("Debug/Recipients.json");
    }
};

// A stack trace's '#' or a message's '&' used to cut the report short, as the link carried them bare.
TEST_F(EmailPageTest, TheLinkCarriesSubjectAndBodyWholeWhateverTheyHoldAndTheRecipientAsGiven) {
    const std::string subject = "Ammo & armour = gone? 1+1 #3 / 50%";
    const std::string body = "Gun.Fire() at gun.cpp#12\nbody=broken&more ü";
    const std::string link = MailtoLink("qa+reports@grimhollow.test", subject, body);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(link.rfind("mailto:qa+reports@grimhollow.test?subject=", 0), 0u) << link;
    const ReadLink read = Read(link);
    EXPECT_EQ(read.recipient, "qa+reports@grimhollow.test");
    // Two entries mean that no '&' of the subject or body has started a third. It is an ASSERT
    // because the at() calls below throw on a missing key.
    ASSERT_EQ(read.query.size(), 2u) << link;
    EXPECT_EQ(read.query.at("subject"), subject);
    EXPECT_EQ(read.query.at("body"), body);
    // The unreserved characters pass through, the space becomes "%20" and not '+', and "ü" is
    // escaped as its two UTF-8 bytes.
    EXPECT_EQ(EncodeQueryValue("aZ09-._~ ü"), "aZ09-._~%20%C3%BC");
}

TEST_F(EmailPageTest, ARowSentFromTheLogPageIsAReportOfBuildMessageStackTraceAndDevice) {
    DebugPagesRig rig = DebugPagesRig::Make(Recipients());
    RunFrames(1);
    rig.menu.menu->Show();
    rig.log->TabButton()->onClick.Invoke();
    RunFrames(1);
    const std::string message = "The horde & the gate = gone";
    const std::string trace = "Gate.Break() at gate.cpp#40\nHorde.Advance()";
    rig.log->AddLogEntry(message, trace, Smeltry::LogType::Exception);
    // The row is found by its message, because the log page may hold lines of the engine as well.
    rig.RowsSaying(message)[0]->ButtonComponent()->onClick.Invoke();
    rig.log->emailStackTraceButton->onClick.Invoke();

    EXPECT_FALSE(rig.log->GetTrellin()->ActiveSelf());
    EXPECT_TRUE(rig.email->GetTrellin()->ActiveSelf());
    EXPECT_EQ(rig.email->subjectText->text(), "Smeltry DebugMenu has reported a log.");
    EXPECT_EQ(rig.email->emailDropdown->SelectedText(), "qa+reports@grimhollow.test");
    // Chosen after the page was filled in: the link must carry the selection at the time of
    // sending, not the first address seen above.
    rig.email->emailDropdown->SetValue(1);
    rig.email->sendEmailButton->onClick.Invoke();

    ASSERT_EQ(Smeltry::Platform::OpenedURLs().size(), 1u);
    const ReadLink read = Read(Smeltry::Platform::OpenedURLs().back());
    EXPECT_EQ(read.recipient, "lead@grimhollow.test");
    EXPECT_EQ(read.query.at("subject"), "Smeltry DebugMenu has reported a log.");
    const std::string device = Email::Body::DeviceInfo::Generate(rig.information->deviceInfoPage->Manifest());
    // Passing null is fine here: sending the report has already filled the cache, so Generate
    // returns that same block whatever it is given.
    EXPECT_EQ(read.query.at("body"), Email::Body::CloudBuildInfo::Generate(nullptr) +
                                         DebugLogPage::GenerateEmailBody(message, trace) + device);
    // The comparison above would also hold if both device blocks were empty of values, so this
    // makes sure a manifest was really there.
    EXPECT_NE(device.find("\nDevice Name: Headless\n"), std::string::npos)
        << "the device was described: " << device;
    EXPECT_TRUE(log.Contains("Opening the link " + Smeltry::Platform::OpenedURLs().back()));

    // Runs the callback that the log page passed to Show.
    rig.email->backButton->onClick.Invoke();
    EXPECT_TRUE(rig.log->GetTrellin()->ActiveSelf()) << "back returns to the log page";
}

TEST_F(EmailPageTest, ARecipientListThatDoesNotReadOffersNoAddress) {
    // Five ways to fail: no text, a cut-off object, a string in place of the list, a list at the
    // top level, and a number among the addresses.
    for (const std::string text : {"", "{", R"({"emails": "one"})", R"([1, 2])", R"({"emails": [1]})"})
        EXPECT_TRUE(EmailAddressesModel::Read(text).empty()) << text;
    // Order is kept and an unknown key does no harm.
    EXPECT_EQ(EmailAddressesModel::Read(R"({"emails": ["a@b", "c@d"], "other": 1})"),
              (std::vector<std::string>{"a@b", "c@d"}));
}

class CloudBuildInfoTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings settings = EngineFixture::MakeSettings();
        // The block takes its build version from the application and not from the manifest, so it
        // has to be set here.
        settings.version = "2.7.1";
        return settings;
    }
};

TEST_F(CloudBuildInfoTest, TheBlockListsTheManifestUnderItsLabelsAndIsMadeOncePerProcess) {
    Grimhollow::Debug::CloudBuildManifest manifest;
    manifest.cloudBuildTargetName = "quest-release";
    manifest.projectId = "grim-77";
    manifest.bundleId = "com.grimhollow.game";
    manifest.buildNumber = "412";
    manifest.scmBranch = "release/1.4";
    manifest.smeltryVersion = "3.2.0";
    manifest.xcodeVersion = "15.1";
    manifest.scmCommitId = "9f3c2ab";
    manifest.buildStartTime = "2026-12-01 08:30";
    EXPECT_EQ(Email::Body::CloudBuildInfo::Make(&manifest),
              "----------------------------------\n"
              "Cloud Build Target Name: quest-release\nProject Id: grim-77\nBundle Id: com.grimhollow.game\n"
              "Build Version: 2.7.1\nBuild Number: 412\nBranch: release/1.4\nSmeltry Version: 3.2.0\n"
              "xCode Version: 15.1\nCommit Id: 9f3c2ab\nBuild Start Time: 2026-12-01 08:30\n\n");
    // With no manifest the labels stay, and the version is the one value left.
    EXPECT_EQ(Email::Body::CloudBuildInfo::Make(nullptr),
              "----------------------------------\n"
              "Cloud Build Target Name: \nProject Id: \nBundle Id: \nBuild Version: 2.7.1\nBuild Number: \n"
              "Branch: \nSmeltry Version: \nxCode Version: \nCommit Id: \nBuild Start Time: \n\n");

    // Only the equality of two calls is checked, since an earlier case in the same process may
    // have filled the cache already.
    const std::string first = Email::Body::CloudBuildInfo::Generate(nullptr);
    EXPECT_EQ(Email::Body::CloudBuildInfo::Generate(&manifest), first) << "the first block made stays";
}

class DeviceInfoTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings settings = EngineFixture::MakeSettings();
        // Taller than wide, hence "Portrait" in the expected text, and 2400 / 1080 gives the
        // aspect ratio 2.222222.
        settings.system.screenWidth = 1080;
        settings.system.screenHeight = 2400;
        settings.system.screenDpi = 401.5f;
        settings.system.systemMemorySize = 6144;
        settings.system.processorCount = 8;
        settings.system.processorType = "Headset SoC";
        settings.system.operatingSystem = "Headset OS 12";
        // A fraction here, printed as a percentage: 0.5 becomes "50%".
        settings.system.batteryLevel = 0.5f;
        settings.system.batteryStatus = "Discharging";
        return settings;
    }
};

TEST_F(DeviceInfoTest, TheBlockListsTheTwentySixLabelsInOrderWithThePlatformsValues) {
    const DeviceInfoManifest manifest;
    EXPECT_EQ(Email::Body::DeviceInfo::Generate(&manifest),
              "----------------------------------\n"
              "Device Name: Headless\nDevice Model: Headless\nDevice Type: Desktop\n"
              "Operating System: Headset OS 12\nOperating System Family: Linux\nSystem Memory Size: 6144\n"
              "Processor Type: Headset SoC\nProcessor Count: 8\nScreen Resolution: 1080x2400 (Portrait)\n"
              "Screen Aspect Ratio: 2.222222\nScreen DPI: 401.5\nGraphics Device Name: Null Device\n"
              "Graphics DeviceType: Null\nGraphics Device Vendor: \nGraphics Memory Size: 0\n"
              "Graphics Shader Level: 0\nGraphics Multi Threaded: False\nBattery Status: Discharging\n"
              "Battery Level: 50%\nSupports Vibration: False\nSupports Shadows: False\n"
              "Supports Instancing: False\nSupports Location Service: False\nSupports Accelerometer: False\n"
              "Supports Gyroscope: False\nSupports Audio: True\n");
    const std::string empty = Email::Body::DeviceInfo::Generate(nullptr);
    // The resolution comes from a method and the aspect ratio from a field, so this pair of
    // neighbours covers both ways of handling a null manifest.
    EXPECT_NE(empty.find("\nScreen Resolution: \nScreen Aspect Ratio: \n"), std::string::npos) << empty;
}

}  // namespace
}  // namespace VORN::DebugMenu
