#pragma once

namespace Grimhollow::Config {

// Scene paths. Only the core and transit scenes are loaded by name; every other scene is reached
// through the scene sets of the content library.
struct Scenes {
    static constexpr const char* ENTRY_POINT = "Game/Scenes/System/EntryPoint";
    static constexpr const char* HUB = "Game/Scenes/System/Hub";
    static constexpr const char* CORE = "Game/Scenes/System/Core";
    static constexpr const char* EMPTY = "Game/Scenes/System/Empty";
    static constexpr const char* LANDING_PAGE = "Game/Scenes/System/LandingPage";
    static constexpr const char* LEVEL_SUMMARY = "Game/Scenes/System/LevelSummary";
};

}  // namespace Grimhollow::Config
