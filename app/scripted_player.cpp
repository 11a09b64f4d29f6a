#include "app/scripted_player.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "app/aiming_script_provider.h"
#include "engine/app/application.h"
#include "engine/data/content_paths.h"
#include "engine/object/debug.h"
#include "mission/level/scripted_mission_player.h"

namespace Grimhollow::App {

void UseRunnerInputScript(RunOptions& options) {
    if (options.inputScript.empty()) return;
    options.deviceProvider = [path = options.inputScript] {
        return std::make_unique<AimingScriptProvider>(AimingScriptProvider::Load(path));
    };
    options.inputScript.clear();
}

int RunScriptedPlayer(RunOptions options) {
    if (options.mission.empty()) options.mission = kSampleMission;
    if (options.inputScript.empty()) {
        const std::filesystem::path root = options.contentPath.empty()
                                               ? Smeltry::ContentPaths::Root()
                                               : std::filesystem::path(options.contentPath);
        options.inputScript = (root / kSampleInput).string();
    }
    UseRunnerInputScript(options);
    if (!BeginRun(options)) return 1;
    Gameplay::ScriptedMissionPlayer player;
    int ran = 0;
    try {
        while (!Smeltry::Application::IsQuitRequested() && (!options.frames || ran < *options.frames)) {
            Smeltry::Application::Step();
            ++ran;
            player.Tick();
            if (Gameplay::ScriptedMissionPlayer::IsSummaryReached()) {
                Smeltry::Debug::Log("The scripted player reached the mission's summary");
                break;
            }
        }
        Smeltry::Debug::Log("Ran " + std::to_string(ran) + " frames");
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        EndRun();
        return 1;
    }
    return EndRun();
}

}  // namespace Grimhollow::App
