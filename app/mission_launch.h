#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Smeltry {
class XRDeviceProvider;
}

namespace Grimhollow::Config {
class MissionConfig;
}

namespace Grimhollow::Gameplay {

// The runner's way into a mission: the landing page plays its logos, the runner answers its
// questions as the road's first stages do, and where the page goes on the mission starts as mission
// select starts it. The mission's own input script plays from the frame its scene opened.
class MissionLaunch {
  public:
    // Makes the devices' provider for a script that plays `frames` frames later than it says.
    using ScriptFrom = std::function<std::unique_ptr<Smeltry::XRDeviceProvider>(int frames)>;

    // The mission record at `path` (inside the content directory, with its ending); null, with one
    // error that says how a mission is named, when the path names none.
    static Config::MissionConfig* FindMission(const std::string& path);
    // Starts the mission at `path` where the next landing page goes on; once the mission's scene has
    // opened, `script` (when given) drives the devices, its frame 1 the frame the scene opened. False,
    // with the reason logged, when the path names no mission.
    static bool StartWhereLandingPageGoesOn(const std::string& path, ScriptFrom script);
    // Forgets a launch still waiting, for a fresh application run.
    static void Reset();
};

}  // namespace Grimhollow::Gameplay
