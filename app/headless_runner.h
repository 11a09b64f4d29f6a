#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Smeltry {
class XRDeviceProvider;
}

namespace Grimhollow {

struct RunOptions {
    std::optional<int> frames;  // none: until the application quits
    std::uint32_t seed = 0;
    // Paths are used as given: a caller that takes them from a user makes them absolute where
    // they were typed.
    std::string inputScript;  // drives the XR devices; empty: controllers at rest
    // Drives the XR devices instead: the runner's own reading of an input script, played the given
    // number of frames later than it says. Made as the engine starts; with a mission, checked then
    // and made again where the mission's scene opens. What it throws stops the start like a bad
    // script.
    std::function<std::unique_ptr<Smeltry::XRDeviceProvider>(int laterFrames)> deviceProvider;
    std::string contentPath;  // empty: the bundled content/
    std::string dataPath;     // where the player's save lives; empty: the per-user data directory
    // What the remote configuration's fetches answer with; empty: no keys.
    std::string remoteConfigFile;
    // The scene the run opens first: the bootstrap scene, or a content scene opened on its own.
    std::string firstScene = "Game/Scenes/System/Bootstrap";
    // A mission record to play where the landing page goes on (its questions answered as the road
    // answers them), as mission select starts it. Its input script (`inputScript` or
    // `deviceProvider`) plays from the frame the mission's scene opens: its frame 1 is that frame.
    std::string mission;
    bool realtime = false;
    // Runs as the PC build, which lets the player choose graphics and applies them at start-up.
    bool pcBuild = false;
    // Every zombie and gun state change written to the log, for following a fight line by line.
    bool logStateChanges = false;
    // At the end of the run, the frame times and the allocations per warm frame on stderr (FrameStats).
    bool stats = false;
    // A developer's run with the debug menu (app/debug_menu_door.h).
    bool debugMenu = false;
    // At the end of the run, the registered types content never made on stderr (app/type_report.h).
    bool reportTypes = false;
    // The process's arguments as it was started, for the game's own switches ("-graphics-safe-mode").
    std::vector<std::string> commandLineArgs;
};

// `$XDG_DATA_HOME/grimhollow`, else `~/.local/share/grimhollow`; empty when neither is known.
std::string DefaultDataPath();

// What the grimhollow runner does: registers the types, starts the engine on the content and data
// directories, starts the input-mapping facility, opens the first scene and runs the frames; the
// scenes boot the game from there, and a boot that cannot go on quits the run at once. Every scene
// the run opens is logged. Returns the process exit code: 0, or 1 when the run could not start or
// an error ended a flow nobody awaited (the boot among them).
int RunHeadless(const RunOptions& options);

// The same in two halves, for callers that step the frames themselves: BeginRun starts the engine
// and opens the first scene (false, with the reason logged, when the run cannot start); EndRun shuts
// it down and gives the exit code.
bool BeginRun(const RunOptions& options);
int EndRun();

}  // namespace Grimhollow
