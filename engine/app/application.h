#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/async/scheduler.h"
#include "engine/audio/audio_settings.h"
#include "engine/event/event.h"
#include "engine/event/frame_hooks.h"
#include "engine/online/online_settings.h"
#include "engine/remoteconfig/remote_config_settings.h"
#include "engine/vendor/vendor_settings.h"
#include "engine/xr/xr_settings.h"

namespace Smeltry {

struct ApplicationSettings {
    // The fixed frame step of the headless loop: deterministic and faster than real time.
    float frameDelta = 1.0f / 72.0f;
    // Pace frames to the wall clock and read real time for the real-time clock.
    bool realtime = false;
    std::uint32_t seed = 0;
    // The application's version string, as the build labels it.
    std::string version = "0.1.0";
    std::string persistentDataPath;
    // The content root that scenes, templates and records are read from; empty for the bundled
    // content/ of the source tree.
    std::string contentPath;
    // The arguments the process was started with, as the runner passes them on (switches the game
    // reads itself, such as "-graphics-safe-mode").
    std::vector<std::string> commandLineArgs{};
    // The platform stand-ins: XR devices and loaders, the headset vendor runtime, the online service,
    // the audio middleware, the remote configuration.
    XRDeviceSettings xr;
    VendorRuntimeSettings vendor;
    OnlineSettings online;
    AudioSettings audio;
    // The device and screen the platform reports.
    SystemInfoSettings system;
    RemoteConfigSettings remoteConfig;
};

// What an application left behind once it shut down: engine objects still alive (other than
// lifetime tokens, whose holders may live as long as the process), flows still filed and waits
// still registered. Each line names one: its type and name, or for a flow its owner.
struct ShutdownLeftovers {
    std::vector<std::string> objects;
    std::vector<std::string> flows;
    std::size_t waits = 0;

    bool IsEmpty() const { return objects.empty() && flows.empty() && waits == 0; }
    // One text for the log: the counts, then every line.
    std::string Describe() const;
};

// Owns the frame loop. One application runs per process at a time; tests start a fresh one for
// every case.
class Application {
  public:
    static void Initialize(const ApplicationSettings& settings = {});
    // Destroys every scene and surviving object, drops running flows, and resets the clocks. What
    // outlives it is logged as an error ("The application left ...").
    static void Shutdown();
    // What the last Shutdown left behind; empty before the first.
    static const ShutdownLeftovers& LastShutdownLeftovers();
    static bool IsInitialized();

    // Runs one frame.
    static void Step();
    // Runs frames until Quit is called or `maxFrames` have run. Returns the frames run.
    static int Run(std::optional<int> maxFrames = std::nullopt);

    static void Quit();
    static bool IsQuitRequested();
    // Errors that ended a flow nobody awaited, since the application started; the runner exits
    // non-zero when there were any.
    static int UnhandledErrorCount() { return Scheduler::UnhandledErrorCount(); }
    static bool isPlaying();

    static bool isFocused();
    static void SetFocus(bool focused);
    static void SetPaused(bool paused);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static const std::string& persistentDataPath();
    static const std::string& version();
    static const std::string& contentPath();
    static const ApplicationSettings& Settings();
    static const std::vector<std::string>& GetCommandLineArgs() { return Settings().commandLineArgs; }

    // The game's way into the frame loop's hooks (FrameHooks, which the engine's rooms use).
    static Subscription AddFrameHook(FramePhase phase, std::function<void()> hook) {
        return FrameHooks::Add(phase, std::move(hook));
    }
    // Raised once by Shutdown, before scenes are destroyed, so process-wide state can let go.
    static Event<>& Quitting() { return FrameHooks::Quitting(); }
    static Event<bool>& FocusChanged();
};

}  // namespace Smeltry
