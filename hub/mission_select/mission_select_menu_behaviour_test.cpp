/*
 * Runs the mission select menu on a small hand-built hub whose plain pages finish their animations
 * at once. The fixture wires pages, launch panel, leaderboard and speaker, then injects a pause
 * service but no session service. A launch therefore gets as far as ending the session and fails
 * there, which the tests use to see both that Start was reached and that the hub is given back
 * afterwards.
 */
#include "hub/mission_select/mission_select_menu_behaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "core/save/onboarding_data.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/di/dependency_container.h"
#include "hub/leaderboards/mission_leaderboard_menu_behaviour.h"
#include "hub/mission_select/mission_launch_menu_behaviour.h"
#include "hub/mission_select/mission_select_test_support.h"
#include "hub/npc/hub_npc_dialogue.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"

namespace Grimhollow::Hub::MissionSelect {
namespace {

// A page that shows and hides at once.
class InstantFolder : public UI::AbstractUiFolder {
    SMELTRY_TYPE(InstantFolder, UI::AbstractUiFolder)

  public:
    static void Describe(Smeltry::TypeBuilder<InstantFolder>&) {}
    Smeltry::Task<> ShowAsync(UI::UiAnimationType) override { co_return; }
    Smeltry::Task<> HideAsync(UI::UiAnimationType) override { co_return; }
};

// The hub rig's pause-menu invoker, as the hub's player access service gives it.
class PauseAccess final : public Smeltry::Object, public Gameplay::IPlayerPauseMenuInvokerAccessService {
    SMELTRY_TYPE(PauseAccess, Smeltry::Object)

  public:
    // The invoker is kept as a reference, so the service looks it up anew on each request.
    explicit PauseAccess(Gameplay::UI::PauseMenu::PauseMenuInvoker* invoker) : invoker(invoker) {}
    Gameplay::UI::PauseMenu::PauseMenuInvoker* PauseMenuInvoker() const override { return invoker.Get(); }

  private:
    Smeltry::Ref<Gameplay::UI::PauseMenu::PauseMenuInvoker> invoker;
};

class MissionSelectMenuBehaviourTest : public Testing::MissionSelectFixture {
  protected:
    void SetUp() override {
        MissionSelectFixture::SetUp();
        // The two types defined in this test are registered before the first of them is created as
        // a component.
        auto& registry = Smeltry::TypeRegistry::Instance();
        registry.Register<InstantFolder>();
        registry.Register<PauseAccess>();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("MissionSelect");
        // The object is activated only once the references are set, because the menu's Start
        // subscribes to the leaderboard only if it finds one.
        object->SetActive(false);
        menu = object->AddComponent<MissionSelectMenuBehaviour>();
        leagues = Child(object, "Leagues")->AddComponent<InstantFolder>();
        modes = Child(object, "Modes")->AddComponent<InstantFolder>();
        missions = Child(object, "Missions")->AddComponent<InstantFolder>();
        // Leagues is the root for a new player. Show replaces it with modes only when the saved
        // onboarding state is done.
        menu->rootFolder = leagues;
        menu->modeSelectFolder = modes;
        Smeltry::Trellin* panelObject = Child(object, "LaunchPanel");
        launch = panelObject->AddComponent<MissionLaunchMenuBehaviour>();
        launch->startMissionButton = MakeButton(panelObject, "Start");
        launch->leaderboardButton = MakeButton(panelObject, "Leaderboard");
        menu->missionLaunchMenu = launch;
        board = Child(object, "Leaderboard")->AddComponent<Leaderboards::MissionLeaderboardMenuBehaviour>();
        menu->missionLeaderboardMenuBehaviour = board;
        Smeltry::Trellin* rig = Child(object, "Rig");
        invoker = rig->AddComponent<Gameplay::UI::PauseMenu::PauseMenuInvoker>();
        // One speaker is enough for the random choice in LaunchSteps, which throws on an empty
        // list.
        menu->npcDialogues.emplace_back(Child(object, "Speaker")->AddComponent<HubNpcDialogue>());
        object->SetActive(true);
        launch->HandleSceneInitialized();
        access = std::make_unique<PauseAccess>(invoker);
        container = std::make_unique<Sockwell::DependencyContainer>();
        // The pause service is the only one added. endSessionService stays empty, so LaunchSteps
        // throws at its check for a session to end, after the spoken line and the fade.
        container->Add(access.get());
        container->InjectTo(menu);
        mission = Mission("menu");
    }
    void TearDown() override {
        // The container was given a raw pointer to the access service, so it goes first. Both are
        // released before the base fixture tears down the scene.
        container.reset();
        access.reset();
        MissionSelectFixture::TearDown();
    }
    // The headset's view with its blackout, as the core scene holds it.
    static Core::Cameras::CameraBlackout* MakeHeadset() {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("HeadsetCamera");
        // Camera and blackout are set while the object is inactive, so the headset is complete
        // when it is activated.
        object->SetActive(false);
        auto* camera = object->AddComponent<Smeltry::Camera>();
        auto* headset = object->AddComponent<Core::Cameras::HeadsetCamera>();
        headset->SetTargetCamera(camera);
        auto* renderer =
            Smeltry::Trellin::Create("Blackout", object->GetTransform())->AddComponent<Smeltry::Renderer>();
        auto* blackout = object->AddComponent<Core::Cameras::CameraBlackout>();
        blackout->SetMeshRenderer(renderer);
        headset->SetCameraBlackout(blackout);
        object->SetActive(true);
        return blackout;
    }
    // The menu open at a league's missions, the launch panel of the mission shown beside them.
    void OpenLaunchPanel() {
        // Leaves three entries in the history: leagues, missions, launch panel. The frames between
        // the steps let each page change finish; a mission request made while isBusy is still set
        // would be dropped.
        menu->Show();
        RunFrames(30);
        menu->HandleOpenFolderRequested(missions);
        RunFrames(30);
        menu->HandleLoadMissionRequested(mission);
        RunFrames(30);
    }

    MissionSelectMenuBehaviour* menu = nullptr;
    InstantFolder* leagues = nullptr;
    InstantFolder* modes = nullptr;
    InstantFolder* missions = nullptr;
    MissionLaunchMenuBehaviour* launch = nullptr;
    Leaderboards::MissionLeaderboardMenuBehaviour* board = nullptr;
    Gameplay::UI::PauseMenu::PauseMenuInvoker* invoker = nullptr;
    Config::MissionConfig* mission = nullptr;
    std::unique_ptr<PauseAccess> access;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

// The same menu is shown before and after the onboarding is finished, so the choice of root has to
// be made at each Show and not once at start.
TEST_F(MissionSelectMenuBehaviourTest, TheModeSelectPageLeadsOnceTheOnboardingIsDone) {
    menu->Show();
    RunFrames(30);
    EXPECT_EQ(menu->CurrentFolder(), leagues);
    menu->Hide();
    RunFrames(30);

    Save::SaveGameData::Instance()->OnboardingData().SkipOnboarding();
    // The second visit checks that modes remains the root after an ordinary hide and show.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        menu->Show();
        RunFrames(30);
        EXPECT_EQ(menu->CurrentFolder(), modes);
        menu->Hide();
        RunFrames(30);
    }
}

TEST_F(MissionSelectMenuBehaviourTest, TheLeaderboardStandsOnTheLaunchPanelAndBackReturnsToIt) {
    OpenLaunchPanel();
    ASSERT_EQ(menu->CurrentFolder(), launch);
    launch->leaderboardButton->onClick.Invoke();
    RunFrames(5);
    EXPECT_EQ(menu->CurrentFolder(), board);
    EXPECT_EQ(board->ShownMission(), mission);
    // Three entries from opening the panel plus the repeated launch panel make four. Indices 2 and
    // 3 are the same panel, while the current page is the leaderboard, which has no entry of its
    // own.
    ASSERT_EQ(menu->FolderHistory().size(), 4u);
    EXPECT_EQ(menu->FolderHistory()[2].Get(), launch);
    EXPECT_EQ(menu->FolderHistory()[3].Get(), launch);

    // Back takes off one of the two launch entries, so the history returns to three and the panel
    // is current again.
    menu->HandleBackRequested();
    RunFrames(30);
    EXPECT_EQ(menu->CurrentFolder(), launch);
    EXPECT_FALSE(board->IsShown());
    EXPECT_EQ(menu->FolderHistory().size(), 3u);

    // Start still launches: its callback outlived the page's fast hide and show.
    Smeltry::Testing::LogCapture log;
    // The log capture begins just before this press, so the single error counted below comes from
    // the launch and not from the page changes earlier in the test.
    launch->startMissionButton->onClick.Invoke();
    RunFrames(30);
    EXPECT_EQ(log.Errors().size(), 1u) << "the launch ran and stopped where this hub has no session";
}

TEST_F(MissionSelectMenuBehaviourTest, ALaunchThatFailsBeforeTheLoadGivesTheHubBack) {
    // The headset gives the launch a blackout to fade, so the final opacity check shows that the
    // view was cleared again.
    Core::Cameras::CameraBlackout* blackout = MakeHeadset();
    Smeltry::Testing::LogCapture log;
    OpenLaunchPanel();
    // The hub's session service is gone: the launch fails once the view is black.
    launch->startMissionButton->onClick.Invoke();
    // 216 frames cover the 1.5 second fade at up to 144 frames a second, with the rest left for
    // the spoken line and the failure handling.
    RunFrames(72 * 3);
    bool logged = false;
    for (const std::string& error : log.Errors())
        logged |= error.find("The mission could not be started") == 0;
    EXPECT_TRUE(logged);
    // LaunchSteps forbids pausing before it reaches the missing session, so a true value here has
    // to come from GiveTheHubBack.
    EXPECT_TRUE(invoker->AllowPause());
    EXPECT_FLOAT_EQ(blackout->OtherOpacity(), 0.0f);
}

}  // namespace
}  // namespace Grimhollow::Hub::MissionSelect
