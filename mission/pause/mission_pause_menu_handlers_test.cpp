/*
 * Plays missions under the core scene's pause menu and checks which buttons it offers and what
 * leaving through them does to the session, the save, the audio and the scene. Play builds and
 * starts a session, which binds the handlers to the menu. The tests then press buttons by calling
 * the menu's own methods and run frames until the session has ended or the scene has changed. A
 * destroy request that throws serves as proof that the session was destroyed already.
 */
#include "mission/pause/mission_pause_menu_handlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/config/content_library.h"
#include "core/save/end_mission_reason.h"
#include "core/save/save_game_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "hub/mission_task_indicator.h"
#include "ingame_ui/options/reset_save_option.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/actions/scene_exit_test_support.h"
#include "mission/flow/player_health_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/session/end_session_service.h"
#include "mission/world/world_test_support.h"

namespace Grimhollow::Gameplay {
namespace {

using UI::PauseMenu::PauseMenu;

// What the menu shows of what the handlers decide.
struct Buttons {
    bool restart = false;
    bool arcadeRestart = false;
    bool arcadeDisabledRestart = false;
    bool exitToHub = false;
    bool quit = false;
    bool tasksPanel = false;
    // Whether the button can be pressed, whereas the fields above tell whether something is
    // visible.
    bool resetSaveData = false;
    bool operator==(const Buttons&) const = default;
};

// The core scene's pause menu, and missions played under it over the game's
// core scene.
class MissionPauseMenuHandlersTest : public Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        // The core scene's own menu, with its buttons and task indicators; the reset-save row is
        // added here.
        menu = PauseMenu::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the menu
        // unchecked.
        ASSERT_NE(menu.Get(), nullptr);
        Smeltry::Trellin* reset = Smeltry::Trellin::Create("ResetSave", menu->GetTransform());
        resetSave = reset->AddComponent<Smeltry::Button>();
        menu->resetSaveButton = reset->AddComponent<UI::PauseMenu::Options::ResetSaveOption>();
        menu->resetSaveButton->button = resetSave;
        // The content library's first mission, which the restart test loads for real.
        quarry = Core::CoreScene::ContentLibrary()->MissionConfigs().front().Get();
        ASSERT_NE(quarry, nullptr);
    }

    // The mission's session as its level controller makes it, started.
    void Play(Config::MissionConfig* mission) {
        // These references turn null when a scene change destroys their objects, so a later Play
        // in the same test makes a new player.
        if (player.Get() == nullptr) {
            // The last scene change took the player with it.
            Smeltry::Trellin* playerObject = Smeltry::Trellin::Create("Player");
            player = playerObject->GetTransform();
            head = Smeltry::Trellin::Create("Head", player.Get())->GetTransform();
            consumer = playerObject->AddComponent<Core::Input::InputConsumer>();
        }
        session = std::make_unique<GameSession>(GameMode::Mission);
        // Everything is registered before Init, and the session's services are looked up after
        // Start.
        session->Register(
            std::make_unique<Testing::TestPlayerAccess>(player.Get(), head.Get(), consumer.Get()));
        session->Register(std::make_unique<MissionTasks::MissionTaskService>(mission));
        session->Register(std::make_unique<MissionConfigAccessService>(mission));
        session->Register(std::make_unique<LoadoutService>());
        session->Init();
        session->Start();
        end = Service<EndSessionService>();
    }

    // Fetched anew on each call, because the save instance can be replaced within a test.
    static Save::ArcadeModeSessionData& Arcade() {
        return *Save::SaveGameData::Instance()->CurrentSessionData().ArcadeModeSessionData();
    }
    // Takes a new save past the level-select state, the one in which the menu hides the exit to
    // the hub.
    static void PassFirstOnboardingState() {
        Save::SaveGameData::Instance()->OnboardingData().TryMoveToNextState(
            Save::OnboardingState::State1_LevelSelect);
    }

    Buttons ShownButtons() const {
        Buttons shown;
        shown.restart = menu->restartButton->GetTrellin()->ActiveSelf();
        shown.arcadeRestart = menu->arcadeRestartButton->GetTrellin()->ActiveSelf();
        shown.arcadeDisabledRestart = menu->arcadeDisabledRestartButton->GetTrellin()->ActiveSelf();
        shown.exitToHub = menu->exitToHubButton->GetTrellin()->ActiveSelf();
        shown.quit = menu->quitButton->GetTrellin()->ActiveSelf();
        shown.tasksPanel = menu->tasksContainer->ActiveSelf();
        shown.resetSaveData = resetSave->IsInteractable();
        return shown;
    }

    Smeltry::Ref<PauseMenu> menu;
    Smeltry::Ref<Smeltry::Button> resetSave;
    Config::MissionConfig* quarry = nullptr;
    Smeltry::Ref<EndSessionService> end;
};

// The music states of the sample bank's NodeMusic group.
constexpr Smeltry::AudioId kNodeMusic = 350450272u;
// Two different states, so that a test can tell the quit music from the death music.
constexpr Smeltry::AudioId kCalm = 465285270u;
constexpr Smeltry::AudioId kTense = 2093662447u;

TEST_F(MissionPauseMenuHandlersTest, TheMenuOffersWhatTheMissionAllowsAndShowsItsTasks) {
    struct Case {
        const char* name;
        bool tutorial;
        bool arcade;
        int medPacks;
        bool pastFirstOnboardingState;
        Buttons shown;
    };
    auto buttons = [](bool restart, bool arcadeRestart, bool arcadeDisabled, bool exit, bool quit, bool tasks,
                      bool reset) {
        Buttons b;
        b.restart = restart;
        b.arcadeRestart = arcadeRestart;
        b.arcadeDisabledRestart = arcadeDisabled;
        b.exitToHub = exit;
        b.quit = quit;
        b.tasksPanel = tasks;
        b.resetSaveData = reset;
        return b;
    };
    // The tutorial case has passed the first onboarding state and still gets no exit, so the
    // tutorial alone hides it. Its save can be reset because that depends on arcade mode only.
    const Case cases[] = {
        {"mission", false, false, 0, true, buttons(true, false, false, true, false, true, true)},
        {"first onboarding state", false, false, 0, false,
         buttons(true, false, false, false, false, true, true)},
        {"tutorial", true, false, 0, true, buttons(false, false, false, false, false, false, true)},
        {"arcade with med packs", false, true, 2, true,
         buttons(false, true, false, true, true, false, false)},
        {"arcade without med packs", false, true, 0, true,
         buttons(false, false, true, true, true, false, false)},
    };
    for (const Case& c : cases) {
        // A new save for each case: the first one passes the level-select state, and the second
        // needs it not yet passed.
        Save::SaveGameData::ResetInstance();
        Save::SaveGameData::Instance()->NewGame(*Core::CoreScene::ContentLibrary());
        if (c.pastFirstOnboardingState) PassFirstOnboardingState();
        // The save and the mission are set before Play, since the handlers read them once, when
        // they bind.
        Arcade().SetIsArcadeMode(c.arcade);
        Arcade().SetMedPacks(c.medPacks);
        missionConfig->isTutorial = c.tutorial;
        Play(missionConfig.get());
        EXPECT_EQ(ShownButtons(), c.shown) << c.name;
        for (const auto& indicator : menu->taskIndicators)
            EXPECT_EQ(indicator->ShownMission(), missionConfig.get()) << c.name;
        // Ends and destroys the session so that its handlers let go of the menu before the next
        // case binds new ones.
        end->RequestEndSession();
        end->RequestDestroySession();
    }
}

TEST_F(MissionPauseMenuHandlersTest, ExitUnloadsTheMissionsBanksSavesThroughTheHubsCleanUpAndReachesTheHub) {
    ASSERT_TRUE(Smeltry::AudioEngine::LoadBank(Testing::kMissionWorldBank));
    // Lists the loaded bank as the mission's own, which gives the exit something to unload.
    missionConfig->loadedAudioBanks = {{"MissionWorld"}};
    PassFirstOnboardingState();
    Play(missionConfig.get());
    Earn();
    menu->ExitToHub();
    // The menu closes first, then the exit goes out.
    ASSERT_TRUE(RunUntil([&] { return end->HasSessionEnded(); }, 72));
    // Already true when the session has ended, because the exit unloads the banks first.
    EXPECT_FALSE(Smeltry::AudioEngine::IsBankLoaded(Testing::kMissionWorldBank));
    // Pressed while the scene change is running. The session has ended, so neither press may start
    // another way out.
    menu->ExitToHub();
    menu->Restart();
    ASSERT_TRUE(RunUntilSceneChanged());
    EXPECT_TRUE(log.Contains("Hub reached"));
    EXPECT_TRUE(Saved());
    EXPECT_THROW(end->RequestDestroySession(), Smeltry::InvalidOperationException)
        << "destroyed by the clean-up";
    // The streamed front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(log.Errors().empty()) << "a second press does nothing: " << log.Errors().front();
}

TEST_F(MissionPauseMenuHandlersTest,
       AnArcadeRestartCostsAMedPackClearsTheStagesPointsAndStartsTheMissionAgainUnsaved) {
    ASSERT_TRUE(Smeltry::AudioEngine::LoadBank(Testing::kMissionWorldBank));
    quarry->deathNodeMusicState.wiseStatePair = {kNodeMusic, kTense};
    // The same steps in both modes: an arcade run goes from 2 med packs to 1 and from 350 points
    // to 0, while an ordinary mission keeps both values.
    for (bool arcade : {true, false}) {
        Arcade().SetIsArcadeMode(arcade);
        Arcade().SetMedPacks(2);
        Arcade().SetCurrentStageTp(350);
        Play(quarry);
        Earn();
        menu->Restart();
        // The menu closes first, then the exit goes out.
        ASSERT_TRUE(RunUntil([&] { return end->HasSessionEnded(); }, 72));
        // The restart sets this state in the same step in which it ends the session, so it can be
        // checked as soon as the end is seen.
        EXPECT_EQ(Smeltry::AudioEngine::CurrentState(kNodeMusic), std::optional<Smeltry::AudioId>(kTense))
            << "the mission's death music plays over the restart";
        EXPECT_EQ(Arcade().MedPacks(), arcade ? 1 : 2);
        EXPECT_EQ(Arcade().CurrentStageTp(), arcade ? 0 : 350);
        ASSERT_TRUE(
            RunUntil([] { return Smeltry::FindObjectOfType<SequentialLevelController>() != nullptr; }, 16));
        // A level controller exists only after the restart has passed the empty scene, and by then
        // the old session is destroyed.
        EXPECT_THROW(end->RequestDestroySession(), Smeltry::InvalidOperationException)
            << "destroyed once the transit scene is in";
        auto* controller = Smeltry::FindObjectOfType<SequentialLevelController>();
        EXPECT_EQ(controller->MissionConfig(), quarry) << "the same mission again";
        ASSERT_TRUE(RunUntilSceneChanged());
        EXPECT_FALSE(Saved()) << "a restart saves nothing";
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        // Removed at once, or the next round's search could find this controller instead of its
        // own.
        Smeltry::Object::DestroyImmediate(controller->GetTrellin());
        // Lets the old session go before the next Play. Assigning over it there would build the
        // new one first.
        session.reset();
    }
}

TEST_F(MissionPauseMenuHandlersTest, QuittingAnArcadeRunSetsTheQuitMusicAndLeavesForItsLandingPage) {
    ASSERT_TRUE(Smeltry::AudioEngine::LoadBank(Testing::kMissionWorldBank));
    // Both music states are set, to different values, so that picking the wrong one would show.
    missionConfig->quitMissionMusicState.wiseStatePair = {kNodeMusic, kCalm};
    missionConfig->deathNodeMusicState.wiseStatePair = {kNodeMusic, kTense};
    Arcade().SetIsArcadeMode(true);
    Play(missionConfig.get());
    menu->Quit();
    // The menu closes first, then the exit goes out.
    ASSERT_TRUE(RunUntil([&] { return end->HasSessionEnded(); }, 72));
    EXPECT_EQ(Smeltry::AudioEngine::CurrentState(kNodeMusic), std::optional<Smeltry::AudioId>(kCalm));
    ASSERT_TRUE(RunUntilSceneChanged());
    EXPECT_EQ(Smeltry::SceneManager::GetActiveScene().Name(), "ArcadeLandingPage");
    EXPECT_THROW(end->RequestDestroySession(), Smeltry::InvalidOperationException);
}

// The player's death decides the end: no button leaves while its fade plays, and the run ends as
// the death ends it.
TEST_F(MissionPauseMenuHandlersTest, WhileThePlayersDeathFadesOutNoButtonLeaves) {
    PassFirstOnboardingState();
    Play(missionConfig.get());
    Service<PlayerHealthService>()->TakeDamage();
    // Calls the menu's methods directly, so the handlers have to refuse the press whether or not
    // the button is visible. The few frames after each press fall within the fade.
    for (void (PauseMenu::*press)() : {&PauseMenu::ExitToHub, &PauseMenu::Restart, &PauseMenu::Quit}) {
        (menu.Get()->*press)();
        RunFrames(4);
    }
    // Waits for the fade to run out, after which the death itself ends the session.
    ASSERT_TRUE(RunUntil([&] { return end->HasSessionEnded(); }, 3 * 72));
    const auto summary = Save::SaveGameData::Instance()->CurrentSessionData().LastPlayedMissionSummary();
    ASSERT_NE(summary, nullptr);
    // Shows that the death ended the run and none of the three presses did.
    EXPECT_EQ(summary->endMissionReason, EndMissionReason::Died);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(MissionPauseMenuHandlersTest,
       AfterTheMissionHasEndedNoButtonLeavesAgainAndADestroyedSessionHearsNoMore) {
    Play(missionConfig.get());
    // Ended but not destroyed: the handlers are still subscribed, so the presses do reach them and
    // MayLeave has to stop them.
    end->RequestEndSession();
    // Each press goes out once the menu has closed.
    for (void (PauseMenu::*press)() : {&PauseMenu::ExitToHub, &PauseMenu::Restart, &PauseMenu::Quit}) {
        (menu.Get()->*press)();
        RunFrames(72);
    }
    EXPECT_FALSE(Core::Loading::SceneLoader::IsChangingScene());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // Destroying the session clears the handlers' subscriptions, which leaves the menu's three
    // events without a listener.
    end->RequestDestroySession();
    EXPECT_EQ(menu->OnRestart.ListenerCount(), 0u);
    EXPECT_EQ(menu->OnExitToHub.ListenerCount(), 0u);
    EXPECT_EQ(menu->OnQuit.ListenerCount(), 0u);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
