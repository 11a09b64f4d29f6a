#pragma once

namespace Grimhollow::Core::Input {

// Names of the input consumers in the scenes.
struct InputConsumerIDs {
    static constexpr const char* DEBUG = "Debug";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* UI = "UI";
    static constexpr const char* UI_NAVIGATION = "UINavigation";
    static constexpr const char* LANDING_PAGE = "LandingPage";
    static constexpr const char* LEVEL_SUMMARY = "LevelSummary";
    static constexpr const char* HARDWARE = "Hardware";
};

}  // namespace Grimhollow::Core::Input
