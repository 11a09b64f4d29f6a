/*
 * Runs the game from the command line in three steps: BeginRun prepares the data directory, starts
 * the engine and opens the first scene, Application::Run steps the frames, and EndRun shuts down
 * and works out the exit code. Failures are logged and turned into return values. The platform and
 * save singletons are reset on the way out, so another run in the same process starts afresh.
 */
#include "core/startup/headless_runner.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "core/input/mapping_platform_input.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/input/input_mapping.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/application.h"
#include "engine/runtime/debug.h"
#include "engine/runtime/scene_manager.h"
#include "foundation/register_types.h"

namespace Grimhollow {
namespace {

// The data directory must exist and take files before anything is written into it.
bool PrepareDataDirectory(const std::string& path) {
    // An existing directory is no error, so the error code is tested and not the return value. The
    // second check catches a path that names something else.
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        Smeltry::Debug::LogError("The data directory " + path + " cannot be created");
        return false;
    }
    // Writing a small file tests the access directly. The inner block closes the stream before the
    // file is removed, and a failed removal is ignored.
    const std::filesystem::path probe = std::filesystem::path(path) / ".grimhollow_write_check";
    {
        std::ofstream out(probe);
        if (!out || !(out << "ok")) {
            Smeltry::Debug::LogError("The data directory " + path + " is not writable");
            return false;
        }
    }
    std::filesystem::remove(probe, error);
    return true;
}

}  // namespace

// An empty variable counts as unset. With only HOME=/home/player the result is
// /home/player/.local/share/grimhollow; with neither variable it is empty, and BeginRun refuses to
// start without a path from the options.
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
    if (!PrepareDataDirectory(dataPath)) return false;
    // Every run starts from a fresh record, as a new process would.
    Save::SaveGameData::ResetInstance();
    // The types are registered before the engine starts, and the input is in place before the
    // first scene loads. A failure in here goes through EndRun, so the caller has nothing to undo
    // when false comes back.
    try {
        Smeltry::RegisterEngineTypes();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::ApplicationSettings settings;
        settings.seed = options.seed;
        settings.realtime = options.realtime;
        settings.contentPath = options.contentPath;
        settings.xr.inputScriptPath = options.inputScript;
        settings.persistentDataPath = dataPath;
        // The core scene starts the sound engine when start-up is ready for it.
        settings.audio.startWithApplication = false;
        Smeltry::Application::Initialize(settings);
        Platform::PlatformUtility::SetInput(std::make_shared<Core::Input::MappingPlatformInput>());
        Smeltry::Input::InputMapping::Start(Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
        if (!Smeltry::SceneManager::LoadScene(options.firstScene, Smeltry::LoadSceneMode::Single).IsValid()) {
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
    // Read before the shutdown, so errors raised during it do not change the code. The engine may
    // not be running if its start-up threw, hence the check below.
    const int exitCode = Smeltry::Application::UnhandledErrorCount() > 0 ? 1 : 0;
    if (Smeltry::Application::IsInitialized()) Smeltry::Application::Shutdown();
    Platform::PlatformUtility::Reset();
    Save::SaveGameData::ResetInstance();
    return exitCode;
}

int RunHeadless(const RunOptions& options) {
    if (!BeginRun(options)) return 1;
    try {
        const int ran = Smeltry::Application::Run(options.frames);
        Smeltry::Debug::Log("Ran " + std::to_string(ran) + " frames");
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        // The exit code is 1 here whatever EndRun counts, because the exception itself ended the
        // run.
        EndRun();
        return 1;
    }
    return EndRun();
}

}  // namespace Grimhollow
