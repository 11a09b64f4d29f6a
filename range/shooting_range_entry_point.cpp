/*
 * Takes the range scene from load to teardown. Awake signs up for the scene's lifecycle calls and
 * begins loading audio; InitializeSceneAsync waits for the save and builds the session; later
 * calls place the player and start the session. The steps share gameSession, which stays null
 * until a build has fully succeeded, so starting and updating both check it first.
 */
#include "range/shooting_range_entry_point.h"

#include <exception>

#include "core/save/save_game_data.h"
#include "core/startup/entry_points.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "mission/level/level.h"
#include "mission/navigation/nav_node.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/session/game_session.h"
#include "mission/session/loadout_service.h"
#include "mission/session/weapon_render_target_library_access_service.h"
#include "range/shooting_range_player_access_service.h"

namespace Grimhollow::ShootingRange {

void ShootingRangeEntryPoint::Describe(Smeltry::TypeBuilder<ShootingRangeEntryPoint>& t) {
    t.Field("playerRig", &ShootingRangeEntryPoint::playerRig);
    t.Field("firstNode", &ShootingRangeEntryPoint::firstNode);
    t.Field("weaponRenderTargetLibrary", &ShootingRangeEntryPoint::weaponRenderTargetLibrary);
    t.Field("audioBanks", &ShootingRangeEntryPoint::audioBanks);
}

// Defined here because the header only forward-declares GameSession, and the unique_ptr to it
// needs the complete type to destroy it.
ShootingRangeEntryPoint::ShootingRangeEntryPoint() = default;
ShootingRangeEntryPoint::~ShootingRangeEntryPoint() = default;

void ShootingRangeEntryPoint::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    // Not awaited, so the scene's start-up does not wait for the sound engine.
    LoadBanksAsync().Forget(this);
}

Smeltry::Task<> ShootingRangeEntryPoint::LoadBanksAsync() {
    // Opened on its own during development, the sound engine may still be starting.
    if (Core::AutoStarter::IsGameRunningStandalone()) {
        const auto ready = [] { return Smeltry::AudioEngine::IsInitialized(); };
        co_await Smeltry::WaitUntil(ready);
    }
    Gameplay::Level::LoadAudioBanks(audioBanks);
}

Smeltry::Task<> ShootingRangeEntryPoint::InitializeSceneAsync() {
    // Opened on its own during development, the range may be ready before the save has loaded; the
    // session's services read it. From the hub it has long been loaded, and this goes on at once.
    const auto saveReady = [] {
        const Save::SaveGameData* save = Save::SaveGameData::Instance();
        // The save object may not exist yet, so null counts as not ready.
        return save != nullptr && save->IsStartUpComplete();
    };
    if (!saveReady()) co_await Smeltry::WaitUntil(saveReady);
    try {
        // A throw is logged and swallowed, so the scene still opens, though without a running
        // session.
        BuildSession();
    } catch (const std::exception& exception) {
        Smeltry::Debug::LogErrorWithStackTrace(exception);
    }
    co_return;
}

void ShootingRangeEntryPoint::BuildSession() {
    Gameplay::GameplayPlayerRig* rig = playerRig.Get();
    // Dereferenced without a check, which relies on the wait in InitializeSceneAsync.
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    if (Gameplay::AbstractPlayerGunBehaviour* guns = rig != nullptr ? rig->GunBehaviour() : nullptr) {
        guns->Init(nullptr, save.OptionsData().DominantHand());
    }

    auto session = std::make_unique<Gameplay::GameSession>(Gameplay::GameMode::ShootingRange);
    session->Register(std::make_unique<ShootingRangePlayerAccessService>(rig));
    session->Register(std::make_unique<Gameplay::WeaponRenderTargetLibraryAccessService>(
        weaponRenderTargetLibrary.ReferencedObject()));
    session->Register(std::make_unique<Gameplay::LoadoutService>());
    // Services are registered before Init, and scene objects are injected after it, once the
    // container has something to give them.
    session->Init();
    session->DependencyContainer().InjectToSceneObjects(true);
    // Handed over last: if an earlier step throws, the half-built session is destroyed and
    // gameSession remains null.
    gameSession = std::move(session);
}

void ShootingRangeEntryPoint::HandleSceneInitialized() {
    if (Gameplay::NavNodes::NavNode* node = firstNode.Get())
        node->RequestNavigation(Gameplay::MoveMode::Instant).Forget(node);
}

void ShootingRangeEntryPoint::HandleLoadingScreenHidden() {
    // The loading screen also goes away after a failed build, when there is nothing to start.
    if (gameSession == nullptr || !gameSession->IsInitialized()) return;
    gameSession->Start();
    Smeltry::Debug::Log("Range reached", this);
}

void ShootingRangeEntryPoint::Update() {
    if (gameSession != nullptr && gameSession->IsInitialized()) gameSession->Update();
}

void ShootingRangeEntryPoint::OnDestroy() {
    // The session goes first, while the audio banks it may be using are still loaded.
    gameSession.reset();
    Gameplay::Level::UnloadAudioBanks(audioBanks);
}

}  // namespace Grimhollow::ShootingRange
