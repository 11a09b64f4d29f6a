/*
 * Starts one mission in place of what the landing page would do next. A launch waits in a single
 * static record, and three callbacks move it on: a frame hook that answers the page's questions,
 * the function the page runs when it goes on, and a scene listener that installs the devices'
 * provider. The second sets the loading flag, which ends the work of the first and lets the third
 * act.
 */
#include "app/mission_launch.h"

#include <exception>
#include <utility>

#include "app/scripted_road.h"
#include "core/config/mission_config.h"
#include "core/loading/scene_loader.h"
#include "engine/app/application.h"
#include "engine/data/asset_database.h"
#include "engine/data/content_paths.h"
#include "engine/object/debug.h"
#include "engine/object/ref.h"
#include "engine/object/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/xr/xr_device_layer.h"
#include "hub/landing_page_entry_point.h"
#include "mission/level/level.h"

namespace Grimhollow::Gameplay {

namespace {

struct PendingLaunch {
    Smeltry::Ref<Config::MissionConfig> mission;
    MissionLaunch::ScriptFrom script;
    // The landing page's questions, answered until the mission's scene opens.
    std::unique_ptr<App::ScriptedRoad> questions;
    Smeltry::Subscription answering;
    Smeltry::Subscription sceneLoaded;
    bool loading = false;
};

// Built at first use and kept for the life of the process, so a later run in the same process
// finds the old launch here unless Reset has cleared it.
PendingLaunch& Pending() {
    static PendingLaunch pending;
    return pending;
}

Smeltry::Task<> LaunchMission() {
    // The record is looked at again because frames pass between the request and this point. A null
    // one ends the launch with loading still false.
    Config::MissionConfig* mission = Pending().mission.Get();
    if (mission == nullptr) {
        Smeltry::Debug::LogError("The mission to start is no longer loaded");
        co_return;
    }
    Smeltry::Debug::Log("Starting the mission " + mission->DisplayName() + " as mission select does");
    // Set before the load is awaited, since OnSceneLoaded ignores scenes that open while this is
    // false.
    Pending().loading = true;
    co_await Level::SequentialLoadAsync(mission, {});
}

void AnswerQuestions() {
    PendingLaunch& pending = Pending();
    if (pending.loading) {
        // The page has gone on: the questions are over, whichever were asked.
        pending.questions.reset();
        // The hook removes itself here, after the questions have been freed.
        pending.answering.Unsubscribe();
        return;
    }
    if (pending.questions != nullptr && !pending.questions->IsTravelled()) pending.questions->Check();
}

// The first scene the launch opens past the transit scene is the mission's: its script starts there.
void OnSceneLoaded(Smeltry::Scene scene) {
    PendingLaunch& pending = Pending();
    if (!pending.loading) return;
    // The transit scene is passed over with the subscription kept, so the next scene is still
    // seen.
    if (Smeltry::ContentPaths::ScenePathOf(scene.Path()) == Core::Loading::SceneLoader::EMPTY_SCENE) return;
    // Dropped before the script starts, so that later scenes of the mission cannot start it again
    // from its first frame.
    pending.sceneLoaded.Unsubscribe();
    // One less than the current frame makes the opening frame the script's frame 1: a scene that
    // opens in frame 500 gives a shift of 499, and 1 + 499 is 500.
    if (pending.script) Smeltry::XRDeviceLayer::SetProvider(pending.script(Smeltry::Time::frameCount() - 1));
}

}  // namespace

Config::MissionConfig* MissionLaunch::FindMission(const std::string& path) {
    Smeltry::Object* loaded = nullptr;
    std::string reason;
    try {
        loaded = Smeltry::AssetDatabase::LoadAtPath(path);
    } catch (const std::exception& e) {
        reason = std::string(": ") + e.what();
    }
    // A load that threw leaves this null, and a record of another type fails the cast, so both end
    // in the error below; the exception's text is added in the first case.
    if (auto* mission = dynamic_cast<Config::MissionConfig*>(loaded)) return mission;
    Smeltry::Debug::LogError(
        "There is no mission \"" + path + "\" in the content directory " +
        Smeltry::ContentPaths::Root().string() + reason +
        ": a mission is named by its record's path inside the content directory, such as "
        "Game/Configs/Missions/Quarry.asset.json");
    return nullptr;
}

bool MissionLaunch::StartWhereLandingPageGoesOn(const std::string& path, ScriptFrom script) {
    Config::MissionConfig* mission = FindMission(path);
    // Looked up before Reset, so a wrong path leaves a launch that is already waiting as it was.
    if (mission == nullptr) return false;
    Reset();
    PendingLaunch& pending = Pending();
    pending.mission = mission;
    pending.script = std::move(script);
    pending.questions = std::make_unique<App::ScriptedRoad>(App::CalibrationQuestionStages());
    pending.answering =
        Smeltry::Application::AddFrameHook(Smeltry::FramePhase::AfterUpdate, &AnswerQuestions);
    pending.sceneLoaded = Smeltry::SceneManager::SceneLoaded().Add(
        [](Smeltry::Scene scene, Smeltry::LoadSceneMode) { OnSceneLoaded(scene); });
    // Has to follow Reset, which hands the page an empty function through the same call.
    Hub::LandingPageEntryPoint::GoOnInsteadOnce(&LaunchMission);
    return true;
}

void MissionLaunch::Reset() {
    PendingLaunch& pending = Pending();
    pending.answering.Unsubscribe();
    pending.sceneLoaded.Unsubscribe();
    pending.questions.reset();
    pending.script = {};
    pending.mission = nullptr;
    pending.loading = false;
    Hub::LandingPageEntryPoint::GoOnInsteadOnce({});
}

}  // namespace Grimhollow::Gameplay
