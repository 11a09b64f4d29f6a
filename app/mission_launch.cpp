#include "app/mission_launch.h"

#include <exception>

#include "core/config/mission_config.h"
#include "core/loading/scene_loader.h"
#include "engine/app/application.h"
#include "engine/data/asset_database.h"
#include "engine/data/content_paths.h"
#include "engine/object/debug.h"
#include "engine/object/ref.h"
#include "engine/scene/object_queries.h"
#include "hub/landing_page_entry_point.h"
#include "mission/level/level.h"

namespace Grimhollow::Gameplay {

namespace {

struct PendingLaunch {
    Smeltry::Ref<Config::MissionConfig> mission;
    Smeltry::Subscription hook;
    bool started = false;
};

PendingLaunch& Pending() {
    static PendingLaunch pending;
    return pending;
}

void LaunchWhenLandingPageIsReached() {
    PendingLaunch& pending = Pending();
    if (pending.started || Core::Loading::SceneLoader::IsChangingScene()) return;
    if (Smeltry::FindObjectOfType<Hub::LandingPageEntryPoint>() == nullptr) return;
    pending.started = true;
    Config::MissionConfig* mission = pending.mission.Get();
    if (mission == nullptr) {
        Smeltry::Debug::LogError("The mission to start is no longer loaded");
        return;
    }
    Smeltry::Debug::Log("Starting the mission " + mission->DisplayName() + " as mission select does");
    (void)Level::SequentialLoadAsync(mission, {});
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
    if (auto* mission = dynamic_cast<Config::MissionConfig*>(loaded)) return mission;
    Smeltry::Debug::LogError(
        "There is no mission \"" + path + "\" in the content directory " +
        Smeltry::ContentPaths::Root().string() + reason +
        ": a mission is named by its record's path inside the content directory, such as "
        "Game/Configs/Missions/Quarry.asset.json");
    return nullptr;
}

bool MissionLaunch::StartOnLandingPage(const std::string& path) {
    Config::MissionConfig* mission = FindMission(path);
    if (mission == nullptr) return false;
    PendingLaunch& pending = Pending();
    pending.mission = mission;
    pending.started = false;
    pending.hook =
        Smeltry::Application::AddFrameHook(Smeltry::FramePhase::AfterUpdate, &LaunchWhenLandingPageIsReached);
    return true;
}

void MissionLaunch::Reset() {
    PendingLaunch& pending = Pending();
    pending.hook.Unsubscribe();
    pending.mission = nullptr;
    pending.started = false;
}

}  // namespace Grimhollow::Gameplay
