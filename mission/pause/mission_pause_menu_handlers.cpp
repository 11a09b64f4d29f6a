/*
 * Connects the menu to a mission session for as long as that session lives. Once dependencies are
 * injected, it sets the buttons from the save and the mission and subscribes the three ways out;
 * when they are destroyed, it unsubscribes. Each way out first asks MayLeave, then ends the
 * session and starts a scene change. Exit and quit pass the session's destruction along as the
 * scene load's clean-up, while a restart destroys it itself between two loads.
 */
#include "mission/pause/mission_pause_menu_handlers.h"

#include <memory>

#include "core/config/mission_config.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "engine/async/waits.h"
#include "engine/data/async_operation.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "hub/mission_task_indicator.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/actions/session_exit.h"
#include "mission/level/level.h"
#include "mission/session/end_session_service.h"
#include "mission/session/mission_config_access_service.h"

namespace Grimhollow::Gameplay {

using NavNodes::Actions::DestroySessionOnCleanup;
using NavNodes::Actions::TryEndSession;
using UI::PauseMenu::PauseMenu;

namespace {

// Called with the mission on binding and with null on teardown, because the menu outlives the
// session. Empty entries in the list are skipped.
void InitTaskIndicators(PauseMenu& menu, Config::MissionConfig* mission) {
    for (const Smeltry::Ref<Hub::MissionTaskIndicator>& indicator : menu.taskIndicators) {
        if (Hub::MissionTaskIndicator* shown = indicator.Get()) shown->Init(mission);
    }
}

}  // namespace

void MissionPauseMenuHandlers::Describe(Smeltry::TypeBuilder<MissionPauseMenuHandlers>& t) {
    t.Inject("endSessionService", &MissionPauseMenuHandlers::endSessionService);
    t.Inject("missionConfigAccessService", &MissionPauseMenuHandlers::missionConfigAccessService);
    t.Inject("endMissionService", &MissionPauseMenuHandlers::endMissionService);
}

bool MissionPauseMenuHandlers::MayLeave() const {
    return NavNodes::Actions::MayLeave(endSessionService.Get(), endMissionService.Get());
}

// Null when there is no access service, so callers check the result.
Config::MissionConfig* MissionPauseMenuHandlers::Mission() const {
    const MissionConfigAccessService* access = missionConfigAccessService.Get();
    return access != nullptr ? access->MissionConfig() : nullptr;
}

void MissionPauseMenuHandlers::HandleDependencyInjectionComplete() {
    PauseMenu* menu = PauseMenu::Instance();
    if (menu == nullptr) return;
    // Remembered so that teardown and restart work on the menu that was bound here.
    boundMenu = menu;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const Config::MissionConfig* mission = Mission();
    // A missing mission counts as no tutorial.
    const bool tutorial = mission != nullptr && mission->isTutorial;
    const bool arcade = save->IsArcadeMode();
    const int medPacks = save->CurrentSessionData().ArcadeModeSessionData()->MedPacks();
    const bool pastFirstOnboardingState =
        save->OnboardingData().OnboardingState() != Save::OnboardingState::State1_LevelSelect;

    // Must come before the calls below, which override these defaults.
    menu->SetButtonsToDefaultEnabledStates();
    menuSubscriptions.Add(menu->OnExitToHub.Subscribe(this, &MissionPauseMenuHandlers::HandleExit));
    menuSubscriptions.Add(menu->OnRestart.Subscribe(this, &MissionPauseMenuHandlers::HandleRestart));
    menuSubscriptions.Add(menu->OnQuit.Subscribe(this, &MissionPauseMenuHandlers::HandleQuit));
    menu->SetRestartButtonEnabled(!tutorial && !arcade);
    // At most one of the three restart buttons is enabled: an arcade run with 2 med packs gets
    // this one, with 0 the disabled one, and an ordinary mission the plain one. A tutorial gets
    // none.
    menu->SetArcadeRestartButtonEnabled(arcade && !tutorial && medPacks > 0);
    menu->SetArcadeDisabledRestartButtonEnabled(arcade && !tutorial && medPacks <= 0);
    menu->SetReplayTutorialButtonEnabled(false);
    menu->SetExitToHubButtonEnabled(!tutorial && pastFirstOnboardingState);
    menu->SetQuitButtonEnabled(arcade);
    menu->SetTasksPanelEnabled(!tutorial && !arcade);
    menu->SetCreditsButtonEnabled(false);
    menu->SetMemoriesButtonEnabled(false);
    menu->SetTournamentButtonEnabled(false);
    menu->SetResetSaveDataButtonEnabled(!arcade);
    InitTaskIndicators(*menu, Mission());
}

void MissionPauseMenuHandlers::HandleDependenciesDestroyed() {
    // Unsubscribing comes first and does not depend on the menu still being there.
    menuSubscriptions.Clear();
    PauseMenu* menu = boundMenu.Get();
    boundMenu = nullptr;
    if (menu == nullptr) return;
    InitTaskIndicators(*menu, nullptr);
}

void MissionPauseMenuHandlers::HandleExit() {
    if (!MayLeave()) return;
    if (const Config::MissionConfig* mission = Mission())
        Level::UnloadAudioBanks(mission->LoadedAudioBanks());
    TryEndSession(endSessionService.Get());
    // The hub's own clean-up saves the game.
    (void)Core::Loading::HubScene::LoadAsync(DestroySessionOnCleanup(endSessionService));
}

void MissionPauseMenuHandlers::HandleQuit() {
    if (!MayLeave()) return;
    Config::MissionConfig* mission = Mission();
    if (mission != nullptr) Level::UnloadAudioBanks(mission->LoadedAudioBanks());
    TryEndSession(endSessionService.Get());
    // Set after the session has ended and before the landing page starts to load.
    if (mission != nullptr) mission->QuitMissionMusicState().SetValue();
    (void)Core::Loading::LandingPageScene::LoadAsync(DestroySessionOnCleanup(endSessionService));
}

void MissionPauseMenuHandlers::HandleRestart() {
    if (!MayLeave()) return;
    PauseMenu* menu = boundMenu.Get();
    // Checked before anything is ended, because the menu has to own the restart's coroutine.
    if (menu == nullptr) return;
    Restart(endSessionService, Mission()).Forget(menu);
}

// Static, with its arguments held by value, because the session is destroyed halfway through and
// nothing after that may touch this object.
Smeltry::Task<> MissionPauseMenuHandlers::Restart(Smeltry::Ref<EndSessionService> endSession,
                                                  Smeltry::Ref<Config::MissionConfig> mission) {
    TryEndSession(endSession.Get());
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (save->IsArcadeMode()) {
        const std::shared_ptr<Save::ArcadeModeSessionData>& run =
            save->CurrentSessionData().ArcadeModeSessionData();
        // Relies on the menu, which offers an arcade restart only with at least one med pack. With
        // 2 packs the new attempt starts with 1, and the stage's points start again from 0.
        run->SetMedPacks(run->MedPacks() - 1);
        run->SetCurrentStageTp(0);
    }
    if (const Config::MissionConfig* config = mission.Get()) config->DeathNodeMusicState().SetValue();

    // The empty scene replaces the mission's scene, so the session is destroyed only after its
    // scene has been swapped out and before the mission loads again.
    const std::shared_ptr<Smeltry::AsyncOperation> transit = Smeltry::SceneManager::LoadSceneAsync(
        Core::Loading::SceneLoader::EMPTY_SCENE, Smeltry::LoadSceneMode::Single);
    const auto transitDone = [transit] { return transit->isDone(); };
    co_await Smeltry::WaitUntil(transitDone);
    // Looked up again because the service may have gone during the wait.
    if (EndSessionService* service = endSession.Get()) service->RequestDestroySession();
    // No clean-up: the session is gone already. The mission's banks stayed loaded, and its new start
    // loads them again.
    co_await Level::SequentialLoadAsync(mission.Get(), {});
}

}  // namespace Grimhollow::Gameplay
