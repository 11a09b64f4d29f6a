#include "range/shooting_range_entry_point.h"

#include <exception>

#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/session/game_session.h"
#include "mission/session/loadout_service.h"
#include "mission/session/weapon_render_target_library_access_service.h"
#include "range/shooting_range_player_access_service.h"

namespace Grimhollow::ShootingRange {

ShootingRangeEntryPoint::ShootingRangeEntryPoint() = default;
ShootingRangeEntryPoint::~ShootingRangeEntryPoint() = default;

void ShootingRangeEntryPoint::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

Smeltry::Task<> ShootingRangeEntryPoint::InitializeSceneAsync() {
    try {
        co_await BuildSessionAsync();
    } catch (const std::exception& exception) {
        Smeltry::Debug::LogErrorWithStackTrace(exception);
    }
}

Smeltry::Task<> ShootingRangeEntryPoint::BuildSessionAsync() {
    Gameplay::GameplayPlayerRig* rig = co_await Gameplay::GameplayPlayerRig::LoadAsync();
    playerRig = rig;
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    if (Gameplay::AbstractPlayerGunBehaviour* guns = rig->GunBehaviour()) {
        guns->Init(&save.Loadout(), save.OptionsData().DominantHand());
    }

    auto session = std::make_unique<Gameplay::GameSession>(Gameplay::GameMode::ShootingRange);
    session->Register(std::make_unique<ShootingRangePlayerAccessService>(rig));
    session->Register(std::make_unique<Gameplay::WeaponRenderTargetLibraryAccessService>(nullptr));
    session->Register(std::make_unique<Gameplay::LoadoutService>());
    session->Init();
    session->DependencyContainer().InjectToSceneObjects(true);
    gameSession = std::move(session);
}

void ShootingRangeEntryPoint::HandleLoadingScreenHidden() {
    if (gameSession != nullptr && gameSession->IsInitialized()) gameSession->Start();
}

void ShootingRangeEntryPoint::Update() {
    if (gameSession != nullptr && gameSession->IsInitialized()) gameSession->Update();
}

void ShootingRangeEntryPoint::OnDestroy() {
    gameSession.reset();
    if (Gameplay::GameplayPlayerRig* rig = playerRig.Get()) Smeltry::Object::Destroy(rig->GetTrellin());
}

}  // namespace Grimhollow::ShootingRange
