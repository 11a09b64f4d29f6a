/*
 * Sets up the hub around one GameSession and passes the scene's life-cycle calls on to it. Awake
 * starts the sound bank on its own path, while InitializeSceneAsync awaits the rig, then registers
 * services, initialises the session, adds dialogue pools and injects the scene, in that order. The
 * later callbacks share `session` and test it before use, because set-up may have stopped part
 * way. HubCleanupHandler works through the end-session service that was looked up during set-up.
 */
#include "hub/hub_entry_point.h"

#include <exception>
#include <utility>

#include "core/config/content_library.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/mission_config.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "foundation/audio/distance_sfx.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/weapon_render_target_library.h"
#include "mission/level/level.h"
#include "mission/navigation/nav_node.h"
#include "mission/player/hub_player_rig.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"
#include "mission/session/hub_player_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/weapon_render_target_library_access_service.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Hub {

void HubEntryPoint::Describe(Smeltry::TypeBuilder<HubEntryPoint>& t) {
    t.Field("entranceNode", &HubEntryPoint::entranceNode);
    t.Field("weaponRenderTargetLibrary", &HubEntryPoint::weaponRenderTargetLibrary);
    t.Field("hubBank", &HubEntryPoint::hubBank);
}

// Both are defined here because the header knows GameSession by a forward declaration alone, and
// unique_ptr needs the complete type to delete it.
HubEntryPoint::HubEntryPoint() = default;
HubEntryPoint::~HubEntryPoint() = default;

void HubEntryPoint::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    // The scene's set-up does not wait for the bank; the load is started and left to finish by
    // itself.
    LoadHubBankAsync().Forget(this);
}

Smeltry::Task<> HubEntryPoint::LoadHubBankAsync() {
    // Opened alone during development the sound engine may still be starting.
    if (Core::AutoStarter::IsGameRunningStandalone())
        co_await Smeltry::WaitUntil([] { return Smeltry::AudioEngine::IsInitialized(); });
    if (hubBank.Name().empty()) co_return;
    Gameplay::Level::LoadAudioBanks({hubBank});
    // Set after the load, so OnDestroy does not unload a bank that had no name or was still
    // waiting for the sound engine.
    hubBankLoaded = true;
}

void HubEntryPoint::OnDestroy() {
    if (hubBankLoaded) Gameplay::Level::UnloadAudioBanks({hubBank});
}

Smeltry::Task<> HubEntryPoint::InitializeSceneAsync() {
    Smeltry::Debug::Log("Hub reached", this);
    try {
        co_await BuildSessionAsync();
    } catch (const std::exception& e) {
        // What was built before the exception stays. A throw during injection leaves an
        // initialised session that still starts and updates, but the pool refresh and the sound
        // effect reset after it are skipped.
        Smeltry::Debug::LogError(kInitializationFailedMessage, this);
        Smeltry::Debug::LogErrorWithStackTrace(e);
    }
}

Smeltry::Task<> HubEntryPoint::BuildSessionAsync() {
    playerRig = co_await Gameplay::HubPlayerRig::LoadAsync();
    Gameplay::HubPlayerRig* rig = playerRig.Get();
    if (rig != nullptr && rig->BackInvoker() != nullptr) rig->BackInvoker()->SetRootNode(entranceNode.Get());
    session = std::make_unique<Gameplay::GameSession>(Gameplay::GameMode::Hub);
    Gameplay::GameSession& built = *session;
    built.Register(std::make_unique<Gameplay::HubPlayerAccessService>(rig));
    built.Register(std::make_unique<Gameplay::WeaponRenderTargetLibraryAccessService>(
        weaponRenderTargetLibrary.ReferencedObject()));
    // The saved loadout as it stands when the hub opens: the menus change it in place.
    built.Register(std::make_unique<Gameplay::LoadoutService>());
    built.Init();
    // Kept as a member so that the clean-up can reach the service without going through the
    // session; it stays empty if set-up fails earlier.
    endSessionService = built.DependencyContainer().GetDependency<Gameplay::EndSessionService>();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (auto* dialogue = built.DependencyContainer().GetDependency<Dialogue::DialogueService>();
        dialogue != nullptr && library != nullptr) {
        // Pools go in before injection, so a component that asks for a hub line as soon as its
        // dependencies arrive can find it.
        dialogue->RegisterPools(library->HubDialoguePools());
    }
    built.DependencyContainer().InjectToSceneObjects(true);
    if (library != nullptr) RefreshHubPools(*library);
    Utils::DistanceSfx::Sfx::ClearLevelPlayedSfx();
}

void HubEntryPoint::RefreshHubPools(Config::ContentLibrary& library) {
    // A mission's own lines marked for it start again from their first entry on every hub visit.
    for (const Smeltry::Ref<Config::MissionConfig>& mission : library.MissionConfigs()) {
        // A mission slot may be empty and a mission may have no dialogue of its own; both are
        // passed over.
        Config::DialoguePoolCollection* collection =
            mission.Get() != nullptr ? mission->MissionGameplayDialogue().Get() : nullptr;
        if (collection == nullptr) continue;
        for (Dialogue::DialoguePool& pool : collection->Pools()) {
            if (pool.HubRefresh()) pool.RefreshContent();
        }
    }
}

void HubEntryPoint::HandleSceneInitialized() {
    if (Gameplay::NavNodes::NavNode* entrance = entranceNode.Get())
        entrance->RequestNavigation(Gameplay::MoveMode::Instant).Forget(entrance);
}

void HubEntryPoint::HandleLoadingScreenHidden() {
    // A session whose Init did not complete is neither started here nor updated below.
    if (session != nullptr && session->IsInitialized()) session->Start();
}

void HubEntryPoint::Update() {
    if (session != nullptr && session->IsInitialized()) session->Update();
}

void HubEntryPoint::HubCleanupHandler() {
    if (Gameplay::EndSessionService* ending = endSessionService.Get()) ending->RequestDestroySession();
    if (Save::SaveGameData* save = Save::SaveGameData::Instance()) save->Save();
}

}  // namespace Grimhollow::Hub
