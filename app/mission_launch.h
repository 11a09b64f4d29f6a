#pragma once

#include <string>

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Gameplay {

// The runner's way into a mission: once the landing page is reached, the mission plays as mission
// select starts it.
class MissionLaunch {
  public:
    // The mission record at `path` (inside the content directory, with its ending); null, with one
    // error that says how a mission is named, when the path names none.
    static Config::MissionConfig* FindMission(const std::string& path);
    // Starts the mission at `path` the first time the landing page has been reached and no change
    // of scene runs. False, with the reason logged, when the path names no mission.
    static bool StartOnLandingPage(const std::string& path);
    // Forgets a launch still waiting, for a fresh application run.
    static void Reset();
};

}  // namespace Grimhollow::Gameplay
