/*
 * Brings a cutscene scene up in steps that the scene loading calls. Awake registers the component
 * with the scene broadcaster and starts the bank load, InitializeScene builds and injects the
 * session, and HandleSceneInitialized sets the player going. Update drives the session once it is
 * initialised, and OnDestroy unloads the banks.
 */
#include "story/cutscenes/cutscene_entry_point.h"

#include "core/startup/entry_points.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "mission/level/level.h"
#include "mission/navigation/move_mode.h"
#include "mission/navigation/nav_node.h"
#include "mission/player/hub_player_rig.h"
#include "mission/session/game_session.h"
#include "mission/session/hub_player_access_service.h"

namespace Grimhollow::Cutscene {

// Defaulted here, where GameSession is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
CutsceneEntryPoint::CutsceneEntryPoint() = default;
CutsceneEntryPoint::~CutsceneEntryPoint() = default;

void CutsceneEntryPoint::Describe(Smeltry::TypeBuilder<CutsceneEntryPoint>& t) {
    t.Field("entryNode", &CutsceneEntryPoint::entryNode);
    t.Field("hubPlayerRig", &CutsceneEntryPoint::hubPlayerRig);
    t.Field("audioBanks", &CutsceneEntryPoint::audioBanks);
}

void CutsceneEntryPoint::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    LoadBanksAsync().Forget(this);
}

Smeltry::Task<> CutsceneEntryPoint::LoadBanksAsync() {
    // Opened straight from the editor, the sound engine may still be starting.
    if (Core::AutoStarter::IsGameRunningStandalone()) {
        const auto ready = [] { return Smeltry::AudioEngine::IsInitialized(); };
        co_await Smeltry::WaitUntil(ready);
    }
    Gameplay::Level::LoadAudioBanks(audioBanks);
}

void CutsceneEntryPoint::InitializeScene() {
    auto session = std::make_unique<Gameplay::GameSession>(Gameplay::GameMode::Hub);
    // Registered before the injection below, so that scene objects can receive the player access.
    session->Register(std::make_unique<Gameplay::HubPlayerAccessService>(hubPlayerRig.Get()));
    session->Init();
    session->DependencyContainer().InjectToSceneObjects(true);
    // Stored last, so Session() stays null and Update idle until the session is initialised and
    // injected.
    gameSession = std::move(session);
}

void CutsceneEntryPoint::HandleSceneInitialized() {
    // The rig is activated and the session started before the move, so the navigation request
    // finds both in place.
    if (Gameplay::HubPlayerRig* rig = hubPlayerRig.Get()) rig->GetTrellin()->SetActive(true);
    if (gameSession != nullptr) gameSession->Start();
    if (Gameplay::NavNodes::NavNode* node = entryNode.Get())
        node->RequestNavigation(Gameplay::MoveMode::Instant).Forget(node);
}

void CutsceneEntryPoint::Update() {
    if (gameSession != nullptr && gameSession->IsInitialized()) gameSession->Update();
}

void CutsceneEntryPoint::OnDestroy() {
    Gameplay::Level::UnloadAudioBanks(audioBanks);
}

}  // namespace Grimhollow::Cutscene
