#include "app/scripted_player.h"

#include <string>
#include <unordered_map>

#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/content_library.h"
#include "core/loading/scene_loader.h"
#include "core/startup/core_scene.h"
#include "engine/data/content_paths.h"
#include "engine/runtime/application.h"
#include "engine/runtime/debug.h"
#include "engine/runtime/object_queries.h"
#include "engine/runtime/scene_manager.h"
#include "engine/runtime/time.h"
#include "engine/runtime/trellin.h"
#include "foundation/di/dependency_container.h"
#include "mission/flow/combat_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/session/game_session.h"

namespace Grimhollow::App {

namespace {

constexpr const char* kSampleMission = "Game/Configs/Missions/Quarry.asset.json";
constexpr const char* kSampleInput = "Input/Scripts/QuarryMission.json";
// How long a woken zombie stands before the stand-in marksman downs it.
constexpr float kReactionTime = 1.0f;

class Marksman {
  public:
    void Tick() {
        const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
        Gameplay::GameSession* session = controller != nullptr ? controller->Session() : nullptr;
        auto* combat = session != nullptr
                           ? session->DependencyContainer().GetDependency<Gameplay::CombatService>()
                           : nullptr;
        if (combat == nullptr) return;
        const float now = Smeltry::Time::unscaledTime();
        // Collected first: a kill takes the zombie out of the list being read.
        std::vector<Gameplay::Enemies::ZombieHealth*> due;
        for (const auto& zombie : combat->EnemiesInCombat()) {
            Gameplay::Enemies::ZombieRig* rig = zombie.Get();
            if (rig == nullptr) continue;
            const auto [seen, fresh] = wokenAt.try_emplace(rig->GetInstanceID(), now);
            if (fresh || now - seen->second < kReactionTime) continue;
            if (auto* health =
                    rig->GetTrellin()->GetComponentInChildren<Gameplay::Enemies::ZombieHealth>(true)) {
                due.push_back(health);
            }
        }
        for (Gameplay::Enemies::ZombieHealth* health : due) {
            Smeltry::Debug::Log("The scripted player downs " + health->ZombieRig()->GetTrellin()->Name() +
                                " (standing in for shots until the guns fire bullets)");
            health->ForceKill();
        }
    }

  private:
    std::unordered_map<Smeltry::InstanceId, float> wokenAt;
};

bool SummaryReached() {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    const Tarsk::SceneMagic::SceneConfig* summary =
        library != nullptr ? library->LevelSummarySceneConfig() : nullptr;
    if (summary == nullptr || summary->Scenes().empty() || Core::Loading::SceneLoader::IsChangingScene())
        return false;
    return Smeltry::SceneManager::GetSceneByPath(summary->ActiveScene().ScenePath()).IsValid();
}

}  // namespace

int RunScriptedPlayer(RunOptions options) {
    if (options.mission.empty()) options.mission = kSampleMission;
    if (options.inputScript.empty()) {
        const std::filesystem::path root = options.contentPath.empty()
                                               ? Smeltry::ContentPaths::Root()
                                               : std::filesystem::path(options.contentPath);
        options.inputScript = (root / kSampleInput).string();
    }
    if (!BeginRun(options)) return 1;
    Marksman marksman;
    int ran = 0;
    try {
        while (!Smeltry::Application::IsQuitRequested() && (!options.frames || ran < *options.frames)) {
            Smeltry::Application::Step();
            ++ran;
            marksman.Tick();
            if (SummaryReached()) {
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
