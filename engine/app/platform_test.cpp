/*
 * Checks that opened links are logged and recorded per application, and that device values come
 * from the settings first and the host second. Both tests restart the application on the way,
 * since that is what clears the links and swaps the settings.
 */
#include "engine/app/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class PlatformTest : public Testing::EngineFixture {};

TEST_F(PlatformTest, AnOpenedLinkIsLoggedAndRecordedUntilTheNextApplication) {
    Platform::OpenURL("mailto:qa@grimhollow.example?subject=Hi");
    EXPECT_EQ(Platform::OpenedURLs(), (std::vector<std::string>{"mailto:qa@grimhollow.example?subject=Hi"}));
    EXPECT_TRUE(log.Contains("Opening the link mailto:qa@grimhollow.example?subject=Hi"));
    // Starting over without an explicit Shutdown is enough to clear the list.
    Application::Initialize(MakeSettings());
    EXPECT_TRUE(Platform::OpenedURLs().empty());
}

TEST_F(PlatformTest, TheDeviceIsWhatTheSettingsSayAndTheHostWhereTheyLeaveItOpen) {
    ApplicationSettings settings = MakeSettings();
    settings.system.systemMemorySize = 6144;
    settings.system.processorCount = 8;
    settings.system.screenWidth = 1080;
    settings.system.screenHeight = 2400;
    Application::Initialize(settings);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 6144);
    EXPECT_EQ(SystemInfo::processorCount(), 8);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2400);
    EXPECT_EQ(SystemInfo::batteryStatus(), "Unknown") << "no battery";
    EXPECT_EQ(SystemInfo::graphicsDeviceType(), "Null") << "no graphics device";

    // The checks below reach the host only while MakeSettings leaves memory and processor count
    // below 0 and the operating system empty.
    Application::Initialize(MakeSettings());
    EXPECT_GT(SystemInfo::systemMemorySize(), 0) << "the host's memory is readable on Linux";
    EXPECT_GT(SystemInfo::processorCount(), 0);
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
}

}  // namespace
}  // namespace Smeltry
