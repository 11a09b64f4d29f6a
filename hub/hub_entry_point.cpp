#include "hub/hub_entry_point.h"

#include <exception>
#include <utility>

#include "core/config/content_library.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/mission_config.h"
#include "core/startup/core_scene.h"
#include "engine/object/debug.h"
#include "engine/scene/object_queries.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/weapon_render_target_library.h"
#include "mission/player/hub_player_rig.h"
#include "mission/session/game_session.h"
#include "mission/session/hub_player_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/weapon_render_target_library_access_service.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Hub {

HubEntryPoint::HubEntryPoint() = default;
HubEntryPoint::~HubEntryPoint() = default;

void HubEntryPoint::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

Smeltry::Task<> HubEntryPoint::InitializeSceneAsync() {
    Smeltry::Debug::Log("Hub reached", this);
    try {
        co_await BuildSessionAsync();
    } catch (const std::exception& e) {
        Smeltry::Debug::LogError(kInitializationFailedMessage, this);
        Smeltry::Debug::LogException(e, this);
        session.reset();
    }
}

Smeltry::Task<> HubEntryPoint::BuildSessionAsync() {
    playerRig = co_await Gameplay::HubPlayerRig::LoadAsync();
    auto built = std::make_unique<Gameplay::GameSession>(Gameplay::GameMode::Hub);
    built->Register(std::make_unique<Gameplay::HubPlayerAccessService>(playerRig.Get()));
    built->Register(std::make_unique<Gameplay::WeaponRenderTargetLibraryAccessService>(
        Smeltry::FindObjectOfType<WeaponRenderTargetLibrary>(true)));
    // The saved loadout as it stands when the hub opens: the menus change it in place.
    built->Register(std::make_unique<Gameplay::LoadoutService>());
    built->Init();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (auto* dialogue = built->DependencyContainer().GetDependency<Dialogue::DialogueService>();
        dialogue != nullptr && library != nullptr) {
        dialogue->RegisterPools(library->HubDialoguePools());
    }
    built->DependencyContainer().InjectToSceneObjects(true);
    if (library != nullptr) RefreshHubPools(*library);
    session = std::move(built);
}

void HubEntryPoint::RefreshHubPools(Config::ContentLibrary& library) {
    // A mission's own lines marked for it start again from their first entry on every hub visit.
    for (const Smeltry::Ref<Config::MissionConfig>& mission : library.MissionConfigs()) {
        Config::DialoguePoolCollection* collection =
            mission.Get() != nullptr ? mission->MissionGameplayDialogue().Get() : nullptr;
        if (collection == nullptr) continue;
        for (Dialogue::DialoguePool& pool : collection->Pools()) {
            if (pool.HubRefresh()) pool.RefreshContent();
        }
    }
}

void HubEntryPoint::HandleLoadingScreenHidden() {
    if (session != nullptr) session->Start();
}

void HubEntryPoint::Update() {
    if (session != nullptr && session->IsInitialized()) session->Update();
}

}  // namespace Grimhollow::Hub
