/*
 * Runs a mission from leaving the old scene to the end of its session. Init unloads the current
 * scene, builds the player rig and the game session, loads the phase with InitializePhase as the
 * loader's initialiser, and then starts the session. After that Update drives the session until
 * HandleSessionEnd, and from then on waits for the session to be destroyed before removing the
 * controller. The phase's end leads through HandlePhaseCompleted to the EndMissionService. The
 * static Level methods at the end find a phase's entry point and load or unload banks.
 */
#include "mission/level/sequential_level_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "core/config/audio_bank_reference.h"
#include "core/config/content_library.h"
#include "core/config/override_loadout.h"
#include "core/loading/blackscreen.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "foundation/game_utils/quality_utils.h"
#include "mission/flow/end_mission_service.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/level/level.h"
#include "mission/level/mission_phase_entry_point.h"
#include "mission/navigation/nav_node_visualization_service.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"
#include "mission/session/gameplay_player_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "scoring/tasks/mission_task_service.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Gameplay {

namespace {

using Tarsk::SceneMagic::SceneConfig;

// Rethrowing is the way to get at the text behind an exception_ptr. The pointer must not be null;
// Init calls this only after catching something.
std::string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// The phase initialisation as the phase load's initialiser: the load may outlive the controller.
Smeltry::Task<> InitializePhaseOf(Smeltry::Ref<SequentialLevelController> controller,
                                  Smeltry::Task<> (SequentialLevelController::*step)()) {
    // Checked at the moment the loader calls, not when the handler was made, because the
    // controller may have been destroyed in between.
    SequentialLevelController* alive = controller.Get();
    if (alive == nullptr)
        throw Smeltry::InvalidOperationException("The mission ended while its phase loaded");
    co_await (alive->*step)();
}

}  // namespace

SequentialLevelController::SequentialLevelController() = default;
SequentialLevelController::~SequentialLevelController() = default;

SequentialLevelController* SequentialLevelController::Create() {
    Smeltry::Trellin* object = Smeltry::Trellin::Create(kObjectName);
    // The object must outlive the unloading of the scene it was created from, which is the first
    // thing Init does.
    Smeltry::Object::DontDestroyOnLoad(object);
    return object->AddComponent<SequentialLevelController>();
}

SceneConfig* SequentialLevelController::CurrentPhaseSceneConfig() {
    // The phase list is fetched once, for the quality level active at that time, and a later
    // change of quality does not alter it. Without a mission the flag stays false, so the next
    // call tries again.
    if (!hasPhases) {
        if (Config::MissionConfig* mission = missionConfig.Get()) {
            phases = mission->GetPhasesByQuality(Utils::QualityUtils::GetActiveQualityLevel());
            hasPhases = true;
        }
    }
    // With two phases, indices 0 and 1 are valid and 2 gives null; an empty list gives null even
    // for index 0. Init and InitializePhase turn that null into an exception.
    if (currentPhaseIndex < 0 || currentPhaseIndex >= static_cast<int>(phases.size())) return nullptr;
    return phases[static_cast<std::size_t>(currentPhaseIndex)].Get();
}

Smeltry::Task<> SequentialLevelController::Init(Smeltry::Ref<Config::MissionConfig> levelConfig,
                                                std::function<void()> cleanupHandler) {
    missionConfig = levelConfig;
    currentPhaseIndex = 0;
    // Which part of the start failed decides who reports it: the scene loader logs the changes it
    // ran and falls back itself; a change it refused, because another one runs, leaves the game
    // to that other change.
    enum class Step { Unload, SetUp, PhaseLoad };
    Step step = Step::Unload;
    // Read just before each loader call, so that it tells of a change somebody else started and
    // not of the one begun here.
    bool anotherChangeRuns = Core::Loading::SceneLoader::IsChangingScene();
    std::exception_ptr failure;
    try {
        co_await Core::Loading::SceneLoader::UnloadCurrentScene(Core::Loading::Blackscreen::Instance(),
                                                                std::move(cleanupHandler));
        step = Step::SetUp;
        co_await SetUpRigAndSession();
        SceneConfig* phase = CurrentPhaseSceneConfig();
        if (phase == nullptr) throw Smeltry::InvalidOperationException(kNoPhaseMessage);
        Core::Loading::SceneLoader loader;
        // The old scene was already unloaded above, and the rig and session built since then must
        // not be met by a second unload.
        loader.ShouldUnloadCurrentScene = false;
        loader.LoadingScreen = Core::Loading::Blackscreen::Instance();
        // The handler holds a Ref rather than the bare this, so that InitializePhaseOf can find
        // out whether the controller still exists.
        const Smeltry::Ref<SequentialLevelController> self(this);
        loader.SceneInitializationHandlerAsync = [self] {
            return InitializePhaseOf(self, &SequentialLevelController::InitializePhase);
        };
        step = Step::PhaseLoad;
        anotherChangeRuns = Core::Loading::SceneLoader::IsChangingScene();
        co_await loader.Load(Smeltry::Ref<SceneConfig>(phase));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Nothing of the half-built mission stays behind, whatever failed.
        if (gameSession != nullptr && !IsSessionDestroyed()) gameSession->Destroy();
        DestroyPlayerRig();
        Smeltry::Object::Destroy(GetTrellin());
        // A refused unload is logged here without recovery; a failed set-up is logged here and
        // recovered; a phase load that fails with no other change running is left to the loader's
        // own report.
        const bool loaderReported = step != Step::SetUp && !anotherChangeRuns;
        if (!loaderReported) {
            Smeltry::Debug::LogError(std::string(kStartFailedMessage) + FailureText(failure));
            // The screen went black for the mission; the loader's fall-back leaves it.
            if (step == Step::SetUp) Core::Loading::SceneLoader::Recover(false);
        }
        // Passed on after the clean-up, so whoever awaits the start learns that it failed.
        std::rethrow_exception(failure);
    }
    StartSession();
}

// For a phase whose scenes are already loaded: it takes the same set-up and start steps as Init
// but without the scene loader, so there is no unload and no black screen here. Exceptions go
// straight to the caller.
Smeltry::Task<> SequentialLevelController::InitPreloadedAsync(
    Smeltry::Ref<Config::MissionConfig> levelConfig) {
    missionConfig = levelConfig;
    currentPhaseIndex = 0;
    co_await SetUpRigAndSession();
    co_await InitializePhase();
    StartSession();
}

Smeltry::Task<> SequentialLevelController::SetUpRigAndSession() {
    Config::MissionConfig* mission = missionConfig.Get();
    if (mission == nullptr) throw Smeltry::InvalidOperationException(kNoMissionConfigMessage);
    GameplayPlayerRig* rig = co_await GameplayPlayerRig::LoadAsync();
    playerRig = rig;
    // The rig is made before the phase's scenes and has to survive their loading.
    Smeltry::Object::DontDestroyOnLoad(rig->GetTrellin());
    // The rig waits out of sight until the phase's scenes are there.
    rig->GetTrellin()->SetActive(false);

    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    // An enforced loadout replaces the player's saved one for this mission. The guns get a raw
    // pointer to it and LoadoutService a shared pointer to the same object, so both work on one
    // loadout.
    const std::shared_ptr<Save::ILoadout> loadout =
        mission->EnforceLoadout() ? std::make_shared<Save::OverrideLoadout>(mission->OverrideLoadout())
                                  : LoadoutService::Borrow(save.Loadout());
    if (AbstractPlayerGunBehaviour* guns = rig->GunBehaviour()) {
        guns->Init(loadout.get(), save.OptionsData().DominantHand());
    }

    auto session = std::make_unique<GameSession>(GameMode::Mission);
    session->Register(this);
    session->Register(std::make_unique<GameplayPlayerAccessService>(rig));
    session->Register(std::make_unique<MissionTasks::MissionTaskService>(mission));
    session->Register(std::make_unique<MissionConfigAccessService>(mission));
    session->Register(std::make_unique<LoadoutService>(loadout));
    // Stored in the member before Init runs, so that if Init throws, the failure branch of the
    // caller can still find the session and destroy it.
    gameSession = std::move(session);
    gameSession->Init();

    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    // DialogueService and MissionTimerService are not registered above; they are looked up only
    // after the session's Init.
    if (auto* dialogue = gameSession->DependencyContainer().GetDependency<Dialogue::DialogueService>()) {
        std::vector<Config::DialoguePoolCollection*> pools;
        if (library != nullptr && library->GlobalGameplayDialogues() != nullptr) {
            pools.push_back(library->GlobalGameplayDialogues());
        }
        if (mission->MissionGameplayDialogue().Get() != nullptr)
            pools.push_back(mission->MissionGameplayDialogue().Get());
        // The global pool comes before the mission's own. If neither exists, nothing is
        // registered.
        if (!pools.empty()) dialogue->RegisterCompoundPools(pools);
    }
    missionTimerService = gameSession->DependencyContainer().GetDependency<MissionTimerService>();
}

// Runs once the phase's scenes are loaded, either from the loader or directly from
// InitPreloadedAsync. It needs the session from SetUpRigAndSession.
Smeltry::Task<> SequentialLevelController::InitializePhase() {
    if (GameplayPlayerRig* rig = playerRig.Get()) rig->GetTrellin()->SetActive(true);
    SceneConfig* phase = CurrentPhaseSceneConfig();
    MissionPhaseEntryPoint* entryPoint = phase != nullptr ? Level::GetEntryPoint(*phase) : nullptr;
    if (entryPoint == nullptr) {
        throw Smeltry::InvalidOperationException(
            "The mission phase has no MissionPhaseEntryPoint on a root object");
    }
    // PrepareForStart reads this set to choose the active scene, so it has to be given first.
    entryPoint->SetSceneConfig(phase);
    entryPoint->InitializePhase();
    // Has to come before PrepareForStart: without the injected timer, a run from a checkpoint
    // would begin with its clock stopped.
    gameSession->DependencyContainer().InjectToSceneObjects(true);
    if (auto* visuals = gameSession->DependencyContainer().GetDependency<NavNodeVisualizationService>()) {
        visuals->Init();
    }
    currentPhaseEntryPoint = entryPoint;
    entryPoint->PrepareForStart(missionConfig.Get());
    phaseCompleted = entryPoint->OnPhaseCompleted.Add(this, [this] { HandlePhaseCompleted(); });
    // Nothing is awaited here; co_return makes the method a coroutine, so its exceptions travel
    // through the task.
    co_return;
}

void SequentialLevelController::StartSession() {
    // The mission-end handler is attached only after the session has started, on the service found
    // then.
    gameSession->Start();
    endMissionService = gameSession->DependencyContainer().GetDependency<EndMissionService>();
    if (EndMissionService* end = endMissionService.Get()) {
        missionEnded = end->OnMissionEnded.Add(
            this, [this](LevelSummary::MissionSummaryInfo& summary) { HandleMissionEnded(summary); });
    }
}

void SequentialLevelController::HandlePhaseCompleted() {
    // Dropped first, so a second announcement from the phase cannot end the mission twice.
    phaseCompleted.Unsubscribe();
    if (MissionTimerService* timer = missionTimerService.Get()) timer->PauseTimer();
    EndMissionService* end = endMissionService.Get();
    // The phase event is connected in InitializePhase, before StartSession stores this service, so
    // an early end has to look it up itself.
    if (end == nullptr && gameSession != nullptr)
        end = gameSession->DependencyContainer().GetDependency<EndMissionService>();
    if (end != nullptr) end->EndMission(EndMissionReason::Completed);
}

void SequentialLevelController::HandleMissionEnded(LevelSummary::MissionSummaryInfo& summary) {
    // Only a death changes the music here; other reasons leave the states as they are.
    if (summary.endMissionReason == EndMissionReason::Died) {
        if (const Config::MissionConfig* mission = missionConfig.Get())
            mission->DeathNodeMusicState().SetValue();
    }
    missionEnded.Unsubscribe();
}

void SequentialLevelController::HandleSessionEnd() {
    // Switches Update from driving the session to waiting for its destruction. The rig goes at
    // once, while the services stay for now.
    hasSessionEnded = true;
    DestroyPlayerRig();
}

bool SequentialLevelController::IsSessionDestroyed() const {
    // The session object outlives its services, so the absence of EndSessionService from the
    // container is taken as the sign that it was destroyed.
    return gameSession == nullptr ||
           gameSession->DependencyContainer().GetDependency<EndSessionService>() == nullptr;
}

void SequentialLevelController::Update() {
    if (gameSession == nullptr) return;
    if (!hasSessionEnded) {
        // The session is held in the member before its Init has run, so frames that fall before
        // that are skipped.
        if (gameSession->IsInitialized()) gameSession->Update();
        return;
    }
    // The ended session's services live until the next scene's clean-up destroys them; then the
    // controller goes with them.
    if (IsSessionDestroyed()) Smeltry::Object::Destroy(GetTrellin());
}

void SequentialLevelController::DestroyPlayerRig() {
    if (GameplayPlayerRig* rig = playerRig.Get()) Smeltry::Object::Destroy(rig->GetTrellin());
    // Cleared so that further calls do nothing; the failure branch, the session's end and
    // OnDestroy may each get here.
    playerRig = nullptr;
}

void SequentialLevelController::OnDestroy() {
    // Subscriptions go first, because missionEnded hangs on an event of a service that is
    // destroyed with the session below.
    phaseCompleted.Unsubscribe();
    missionEnded.Unsubscribe();
    DestroyPlayerRig();
    // The test avoids destroying a session twice, for example when the failure branch of Init has
    // already done so.
    if (gameSession != nullptr && !IsSessionDestroyed()) gameSession->Destroy();
    gameSession.reset();
}

Smeltry::SharedTask<> Level::SequentialLoadAsync(Config::MissionConfig* levelConfig,
                                                 std::function<void()> cleanupHandler) {
    // A missing mission still leaves the scene it was asked from, so that scene's clean-up runs,
    // and then fails as the start of the mission.
    SequentialLevelController* controller = SequentialLevelController::Create();
    return controller->Init(Smeltry::Ref<Config::MissionConfig>(levelConfig), std::move(cleanupHandler))
        .Start(controller);
}

void Level::LoadAudioBanks(const std::vector<Config::AudioBankReference>& banks) {
    for (const Config::AudioBankReference& bank : banks) {
        // A bank named "Dawn" is loaded from "Audio/Dawn.json". UnloadAudioBanks builds the path
        // the same way, so both name the same bank.
        if (!bank.Name().empty()) Smeltry::AudioEngine::LoadBank(AudioBankPath(bank.Name()));
    }
}

void Level::UnloadAudioBanks(const std::vector<Config::AudioBankReference>& banks) {
    for (const Config::AudioBankReference& bank : banks) {
        if (!bank.Name().empty()) Smeltry::AudioEngine::UnloadBank(AudioBankPath(bank.Name()));
    }
}

MissionPhaseEntryPoint* Level::GetEntryPoint(const SceneConfig& phase) {
    for (const auto& info : phase.Scenes()) {
        const Smeltry::Scene scene = Smeltry::SceneManager::GetSceneByPath(info.ScenePath());
        // Scenes of the set that are not loaded are passed over. Only components directly on root
        // objects count, so an entry point on a child is not found, and InitializePhase then fails
        // on the null.
        if (!scene.IsValid()) continue;
        for (Smeltry::Trellin* root : scene.GetRootTrellins()) {
            if (auto* entryPoint = root->GetComponent<MissionPhaseEntryPoint>()) return entryPoint;
        }
    }
    return nullptr;
}

}  // namespace Grimhollow::Gameplay
