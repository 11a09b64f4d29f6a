/*
 * Runs the hub scene with the bundled content, a real save file and simulated controllers, and
 * checks what a visitor would notice. The fixture brings up the engine, the core scene and the
 * save, in that order; LoadHub then drives the scene loader to its end and hands back the entry
 * point. From there the tests reach services through the session's container, press buttons
 * through the XR device feed, or call the clean-up directly. The last test skips the hub scene and
 * works on a hand-built trellin with the same fixture.
 */
#include "hub/hub_entry_point.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/content_library.h"
#include "core/input/vr_controller_handler_creation_service.h"
#include "core/loading/landing_page_scene.h"
#include "core/loading/loading_test_support.h"
#include "core/loading/scene_loader.h"
#include "core/platform/platform_utility.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/app/application.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/xr/input_device.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/register_types.h"
#include "foundation/widgets/hold_charge_button.h"
#include "hub/hub_pause_menu_handlers.h"
#include "hub/hub_player_back_invoker.h"
#include "hub/npc/set_dialogues_for_correct_context.h"
#include "ingame_ui/options/tournament_option.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/player/hub_player_rig.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"
#include "story/actions/play_set_line_action.h"
#include "story/dialogue/dialogue_service.h"

namespace Grimhollow::Hub {
namespace {

namespace fs = std::filesystem;

// A scene component of the hub whose set-up fails, as a broken menu's would.
class FailingHubStep : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(FailingHubStep, Smeltry::Cogwork)

  public:
    static constexpr const char* kMessage = "the hub step broke";
    static void Describe(Smeltry::TypeBuilder<FailingHubStep>& t) {
        t.Inject("endSessionService", &FailingHubStep::endSessionService);
    }
    // Thrown while the scene is being injected, when the session is already initialised, so it
    // passes out of BuildSessionAsync and into the catch of InitializeSceneAsync.
    void HandleDependencyInjectionComplete() override { throw std::runtime_error(kMessage); }

  private:
    Smeltry::Ref<Gameplay::EndSessionService> endSessionService;
};

// The bundled content with its core scene and a save that has finished loading.
class HubEntryPointTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        // Sends the save into this test's own directory, which is where SaveFile looks for it.
        s.persistentDataPath = data.string();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        fs::remove_all(data);
        fs::create_directories(data);
        // The save is a singleton and would otherwise carry over from a test run earlier in the
        // same process.
        Save::SaveGameData::ResetInstance();
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        // With this off, the hub's bank load does not stop to wait for the sound engine.
        Core::AutoStarter::SetIsGameRunningStandalone(false);
        ASSERT_TRUE(
            Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
                .IsValid());
        // The core scene has to be loaded by now, since the new game is made from the content
        // library it provides.
        Save::SaveGameData::Instance()->LoadOrCreateNewGame(*Core::CoreScene::ContentLibrary());
        ASSERT_TRUE(RunUntil([] { return Save::SaveGameData::Instance()->IsStartUpComplete(); }, 72));
    }
    void TearDown() override {
        // The engine goes down while the singletons still stand, so objects destroyed with it can
        // reach them; the directory is removed last, once the save has been reset.
        EngineFixture::TearDown();
        Core::Loading::SceneLoader::Reset();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        fs::remove_all(data);
    }

    // The hub as the scene loader opens it, up to the loading screen having gone.
    HubEntryPoint* LoadHub() {
        // The controller mapping and Touch controllers under OpenXR, as platform start-up finds them.
        Smeltry::Input::InputMapping::Start(
            Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
        Core::Input::VrControllerHandlerCreationService::PublishPlatform(
            {true, false, true, Platform::ControllerType::OculusTouch});
        // Shared with the driven task, which may still be running when the wait below gives up and
        // this function returns.
        auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
        Core::Loading::Testing::Drive(Core::Loading::HubScene::LoadAsync(), outcome).Forget(flows);
        // ADD_FAILURE rather than an ASSERT, because gtest's fatal assertions need a function that
        // returns void. Callers therefore check the returned pointer themselves.
        if (!RunUntil([&] { return outcome->done; }, 72 * 10)) ADD_FAILURE() << "the hub did not load";
        EXPECT_EQ(outcome->error, "");
        return Smeltry::FindObjectOfType<HubEntryPoint>();
    }
    template <class T>
    static T* Service(HubEntryPoint* hub) {
        // Needs a hub whose session exists; a service that is not registered is for the caller to
        // check.
        return hub->Session()->DependencyContainer().GetDependency<T>();
    }
    // One press and release of the right controller's cancel button.
    void PressCancel() {
        Smeltry::XRDeviceLayer::Feed().SetFeature(Smeltry::XRNode::RightHand,
                                                  Smeltry::CommonUsages::secondaryButton.name, true);
        // The button is held for a frame and then released for a frame, so the input code sees
        // both edges and the next call counts as a new press.
        RunFrames(1);
        Smeltry::XRDeviceLayer::Feed().SetFeature(Smeltry::XRNode::RightHand,
                                                  Smeltry::CommonUsages::secondaryButton.name, false);
        RunFrames(1);
    }
    fs::path SaveFile() const { return data / Save::SaveGameData::SAVE_FILENAME; }

    // One directory per test: the tests may run side by side.
    fs::path data =
        fs::temp_directory_path() /
        ("grimhollow_hub_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(HubEntryPointTest, TheHubsSessionPlaysTheContentsHubPools) {
    auto outcome = std::make_shared<Core::Loading::Testing::Outcome>();
    // Loads the scene without the controller set-up of LoadHub, as the session and its dialogue
    // service are all that is examined.
    Core::Loading::Testing::Drive(Core::Loading::HubScene::LoadAsync(), outcome).Forget(flows);
    ASSERT_TRUE(RunUntil([&] { return outcome->done; }, 72 * 10));
    ASSERT_EQ(outcome->error, "");
    auto* entryPoint = Smeltry::FindObjectOfType<HubEntryPoint>();
    ASSERT_NE(entryPoint, nullptr);
    ASSERT_NE(entryPoint->Session(), nullptr);
    auto* dialogue = entryPoint->Session()->DependencyContainer().GetDependency<Dialogue::DialogueService>();
    ASSERT_NE(dialogue, nullptr);
    // This pool can come from the library's hub pools, which BuildSessionAsync registers. The
    // missions' pools are merely refreshed by RefreshHubPools and not registered, so PlayerKilled
    // has to be unknown here.
    EXPECT_NE(dialogue->RegisteredPool(Dialogue::DialoguePoolId::VeskaraRandom), nullptr);
    EXPECT_EQ(dialogue->RegisteredPool(Dialogue::DialoguePoolId::PlayerKilled), nullptr)
        << "the missions' pools are not the hub's";
}

TEST_F(HubEntryPointTest, ThePlayerArrivesAtTheEntranceAndCancelGoesBackOnlyOffItWhileUnlocked) {
    HubEntryPoint* hub = LoadHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->Session(), nullptr);
    // Every service the hub's components ask for is there: the rig's gaze moves included.
    for (const std::string& warning : log.Warnings())
        EXPECT_EQ(warning.find("Unmet dependency"), std::string::npos) << warning;
    auto* movement = Service<Gameplay::PlayerMovementService>(hub);
    ASSERT_NE(movement, nullptr);
    Gameplay::NavNodes::NavNode* entrance = hub->EntranceNode();
    ASSERT_NE(entrance, nullptr);
    // The entry point requested this move when the scene was initialised, so the player must
    // already stand there without any input.
    EXPECT_EQ(movement->CurrentNode(), entrance);
    ASSERT_FALSE(entrance->GetNextNodes().empty());
    Gameplay::NavNodes::NavNode* further = entrance->GetNextNodes().front().Get();
    HubPlayerBackInvoker* back = hub->PlayerRig()->BackInvoker();
    ASSERT_NE(back, nullptr);
    // The root is what makes the entrance special: cancel is expected to be silent on this node
    // and heard on others.
    EXPECT_EQ(back->RootNode(), entrance);
    int backs = 0;
    const Smeltry::Subscription heard = back->OnBack.Add([&backs] { ++backs; });

    struct Case {
        const char* name;
        bool atEntrance;
        bool locked;
        int presses;
        int expected;
    };
    // Two presses are made in each case. One node on, they must give exactly two backs, so a press
    // may neither repeat nor swallow the next; at the entrance and when locked, the same two must
    // give none. The locked case also stands off the entrance, so that the lock alone can explain
    // the silence.
    for (const Case& c : {Case{"at the entrance", true, false, 2, 0}, Case{"one node on", false, false, 2, 2},
                          Case{"locked", false, true, 2, 0}}) {
        SCOPED_TRACE(c.name);
        movement->RequestNavigation(c.atEntrance ? entrance : further, Gameplay::MoveMode::Instant)
            .Forget(flows);
        // Lets the move take effect before the lock is set and the counter cleared, so that what
        // is counted comes from the presses alone.
        RunFrames(2);
        back->SetIsLocked(c.locked);
        backs = 0;
        for (int i = 0; i < c.presses; ++i) PressCancel();
        EXPECT_EQ(backs, c.expected);
    }
}

TEST_F(HubEntryPointTest, ThePauseMenuOffersQuitTournamentAndTutorialAndItsQuitSavesBeforeQuitting) {
    HubEntryPoint* hub = LoadHub();
    ASSERT_NE(hub, nullptr);
    auto* menu = Gameplay::UI::PauseMenu::PauseMenu::Instance();
    ASSERT_NE(menu, nullptr);
    // Looks at the button's own active flag. A reference that is not set counts as not shown, so
    // the expectations of hidden buttons below also hold for a menu that lacks them.
    const auto shown = [](const auto& button) {
        return button.Get() != nullptr && button->GetTrellin()->ActiveSelf();
    };
    EXPECT_TRUE(shown(menu->quitButton));
    EXPECT_TRUE(shown(menu->replayTutorialButton));
    ASSERT_NE(menu->tournamentButton.Get(), nullptr);
    ASSERT_NE(menu->tournamentButton->tournamentCodeButton.Get(), nullptr);
    // The tournament entry has to be usable, so the code button inside it is tested for being
    // interactable.
    EXPECT_TRUE(menu->tournamentButton->tournamentCodeButton->interactable());
    EXPECT_FALSE(shown(menu->restartButton));
    EXPECT_FALSE(shown(menu->exitToHubButton));
    EXPECT_FALSE(shown(menu->arcadeRestartButton));
    EXPECT_FALSE(shown(menu->arcadeDisabledRestartButton));
    ASSERT_NE(menu->tasksContainer.Get(), nullptr);
    EXPECT_FALSE(menu->tasksContainer->ActiveSelf());
    ASSERT_NE(menu->tutorialMissionConfig.Get(), nullptr) << "replaying the tutorial needs its mission";
    EXPECT_TRUE(menu->tutorialMissionConfig->IsTutorial());

    // Removes any save written during set-up, so that a file found afterwards can come from the
    // quit alone.
    fs::remove(SaveFile());
    // No frame runs between this and the checks, so the save and the quit request must both happen
    // inside the handlers.
    menu->OnQuit.Invoke();
    EXPECT_TRUE(fs::exists(SaveFile())) << "saved before the process ends";
    EXPECT_TRUE(Smeltry::Application::IsQuitRequested());
}

TEST_F(HubEntryPointTest, AFailingStepIsLoggedAsThreeErrorsAndLeavingTheHubStillSaves) {
    // The type is known to this test alone, so it is registered here before a component of it is
    // added.
    Smeltry::TypeRegistry::Instance().Register<FailingHubStep>();
    Smeltry::Trellin* broken = Smeltry::Trellin::Create("BrokenStep");
    broken->AddComponent<FailingHubStep>();
    // Keeps the object alive across the scene change, so that the hub's injection finds it.
    Smeltry::Object::DontDestroyOnLoad(broken);
    // Drops what the fixture's set-up logged, so the count below covers the hub's load alone.
    log.Clear();
    HubEntryPoint* hub = LoadHub();
    ASSERT_NE(hub, nullptr);
    const std::vector<std::string> errors = log.Errors();
    // One error comes from LogError with the fixed message, and two from LogErrorWithStackTrace:
    // the exception's text and then its trace. The count is asserted first because the entries are
    // indexed next.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], HubEntryPoint::kInitializationFailedMessage);
    EXPECT_NE(errors[1].find(FailingHubStep::kMessage), std::string::npos) << errors[1];
    EXPECT_FALSE(errors[2].empty()) << "the stack trace";

    // Leaving: the leaver ends the session, the clean-up destroys it and saves.
    fs::remove(SaveFile());
    // The failure struck after the session was made, so there is still one to end and destroy.
    ASSERT_NE(hub->Session(), nullptr);
    // Ending comes before the clean-up, which destroys the session and relies on its having ended.
    Service<Gameplay::EndSessionService>(hub)->RequestEndSession();
    hub->HubCleanupHandler();
    EXPECT_TRUE(fs::exists(SaveFile()));
    // Having been exempted from scene unloading, the object has to be removed by hand.
    Smeltry::Object::DestroyImmediate(broken);
}

// The bundled content's lines 301 and 401 as the two wordings of one slot.
class SetDialoguesForCorrectContextTest : public HubEntryPointTest {};

TEST_F(SetDialoguesForCorrectContextTest, TheLinesFollowTheControllerAndSwapWithTheDominantHand) {
    Smeltry::Trellin* node = Smeltry::Trellin::Create("Node");
    // Held inactive until every field is filled in, so the components do not come to life half
    // configured.
    node->SetActive(false);
    auto* lines = node->AddComponent<Gameplay::Actions::PlaySetLineAction>();
    // Both lines start at 0, so a later 301 or 401 shows that the component wrote it.
    lines->dialogueLines = {{0}, {0}};
    auto* context = node->AddComponent<SetDialoguesForCorrectContext>();
    SetDialoguesForCorrectContext::DialogueLineSwitchConfig slot;
    slot.index = 1;
    slot.mainDialogueLine = {301};
    slot.altDialogueLine = {401};
    SetDialoguesForCorrectContext::ControllerDialogueConfig vive;
    vive.controller = Platform::ControllerType::HtcVive;
    // This entry would give the alternative line for either hand. The 301 expected at the end can
    // therefore not come from it, which shows that the other entry was the one used.
    vive.left = vive.right = DialogueLineType::Alt;
    SetDialoguesForCorrectContext::ControllerDialogueConfig unknown;
    // The controller is left at its default, and no platform is published in this test, so this is
    // the entry expected to match. It names the main line for the left hand and the alternative
    // for the right.
    unknown.left = DialogueLineType::Main;
    unknown.right = DialogueLineType::Alt;
    slot.controllerDialogueConfigs = {vive, unknown};
    context->dialoguesToSwitch = {slot};
    // A slot whose configurations fit no controller stays as authored.
    SetDialoguesForCorrectContext::DialogueLineSwitchConfig untouched = slot;
    untouched.index = 0;
    untouched.controllerDialogueConfigs = {vive};
    context->dialoguesToSwitch.push_back(untouched);
    node->SetActive(true);

    Save::OptionsData& options = Save::SaveGameData::Instance()->OptionsData();
    options.SetDominantHand(Platform::HandType::Right);
    // Called by hand, since no scene load runs here to broadcast it. The right hand is dominant,
    // so slot 1 takes the alternative line, 401.
    context->HandleSceneInitialized();
    EXPECT_EQ(lines->dialogueLines[1].Value(), 401u);
    EXPECT_EQ(lines->dialogueLines[0].Value(), 0u);
    // There is no second call to HandleSceneInitialized, so the component has to follow the option
    // by itself; the left hand then selects the main line, 301.
    options.SetDominantHand(Platform::HandType::Left);
    EXPECT_EQ(lines->dialogueLines[1].Value(), 301u) << "swapped at once";
}

}  // namespace
}  // namespace Grimhollow::Hub
