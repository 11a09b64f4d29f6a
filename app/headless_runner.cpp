#include "app/headless_runner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "app/aiming_script_provider.h"
#include "app/debug_menu_door.h"
#include "app/frame_stats.h"
#include "app/mission_launch.h"
#include "app/type_report.h"
#include "combat/combat_log.h"
#include "core/input/mapping_platform_input.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/app/application.h"
#include "engine/app/register_engine_types.h"
#include "engine/data/content_creations.h"
#include "engine/data/content_paths.h"
#include "engine/input/input_mapping.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/register_types.h"

namespace Grimhollow {
namespace {

// The data directory must exist and take files before anything is written into it. The probe is
// a file of its own, so nothing the directory already holds can be mistaken for the answer.
bool PrepareDataDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        Smeltry::Debug::LogError("The data directory " + path + " cannot be created" +
                                 (error ? ": " + error.message() : std::string()));
        return false;
    }
    std::string probe = (std::filesystem::path(path) / ".grimhollow_write_check.XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        Smeltry::Debug::LogError("The data directory " + path + " is not writable: " + std::strerror(errno));
        return false;
    }
    const bool written = ::write(fd, "ok", 2) == 2;
    const std::string reason = written ? std::string() : std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) {
        Smeltry::Debug::LogError("The data directory " + path + " is not writable: " + reason);
        return false;
    }
    return true;
}

// A run holds its data directory for as long as it runs: two runs on one directory would each
// write the save from their own record and lose each other's progress. The lock dies with the
// process, so a run that crashed never keeps the directory from the next one.
int g_dataDirectoryLock = -1;

bool LockDataDirectory(const std::string& path) {
    const std::string file = (std::filesystem::path(path) / ".grimhollow.lock").string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Smeltry::Debug::LogError("The data directory " + path + " cannot be locked: " + std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            Smeltry::Debug::LogError("The data directory " + path +
                                     " is in use by another run of the game; give this one another "
                                     "directory with --data, or wait for the other run to end");
        } else {
            Smeltry::Debug::LogError("The data directory " + path +
                                     " cannot be locked: " + std::strerror(reason));
        }
        return false;
    }
    g_dataDirectoryLock = fd;
    return true;
}

void UnlockDataDirectory() {
    if (g_dataDirectoryLock < 0) return;
    ::close(g_dataDirectoryLock);
    g_dataDirectoryLock = -1;
}

// The first scene must name a scene file of the content directory; a path in another form (a file
// path, with the ending) is the usual slip, so the message says the form.
bool FirstSceneExists(const std::string& scene) {
    const std::string file = scene + std::string(Smeltry::ContentPaths::kSceneExtension);
    // An unsafe path is refused by the scene load itself, with the reason.
    if (!Smeltry::ContentPaths::IsSafeRelative(file) || Smeltry::ContentPaths::Exists(file)) return true;
    Smeltry::Debug::LogError("There is no scene \"" + scene + "\" in the content directory " +
                             Smeltry::ContentPaths::Root().string() +
                             ": a scene is named by its path inside the content directory, without the " +
                             std::string(Smeltry::ContentPaths::kSceneExtension) +
                             " ending, such as Game/Scenes/Examples/PointerMenu");
    return false;
}

// Each scene the run opens is logged, so a reader of the log sees the boot move on: the core
// scene, the transit scene of each scene change, the scenes that follow it.
Smeltry::Subscription g_sceneLog;

void LogOpenedScene(const Smeltry::Scene& scene) {
    const std::string path = Smeltry::ContentPaths::ScenePathOf(scene.Path());
    if (path == Core::Loading::SceneLoader::EMPTY_SCENE) {
        Smeltry::Debug::Log("Opened the transit scene " + path);
    } else {
        Smeltry::Debug::Log("Opened the scene " + path);
    }
}

// The other players of the bundled content, so the hub's boards have rows in every run; a content
// folder without them gives a service with the player alone.
std::string OnlineSeedFile(const std::string& contentPath) {
    Smeltry::ContentPaths::SetConfiguredRoot(contentPath);
    const std::filesystem::path seed = Smeltry::ContentPaths::Root() / "Online" / "LeaderboardSeed.json";
    std::error_code error;
    return std::filesystem::is_regular_file(seed, error) ? seed.string() : std::string();
}
// A mission's script before the mission: the devices it has connected are those of the whole run,
// while its events wait for the mission's scene.
class ScriptDevicesOnly final : public Smeltry::XRDeviceProvider {
  public:
    explicit ScriptDevicesOnly(std::unique_ptr<Smeltry::XRDeviceProvider> script)
        : script(std::move(script)) {}
    void Start(Smeltry::XRDeviceFeed& feed) override { script->Start(feed); }
    void Poll(Smeltry::XRDeviceFeed&) override {}

  private:
    std::unique_ptr<Smeltry::XRDeviceProvider> script;
};

}  // namespace

std::string DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return (std::filesystem::path(xdg) / "grimhollow").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (std::filesystem::path(home) / ".local" / "share" / "grimhollow").string();
    }
    return {};
}

bool BeginRun(const RunOptions& options) {
    const std::string dataPath = options.dataPath.empty() ? DefaultDataPath() : options.dataPath;
    if (dataPath.empty()) {
        Smeltry::Debug::LogError("No data directory: give one with --data");
        return false;
    }
    if (!PrepareDataDirectory(dataPath) || !LockDataDirectory(dataPath)) return false;
    // Every run starts from a fresh record, as a new process would.
    Save::SaveGameData::ResetInstance();
    Smeltry::ContentCreations::Forget();
    try {
        Smeltry::RegisterEngineTypes();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::ApplicationSettings settings;
        settings.seed = options.seed;
        settings.realtime = options.realtime;
        settings.contentPath = options.contentPath;
        // A mission's script waits for the mission's scene; until then the runner answers the
        // landing page's questions.
        const bool mission = !options.mission.empty();
        settings.xr.inputScriptPath = mission ? std::string() : options.inputScript;
        settings.persistentDataPath = dataPath;
        settings.remoteConfig.configFile = options.remoteConfigFile;
        settings.online.seedFile = OnlineSeedFile(options.contentPath);
        settings.commandLineArgs = options.commandLineArgs;
        // The core scene starts the sound engine when start-up is ready for it.
        settings.audio.startWithApplication = false;
        Smeltry::Application::Initialize(settings);
        Gameplay::MissionLaunch::ScriptFrom script = options.deviceProvider;
        if (mission && !script && !options.inputScript.empty()) {
            script = [path = options.inputScript](int laterFrames) {
                return std::make_unique<App::AimingScriptProvider>(
                    App::AimingScriptProvider::Load(path, laterFrames));
            };
        }
        // Made once now so that a script that cannot be used stops the start, as the engine's would.
        if (script) {
            std::unique_ptr<Smeltry::XRDeviceProvider> provider = script(0);
            if (mission) provider = std::make_unique<ScriptDevicesOnly>(std::move(provider));
            Smeltry::XRDeviceLayer::SetProvider(std::move(provider));
        }
        Platform::PlatformUtility::SetIsPC(options.pcBuild);
        Gameplay::CombatLog::LogStateChanges = options.logStateChanges;
        Platform::PlatformUtility::SetInput(std::make_shared<Core::Input::MappingPlatformInput>());
        Smeltry::Input::InputMapping::Start(
            Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
        g_sceneLog = Smeltry::SceneManager::SceneLoaded().Add(
            [](Smeltry::Scene scene, Smeltry::LoadSceneMode) { LogOpenedScene(scene); });
        if (mission && !Gameplay::MissionLaunch::StartWhereLandingPageGoesOn(options.mission, script)) {
            EndRun();
            return false;
        }
        if (!FirstSceneExists(options.firstScene) ||
            !Smeltry::SceneManager::LoadScene(options.firstScene, Smeltry::LoadSceneMode::Single).IsValid()) {
            EndRun();
            return false;
        }
        if (options.debugMenu && !App::OpenDebugMenu()) {
            EndRun();
            return false;
        }
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        EndRun();
        return false;
    }
    return true;
}

int EndRun() {
    g_sceneLog.Unsubscribe();
    Gameplay::MissionLaunch::Reset();
    const int exitCode = Smeltry::Application::UnhandledErrorCount() > 0 ? 1 : 0;
    if (Smeltry::Application::IsInitialized()) Smeltry::Application::Shutdown();
    Platform::PlatformUtility::Reset();
    Save::SaveGameData::ResetInstance();
    UnlockDataDirectory();
    return exitCode;
}

int RunHeadless(const RunOptions& options) {
    if (!BeginRun(options)) return 1;
    std::optional<App::FrameStats> stats;
    if (options.stats) stats.emplace();
    try {
        int ran = 0;
        while (!Smeltry::Application::IsQuitRequested() && (!options.frames || ran < *options.frames)) {
            if (stats) stats->BeginFrame();
            Smeltry::Application::Step();
            if (stats) stats->EndFrame();
            ++ran;
        }
        Smeltry::Debug::Log("Ran " + std::to_string(ran) + " frames");
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        EndRun();
        return 1;
    }
    const std::optional<App::FrameStats::Summary> figures =
        stats ? std::optional(stats->Summarise()) : std::nullopt;
    stats.reset();
    const int exitCode = EndRun();
    if (figures) std::cerr << App::FrameStats::Report(*figures) << std::flush;
    if (options.reportTypes) std::cerr << App::TypesContentNeverMadeReport() << std::flush;
    return exitCode;
}

}  // namespace Grimhollow
