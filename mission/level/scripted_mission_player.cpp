#include "mission/level/scripted_mission_player.h"

#include <string>
#include <vector>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/content_library.h"
#include "core/loading/scene_loader.h"
#include "core/startup/core_scene.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/session/game_session.h"

namespace Grimhollow::Gameplay {

void ScriptedMissionPlayer::Tick() {
    const auto* controller = Smeltry::FindObjectOfType<SequentialLevelController>();
    GameSession* session = controller != nullptr ? controller->Session() : nullptr;
    auto* combat =
        session != nullptr ? session->DependencyContainer().GetDependency<CombatService>() : nullptr;
    if (combat == nullptr) return;
    const float now = Smeltry::Time::unscaledTime();
    // Collected first: a kill takes the zombie out of the list being read.
    std::vector<Smeltry::Ref<Enemies::ZombieRig>> due;
    for (const auto& zombie : combat->EnemiesInCombat()) {
        Enemies::ZombieRig* rig = zombie.Get();
        if (rig == nullptr) continue;
        const auto [seen, fresh] = wokenAt.try_emplace(rig->GetInstanceID(), now);
        if (!fresh && now - seen->second >= kReactionTime) due.emplace_back(rig);
    }
    for (const auto& zombie : due) {
        Enemies::ZombieRig* rig = zombie.Get();
        auto* health =
            rig != nullptr ? rig->GetTrellin()->GetComponentInChildren<Enemies::ZombieHealth>(true) : nullptr;
        if (health == nullptr) continue;
        Smeltry::Debug::Log("The scripted player downs " + rig->GetTrellin()->Name() +
                            " (standing in for shots until the guns fire bullets)");
        health->ForceKill();
    }
}

bool ScriptedMissionPlayer::IsSummaryReached() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Tarsk::SceneMagic::SceneConfig* summary =
        library != nullptr ? library->LevelSummarySceneConfig() : nullptr;
    if (summary == nullptr || summary->Scenes().empty() || Core::Loading::SceneLoader::IsChangingScene())
        return false;
    return Smeltry::SceneManager::GetSceneByPath(summary->ActiveScene().ScenePath()).IsValid();
}

}  // namespace Grimhollow::Gameplay
