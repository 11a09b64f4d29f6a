/*
 * Opens a loaded mission phase and announces its end. The controller calls InitializePhase, which
 * notifies the handlers in the loaded scenes, then injects the services, then calls
 * PrepareForStart, which picks the start node from the save data, loads sound banks, sends the
 * player there and sets the music. That order matters, because PrepareForStart reads the injected
 * services and the scene set given through SetSceneConfig. EndPhase later raises the event on
 * which the controller ends the mission.
 */
#include "mission/level/mission_phase_entry_point.h"

#include <string>
#include <vector>

#include "core/config/mission_config.h"
#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/level/i_phase_initialized_handler.h"
#include "mission/level/level.h"
#include "mission/navigation/nav_node.h"
#include "mission/session/mission_config_access_service.h"

namespace Grimhollow::Gameplay {

void MissionPhaseEntryPoint::Describe(Smeltry::TypeBuilder<MissionPhaseEntryPoint>& t) {
    t.Inject("missionConfigAccessService", &MissionPhaseEntryPoint::missionConfigAccessService);
    t.Inject("missionTimerService", &MissionPhaseEntryPoint::missionTimerService);
    t.Field("firstNode", &MissionPhaseEntryPoint::firstNode);
    t.Field("useTestLoadout", &MissionPhaseEntryPoint::useTestLoadout);
}

Smeltry::Task<> MissionPhaseEntryPoint::InitializeSceneAsync() {
    co_return;
}

void MissionPhaseEntryPoint::InitializePhase() {
    // Handlers are collected first and called afterwards, so nothing a handler does to the scenes
    // happens in the middle of the walk over their components.
    std::vector<IPhaseInitializedHandler*> handlers;
    Smeltry::ForEachLoadedComponent(true, [&handlers](Smeltry::Component* component) {
        if (auto* handler = dynamic_cast<IPhaseInitializedHandler*>(component)) handlers.push_back(handler);
    });
    for (IPhaseInitializedHandler* handler : handlers) handler->HandlePhaseInitialized();
}

void MissionPhaseEntryPoint::PrepareForStart(Config::MissionConfig* missionConfig) {
    // An unset first node is only logged here, since a stored checkpoint may still supply the
    // start; the throw further down covers the case where neither does.
    if (firstNode.Get() == nullptr) Smeltry::Debug::LogError(kNoFirstNodeMessage, this);
    NavNodes::NavNode* start = firstNode.Get();
    Save::MissionDataEntry* entry =
        missionConfig != nullptr
            ? Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(missionConfig->Guid())
            : nullptr;
    if (entry != nullptr && !entry->EntryNode().empty()) {
        Smeltry::Debug::Log("first node guid = " + (start != nullptr ? start->Guid() : std::string()), this);
        Smeltry::Debug::Log("entry node guid = " + entry->EntryNode(), this);
        // With a stored version of 2 and a mission version of 3 the stored node is cleared and the
        // run starts at firstNode; with 3 and 3 it is kept.
        if (entry->CheckpointVersion() < missionConfig->CheckpointVersion()) {
            // The route changed since the node was stored: it may now stand anywhere in the run.
            Smeltry::Debug::Log(kStaleCheckpointMessage + entry->EntryNode(), this);
            entry->SetEntryNode(std::string());
            entry->ValidateCheckpointVersion(missionConfig->CheckpointVersion());
        }
    }
    // Tested again because the block above may just have cleared the stored node.
    if (entry != nullptr && !entry->EntryNode().empty()) {
        // Only an active node of this phase can be a checkpoint to start from.
        const std::vector<NavNodes::NavNode*> nodes =
            GetTrellin()->GetComponentsInChildren<NavNodes::NavNode>(false);
        for (const NavNodes::NavNode* node : nodes) Smeltry::Debug::Log(node->Guid(), this);
        // A stored guid that matches none of these nodes leaves start at firstNode.
        for (NavNodes::NavNode* node : nodes) {
            if (node->Guid() == entry->EntryNode()) {
                start = node;
                break;
            }
        }
    }
    if (start == nullptr) throw Smeltry::InvalidOperationException(kNoStartNodeMessage);
    startNode = start;
    Smeltry::Debug::Log("Staring with " + start->Guid(), this);

    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    // The injected service decides which mission supplies banks and music; the parameter stands in
    // only when no service was injected.
    const Config::MissionConfig* mission = access != nullptr ? access->MissionConfig() : missionConfig;
    if (mission != nullptr) Level::LoadAudioBanks(mission->LoadedAudioBanks());
    // Started before the arrival, which replays the checkpoint node's own actions on a running clock.
    if (MissionTimerService* timer = missionTimerService.Get(); timer != nullptr && start != firstNode.Get())
        timer->StartTimerFrom(MissionTimerService::CheckpointResumeTime(missionConfig));
    // The arrival is not awaited, so the music and the active scene are set without waiting for it
    // to finish.
    start->RequestNavigation(MoveMode::Instant).Forget(start);
    if (mission != nullptr) {
        // A mission without music leaves the states alone.
        if (mission->LevelMusicState().Group() != 0) mission->LevelMusicState().SetValue();
        if (mission->FirstNodeMusicState().Group() != 0) mission->FirstNodeMusicState().SetValue();
    }
    if (Tarsk::SceneMagic::SceneConfig* set = sceneConfig.Get(); set != nullptr && !set->Scenes().empty()) {
        const Smeltry::Scene active = Smeltry::SceneManager::GetSceneByPath(set->ActiveScene().ScenePath());
        if (active.IsValid()) Smeltry::SceneManager::SetActiveScene(active);
    }
}

void MissionPhaseEntryPoint::EndPhase() {
    OnPhaseCompleted.Invoke();
}

}  // namespace Grimhollow::Gameplay
