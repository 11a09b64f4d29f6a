/*
 * Boots a real mission in-process, works the pause menu's option screens and checks the results in
 * the UI, the audio engine, the services and the JSON save on disk. The fixture supplies the
 * moves: Start boots and waits for the first node, Pause opens the menu by reporting the headset
 * as off, and OpenSubMenu clicks down to one screen. Tests then raise button events and step
 * frames until panels settle. The order matters, since the helpers go through the menu pointer,
 * which is only set once a run is up. A test that begins a run itself sets both that pointer and
 * the started flag by hand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "app/scripted_player.h"
#include "core/config/content_library.h"
#include "core/config/mission_config.h"
#include "core/config/wise_ids.h"
#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "core/loading/scene_loader.h"
#include "core/save/mission_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "core/vr/vr_player_rig.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/remoteconfig/remote_config_service.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/remote_config_feed.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "engine/vendor/vendor_runtime.h"
#include "foundation/widgets/hold_charge_button.h"
#include "hub/tournament_service.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/credits/credits_animator.h"
#include "ingame_ui/options/cutscene_option.h"
#include "ingame_ui/options/graphics_options.h"
#include "ingame_ui/options/option_selector.h"
#include "ingame_ui/options/options_sub_menu_canvas.h"
#include "ingame_ui/options/pin_pad_entry.h"
#include "ingame_ui/options/preset_graphics_option.h"
#include "ingame_ui/options/reset_save_option.h"
#include "ingame_ui/options/root_options_menu.h"
#include "ingame_ui/options/tournament_option.h"
#include "ingame_ui/options/volume_slider_option.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/game_session.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "story/cutscenes/cutscene_entry_point.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;
using Gameplay::UI::PauseMenu::Options::CutsceneOption;
namespace Credits = Gameplay::UI::PauseMenu::Credits;
using Gameplay::UI::PauseMenu::PauseMenu;
using Gameplay::UI::PauseMenu::Options::MSAAOption;
using Gameplay::UI::PauseMenu::Options::OptionsSubMenuCanvas;
using Gameplay::UI::PauseMenu::Options::PresetGraphicsOption;
using Gameplay::UI::PauseMenu::Options::RenderScaleOption;
using Gameplay::UI::PauseMenu::Options::ResetSaveOption;
using Gameplay::UI::PauseMenu::Options::RootOptionsMenu;
using Gameplay::UI::PauseMenu::Options::TournamentOption;
using Gameplay::UI::PauseMenu::Options::VolumeSliderOption;

// A mission run begins with the landing page's logos and questions, about 13 s before the mission.
constexpr int kOptionsMaxFrames = 72 * 40;

// The sample mission through the runner's code path, paused by taking the headset off and driven
// through the core scene's own menu buttons.
class RootOptionsMenuTest : public ::testing::Test {
  protected:
    // The folder name joins the process id and the test name, so tests running in parallel
    // processes never share a save. Removing it first clears what an earlier process with the same
    // id may have left; a missing folder is no error for remove_all.
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_options_menu_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    // This runs after a failed assertion too, so presence is set back here in case a test stopped
    // inside Pause with the headset still reported as off. The folder goes last, once the run that
    // writes into it has ended.
    void TearDown() override {
        Smeltry::VendorRuntime::SetUserPresent(true);
        if (started) {
            EXPECT_EQ(EndRun(), 0);
        }
        fs::remove_all(data);
    }

    // Boots into the mission and stops once the player stands at its first node.
    void Start(bool pcBuild = false) {
        // The helpers that use ASSERT macros return void because those macros leave the function
        // with a bare return. Their results therefore reach the test through members such as menu.
        RunOptions options;
        options.pcBuild = pcBuild;
        options.dataPath = data.string();
        options.mission = "Game/Configs/Missions/Quarry.asset.json";
        ASSERT_TRUE(BeginRun(options));
        // Set before the long wait below, so a mission that never gets ready is still ended by
        // TearDown.
        started = true;
        ASSERT_TRUE(StepUntil([] {
            // Everything is looked up again on each frame because the controller, its session and
            // the movement service appear one after another during loading. A null at any stage
            // just means "not yet".
            const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
            Gameplay::GameSession* session = controller != nullptr ? controller->Session() : nullptr;
            const auto* movement =
                session != nullptr
                    ? session->DependencyContainer().GetDependency<Gameplay::PlayerMovementService>()
                    : nullptr;
            // Having a node is not enough: the player may still be travelling or the scene change
            // may still be finishing, and a pause at that point would test a different situation.
            return movement != nullptr && movement->CurrentNode() != nullptr && !movement->IsMoving() &&
                   !Core::Loading::SceneLoader::IsChangingScene();
        })) << "the mission starts";
        menu = PauseMenu::Instance();
        ASSERT_NE(menu, nullptr);
    }

    // Checks the condition before each step, so one that already holds costs no frame, and once
    // more after the last step. With the limit of 72 * 40 = 2880 steps, the condition can be
    // evaluated up to 2881 times, which matters for conditions that also record something.
    static bool StepUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kOptionsMaxFrames; ++frame) {
            if (done()) return true;
            Smeltry::Application::Step();
        }
        return done();
    }
    // Not the opposite of Hidden: a panel halfway through its fade-in is not hidden but has an
    // alpha below 1, so both are false. Waiting for Shown thus waits for the fade to finish. An
    // unset reference is neither shown nor hidden.
    static bool Shown(const Smeltry::Ref<Hub::UI::CanvasAnimator>& panel) {
        // A panel that starts hidden does not count as hidden before its first hide: its alpha tells.
        return panel.Get() != nullptr && !panel->IsHidden() && panel->canvasGroup->alpha() >= 1.0f;
    }
    static bool Hidden(const Smeltry::Ref<Hub::UI::CanvasAnimator>& panel) {
        return panel.Get() != nullptr && panel->IsHidden();
    }
    // Raises the click event directly, with no pointer or ray involved. Tests that care whether a
    // player could press the button check IsInteractable or the object's active state separately.
    static void Click(const Smeltry::Ref<Smeltry::Button>& button) {
        ASSERT_NE(button.Get(), nullptr);
        button->onClick.Invoke();
    }

    // The headset is only reported as back on once the menu has finished opening. The menu then
    // stays open until Continue is clicked, so the tests can go on using it.
    void Pause() {
        Smeltry::VendorRuntime::SetUserPresent(false);
        ASSERT_TRUE(StepUntil([this] { return menu->IsOpen() && !menu->IsTransitioning(); }));
        Smeltry::VendorRuntime::SetUserPresent(true);
    }
    // Pause menu → Options → the sub-menu behind `button`.
    void OpenSubMenu(Smeltry::Ref<Smeltry::Button> RootOptionsMenu::*button,
                     Smeltry::Ref<OptionsSubMenuCanvas> RootOptionsMenu::*subMenu) {
        // The button and the sub-menu come in as member pointers because the options object they
        // belong to is only reached here, through menu. They must be a matching pair; otherwise
        // the last wait runs to its frame limit and fails.
        Click(menu->optionsButton);
        RootOptionsMenu* options = menu->rootOptionsMenu.Get();
        ASSERT_NE(options, nullptr) << "the core scene's pause menu has its options";
        ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); }));
        Click(options->*button);
        ASSERT_NE((options->*subMenu).Get(), nullptr);
        // Waits for both halves of the switch, the options panel gone and the sub-menu fully in,
        // so the caller never clicks in the middle of a transition.
        ASSERT_TRUE(StepUntil(
            [&] { return Hidden(options->canvasAnimator) && Shown((options->*subMenu)->canvasAnimator); }));
    }
    void OpenAudio() { OpenSubMenu(&RootOptionsMenu::audioButton, &RootOptionsMenu::audioSubMenuCanvas); }
    // Audio → Options → pause menu → Continue.
    void CloseAll() {
        // Walks back the way OpenAudio came, waiting for each panel before pressing its button.
        // The first step uses the audio screen's Back button, so tests on other sub-menus make
        // this walk themselves.
        auto* options = menu->rootOptionsMenu.Get();
        Click(options->audioSubMenuCanvas->backButton);
        ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); }));
        Click(options->backButton);
        ASSERT_TRUE(StepUntil([&] { return Shown(menu->canvasAnimator); }));
        Click(menu->continueButton);
        ASSERT_TRUE(StepUntil([this] { return !menu->IsOpen(); }));
    }
    template <class T>
    static T* RowIn(const Smeltry::Ref<OptionsSubMenuCanvas>& subMenu) {
        // An unset sub-menu gives null as well, so one null check on the result covers both a
        // missing screen and a missing row.
        return subMenu.Get() != nullptr ? subMenu->GetTrellin()->GetComponentInChildren<T>(true) : nullptr;
    }
    // The audio screen can hold several sliders of the same type, so the master row is recognised
    // by the audio parameter it drives and not by its position. Returns null when no slider drives
    // that parameter.
    VolumeSliderOption* MasterRow() const {
        for (auto* row : menu->rootOptionsMenu->audioSubMenuCanvas->GetTrellin()
                             ->GetComponentsInChildren<VolumeSliderOption>(true)) {
            if (row->rtpc.ParameterId() == WiseIds::GAME_PARAMETERS::VOLUME_MASTER) return row;
        }
        return nullptr;
    }
    // The path comes from the save singleton, so this needs a run that is up.
    static fs::path SaveFile() { return Save::SaveGameData::Instance()->SaveFilePath(); }
    // Reads the file again on every call, so it shows what has reached the disk and not what is
    // held in memory. A missing or empty file makes parse throw, which fails the test. The indexed
    // value is copied into the result before the temporary document is destroyed.
    static nlohmann::json SavedOptions() {
        std::ifstream in(SaveFile());
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}))["optionsData"];
    }

    fs::path data;
    // True from a successful BeginRun until the matching EndRun; TearDown relies on it to end a
    // run exactly once.
    bool started = false;
    // Not owned. Null until a run is up, and fetched again for each run.
    PauseMenu* menu = nullptr;
    Smeltry::Testing::LogCapture log;
};

TEST_F(RootOptionsMenuTest, SteppingTheMasterVolumeLeftSavesAndSetsItWhileOpeningAndClosingWriteNothing) {
    Start();
    ASSERT_TRUE(fs::exists(SaveFile()));
    // The boot has already written a save. Deleting it turns "was anything written?" into a plain
    // check for the file's existence.
    fs::remove(SaveFile());
    Pause();
    OpenAudio();
    VolumeSliderOption* master = MasterRow();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->percentageValueText->text(), "100%");
    CloseAll();
    EXPECT_FALSE(fs::exists(SaveFile())) << "opening and closing the menu alone writes nothing";

    Pause();
    OpenAudio();
    // One press to the left takes the volume from 100% to 90%. No frame is stepped before the
    // checks below, so the row has to save, set the audio parameter and update its label within
    // the click itself. The row pointer dates from the first opening and is still used after the
    // menu was closed and reopened.
    Click(master->leftButton);
    ASSERT_TRUE(fs::exists(SaveFile()));
    EXPECT_FLOAT_EQ(SavedOptions()["masterVolume"].get<float>(), 0.9f);
    EXPECT_FLOAT_EQ(Save::SaveGameData::Instance()->OptionsData().MasterVolume(), 0.9f);
    // The fallback of -1 can never equal 0.9, so a parameter that was never set fails the
    // comparison like a wrong value does.
    EXPECT_FLOAT_EQ(Smeltry::AudioEngine::RTPCValue(WiseIds::GAME_PARAMETERS::VOLUME_MASTER).value_or(-1.0f),
                    0.9f);
    EXPECT_EQ(master->percentageValueText->text(), "90%");
    CloseAll();
}

// The same through the runner, as a player would: the bundled script takes the headset off in the
// fight, points the right controller at Options, Audio and the master volume's left arrow and pulls
// the trigger on each.
TEST_F(RootOptionsMenuTest, AnInputScriptPointedAtTheMenuStepsTheMasterVolumeThroughTheRunner) {
    // Start is not used here: it passes no script, and its wait would use up frames that the
    // script is counting.
    RunOptions options;
    options.dataPath = data.string();
    options.mission = "Game/Configs/Missions/Quarry.asset.json";
    options.inputScript =
        (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/QuarryOptionsVolume.json").string();
    // Has to come before BeginRun, which is handed these options.
    App::UseRunnerInputScript(options);
    ASSERT_TRUE(BeginRun(options));
    started = true;
    // The script counts from the frame the mission's scene opens, past the landing page's questions.
    for (int frame = 0; frame < 72 * 30 && Smeltry::Trellin::Find("Quarry_Phase1") == nullptr; ++frame)
        Smeltry::Application::Step();
    // A fixed number of frames instead of a wait for a condition, because the script acts at set
    // frames. The count has to reach past its last trigger pull, so a change to the script's
    // timing means adjusting it.
    for (int frame = 0; frame < 765; ++frame) Smeltry::Application::Step();
    menu = PauseMenu::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(Shown(menu->rootOptionsMenu->audioSubMenuCanvas->canvasAnimator)) << "Options, then Audio";
    EXPECT_FLOAT_EQ(SavedOptions()["masterVolume"].get<float>(), 0.9f);
    EXPECT_FLOAT_EQ(Smeltry::AudioEngine::RTPCValue(WiseIds::GAME_PARAMETERS::VOLUME_MASTER).value_or(-1.0f),
                    0.9f);
    EXPECT_EQ(MasterRow()->percentageValueText->text(), "90%");
}

// Memories lists the three cutscenes as rows and goes back; Credits rolls and Back, once the roll has
// begun, leads back to the options. A mission hides both buttons: the menu's default states, which
// the hub keeps, show them.
TEST_F(RootOptionsMenuTest, MemoriesListsTheCutscenesAndTheCreditsRollUntilBack) {
    Start();
    EXPECT_FALSE(menu->rootOptionsMenu->memoriesButton->GetTrellin()->ActiveSelf()) << "not in a mission";
    // Done before the menu opens, since the buttons have to be active by the time they are
    // asserted and clicked below.
    menu->SetButtonsToDefaultEnabledStates();
    Pause();
    Click(menu->optionsButton);
    RootOptionsMenu* options = menu->rootOptionsMenu.Get();
    ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); }));
    ASSERT_TRUE(options->memoriesButton->GetTrellin()->ActiveSelf());
    ASSERT_TRUE(options->creditsButton->GetTrellin()->ActiveSelf());

    Click(options->memoriesButton);
    ASSERT_NE(options->memoriesSubMenuCanvas.Get(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Shown(options->memoriesSubMenuCanvas->canvasAnimator); }));
    std::vector<Config::CutsceneId> rows;
    for (auto* row :
         options->memoriesSubMenuCanvas->GetTrellin()->GetComponentsInChildren<CutsceneOption>(true))
        rows.push_back(row->cutsceneId);
    // Vectors compare element by element, so this fixes the order of the rows as well as which
    // cutscenes are listed.
    EXPECT_EQ(rows, (std::vector<Config::CutsceneId>{Config::CutsceneId::CharacterIntroduction,
                                                     Config::CutsceneId::InvitationIntroduction,
                                                     Config::CutsceneId::Gh100Complete}));
    Click(options->memoriesSubMenuCanvas->backButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); }));

    Click(options->creditsButton);
    Credits::CreditsAnimator* credits = options->creditsAnimator.Get();
    ASSERT_NE(credits, nullptr);
    // Back is pressed only after the roll has begun; the checks that follow show that it both
    // returns to the options and stops the scrolling.
    ASSERT_TRUE(StepUntil([&] { return credits->IsScrolling(); })) << "the roll begins";
    EXPECT_TRUE(Shown(credits->creditsCanvasAnimator));
    Click(credits->backButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); })) << "Back ends the roll";
    EXPECT_FALSE(credits->IsScrolling());
}

TEST_F(RootOptionsMenuTest, TheVideoMenuIsOfferedOnPcOnlyAndItsPresetDrivesTheContentsRows) {
    Start();
    EXPECT_FALSE(menu->rootOptionsMenu->videoButton->GetTrellin()->ActiveSelf());
    // Ends the first run by hand so a second can begin within the same test. Clearing the flag
    // keeps TearDown from ending a run twice should the second BeginRun fail. The data folder
    // stays, so the PC run starts on the save of the first.
    EndRun();
    started = false;

    Start(true);
    EXPECT_TRUE(menu->rootOptionsMenu->videoButton->GetTrellin()->ActiveSelf());
    Pause();
    OpenSubMenu(&RootOptionsMenu::videoButton, &RootOptionsMenu::videoSubMenuCanvas);
    auto* preset = RowIn<PresetGraphicsOption>(menu->rootOptionsMenu->videoSubMenuCanvas);
    auto* scale = RowIn<RenderScaleOption>(menu->rootOptionsMenu->videoSubMenuCanvas);
    auto* msaa = RowIn<MSAAOption>(menu->rootOptionsMenu->videoSubMenuCanvas);
    ASSERT_NE(preset, nullptr);
    ASSERT_NE(scale, nullptr);
    ASSERT_NE(msaa, nullptr);
    EXPECT_EQ(preset->optionSelector->optionText->text(), "High");
    // One step right moves the preset from High to Ultra, and the preset pushes its values into
    // the other rows: 140% render scale and 8X MSAA.
    Click(preset->optionSelector->rightButton);
    EXPECT_EQ(preset->optionSelector->optionText->text(), "Ultra");
    EXPECT_EQ(scale->valueText->text(), "140%");
    EXPECT_EQ(msaa->valueText->text(), "8X");
    // Lowering the scale by one step gives 140 - 10 = 130, which no longer matches Ultra, so the
    // selector turns to "Custom". The save then holds 256 as the preset level and 130 as the
    // scale.
    Click(scale->leftButton);
    EXPECT_EQ(preset->optionSelector->optionText->text(), "Custom");
    EXPECT_EQ(SavedOptions()["presetGraphicsLevel"], 256);
    EXPECT_EQ(SavedOptions()["renderScalePercentage"], 130);

    // At the next pause, the stored Custom stays "Custom" on the level it came from: one step left
    // is High.
    RootOptionsMenu* options = menu->rootOptionsMenu.Get();
    Click(options->videoSubMenuCanvas->backButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); }));
    Click(options->backButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->canvasAnimator); }));
    Click(menu->continueButton);
    ASSERT_TRUE(StepUntil([this] { return !menu->IsOpen(); }));
    Pause();
    OpenSubMenu(&RootOptionsMenu::videoButton, &RootOptionsMenu::videoSubMenuCanvas);
    EXPECT_EQ(preset->optionSelector->optionText->text(), "Custom");
    // The level being customised was Ultra, so the selector has to step from there: one to the
    // left is High.
    Click(preset->optionSelector->leftButton);
    EXPECT_EQ(preset->optionSelector->optionText->text(), "High");
}

// The Gameplay menu's rows fill two pages; it opens again on the page it was left on.
TEST_F(RootOptionsMenuTest, TheGameplayMenuTurnsToItsSecondPageAndReopensThere) {
    Start();
    Pause();
    OpenSubMenu(&RootOptionsMenu::gameplayButton, &RootOptionsMenu::gameplaySubMenuCanvas);
    OptionsSubMenuCanvas* gameplay = menu->rootOptionsMenu->gameplaySubMenuCanvas.Get();
    // An ASSERT because pages[0] and pages[1] are indexed below. CurrentPage counts from zero, so
    // 1 is the second page.
    ASSERT_EQ(gameplay->pages.size(), 2u);
    Click(gameplay->nextPageButton);
    ASSERT_TRUE(StepUntil([&] { return Hidden(gameplay->pages[0]) && Shown(gameplay->pages[1]); }));
    EXPECT_EQ(gameplay->CurrentPage(), 1);
    Click(gameplay->backButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(menu->rootOptionsMenu->canvasAnimator); }));
    Click(menu->rootOptionsMenu->gameplayButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(gameplay->canvasAnimator); }));
    EXPECT_EQ(gameplay->CurrentPage(), 1);
    // Checks the panel itself as well as the number, since a remembered index alone would not
    // prove that the second page is the one on display.
    EXPECT_TRUE(Shown(gameplay->pages[1]));
}

TEST_F(RootOptionsMenuTest, AFullHoldOnTheGameplayMenusResetRowStartsANewGameAtTheLandingPage) {
    Start();
    // A distinctive amount that can serve as a marker: after the reset it must be gone from the
    // wallet and must not turn up as text in the save file.
    Save::SaveGameData::Instance()->Inventory().CurrencyWallet().Adjust(4242);
    Pause();
    OpenSubMenu(&RootOptionsMenu::gameplayButton, &RootOptionsMenu::gameplaySubMenuCanvas);
    ResetSaveOption* reset = menu->resetSaveButton.Get();
    ASSERT_NE(reset, nullptr) << "the pause menu knows the content's reset row";
    // The menu's own reference and the row found in the sub-menu have to be the same object, or
    // the clicks below would go to a row the player does not see.
    EXPECT_EQ(reset, RowIn<ResetSaveOption>(menu->rootOptionsMenu->gameplaySubMenuCanvas));
    Click(reset->button);
    ASSERT_TRUE(StepUntil([&] { return Shown(reset->resetSaveConfirmationCanvasAnimator); }));
    EXPECT_TRUE(Hidden(menu->rootOptionsMenu->gameplaySubMenuCanvas->canvasAnimator));

    Smeltry::PointerEventData pointer{nullptr};
    // The confirm button charges while it is held, so a single click event would not do. The press
    // is kept down over as many frames as the reset needs to begin, and released only then.
    reset->confirmButton->OnPointerDown(pointer);
    ASSERT_TRUE(StepUntil([&] { return reset->IsResetting(); }));
    reset->confirmButton->OnPointerUp(pointer);
    // Forgets the messages of the boot, so only a landing page reached after the reset can end the
    // wait below.
    log.Clear();
    ASSERT_TRUE(StepUntil([&] {
        for (const std::string& line : log.Messages(Smeltry::LogType::Log)) {
            // rfind with position 0 can only match at the start of the line, which makes this a
            // prefix test.
            if (line.rfind("Landing page reached", 0) == 0) return true;
        }
        return false;
    }));
    EXPECT_FALSE(menu->IsOpen());
    // Less than the marker, not equal to zero, so the test does not depend on how much currency a
    // new game starts with.
    EXPECT_LT(Save::SaveGameData::Instance()->Inventory().CurrencyAmount(), 4242);
    std::ifstream in(SaveFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).find("4242"), std::string::npos);
    EXPECT_EQ(Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>(), nullptr);
}

// The event-code row beside the reset row: dimmed in a mission; where the menu offers it, it opens
// its panel with the stored code on the pin pad, a wrong code asks again, the right one takes part
// at once, and Disable and Enable switch taking part with the pad coming back in between.
TEST_F(RootOptionsMenuTest, TheEventCodeRowTakesTheCodeOnItsPinPadAndSwitchesTakingPart) {
    Start();
    TournamentOption* row = menu->tournamentButton.Get();
    ASSERT_NE(row, nullptr) << "the pause menu knows the content's event-code row";
    EXPECT_EQ(row, RowIn<TournamentOption>(menu->rootOptionsMenu->gameplaySubMenuCanvas));
    EXPECT_FLOAT_EQ(row->canvasGroup->alpha(), TournamentOption::DISABLED_CANVAS_ALPHA) << "not in a mission";
    EXPECT_FALSE(row->tournamentCodeButton->IsInteractable());
    menu->SetTournamentButtonEnabled(true);

    Gameplay::GameSession* session =
        Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>()->Session();
    // Taken from the running session's container, so the checks look at the same service the
    // session was given.
    auto* service = session->DependencyContainer().GetDependency<Hub::TournamentService>();
    ASSERT_NE(service, nullptr) << "injected from the session";
    // Lives until the end of the test, as the panel fetches the configuration again when it opens.
    const Smeltry::Testing::TemporaryDirectory folder("grimhollow_event_code_row");
    Smeltry::Testing::UseRemoteConfig(folder.Path(), R"({"EventActivated": true, "EventName": "Winter Cup",
        "EventDescription": "Three missions against one clock", "EventCode": "4711"})");
    Hub::TournamentService::FetchConfigs();
    ASSERT_TRUE(StepUntil([&] { return service->IsTournamentAvailable(); }));

    Pause();
    OpenSubMenu(&RootOptionsMenu::gameplayButton, &RootOptionsMenu::gameplaySubMenuCanvas);
    // Counting starts only after the fetch above has completed, so the one counted is the one the
    // panel triggers. The subscription is declared after the counter it captures by reference and
    // is therefore destroyed before it.
    int fetches = 0;
    const Smeltry::Subscription heard = Smeltry::RemoteConfigService::FetchCompleted().Add(
        [&](const Smeltry::ConfigResponse&) { ++fetches; });
    Click(row->tournamentCodeButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(row->tournamentCodeEntryCanvasAnimator); }));
    EXPECT_TRUE(Hidden(menu->rootOptionsMenu->gameplaySubMenuCanvas->canvasAnimator));
    EXPECT_TRUE(StepUntil([&] { return fetches == 1; })) << "a new fetch once the panel is in";
    EXPECT_EQ(row->codeEntryToolTip->text(), TournamentOption::INVALID_CODE_TEXT);
    EXPECT_EQ(row->tournamentDescriptionText->text(), "Three missions against one clock");

    auto* pad = row->pinPad.Get();
    ASSERT_EQ(pad->pinPadEntryElements.size(), 10u) << "the keys 0 to 9";
    // Finds each key by the value it carries and not by its place in the list, so the order of the
    // keys does not matter. A character without a key is skipped.
    auto type = [&](const std::string& code) {
        for (char digit : code) {
            for (const auto& key : pad->pinPadEntryElements) {
                if (key->elementValue == std::string(1, digit)) Click(key->button);
            }
        }
    };
    // Looks at the whole parent chain, so a component under a switched-off parent counts as not
    // shown. Generic because it is used on the pad as well as on buttons.
    auto shown = [](const auto& component) { return component->GetTrellin()->ActiveInHierarchy(); };

    // Differs from the right code only in its last digit. The tooltip already showed the
    // invalid-code text before anything was typed, so the rejection is really proved by taking
    // part staying off and the pad staying up.
    type("4712");
    EXPECT_EQ(pad->textField->text(), "4712");
    Click(pad->confirmButton);
    EXPECT_EQ(row->codeEntryToolTip->text(), TournamentOption::INVALID_CODE_TEXT);
    EXPECT_FALSE(service->IsTournamentEnabled());
    EXPECT_TRUE(shown(row->pinPad));
    EXPECT_FALSE(shown(row->enableTournamentButton));

    // Empties the field so that the next four digits stand alone and do not follow the rejected
    // ones.
    Click(pad->clearButton);
    EXPECT_EQ(pad->textField->text(), "");
    type("4711");
    Click(pad->confirmButton);
    EXPECT_EQ(row->codeEntryToolTip->text(), "CURRENT EVENT: Winter Cup");
    EXPECT_TRUE(service->IsTournamentEnabled()) << "the right code takes part at once";
    EXPECT_EQ(row->tournamentEnabledText->text(), "ENABLED: True");
    EXPECT_FALSE(shown(row->pinPad));
    EXPECT_TRUE(row->tournamentInformation->ActiveInHierarchy());
    EXPECT_TRUE(shown(row->disableTournamentButton));
    EXPECT_FALSE(shown(row->enableTournamentButton));
    // The code and the taking part are stored as separate values. Disabling only switches the
    // second one off, which is why Enable below works without typing the code again and why the
    // pad can show it at the end.
    EXPECT_EQ(SavedOptions()["remoteConfigTournamentCode"], "4711");
    EXPECT_EQ(SavedOptions()["currentTournamentEnabled"], true);

    Click(row->disableTournamentButton);
    EXPECT_EQ(row->tournamentEnabledText->text(), "ENABLED: False");
    EXPECT_TRUE(shown(row->pinPad));
    EXPECT_FALSE(row->tournamentInformation->ActiveInHierarchy());
    EXPECT_TRUE(shown(row->enableTournamentButton));
    EXPECT_EQ(SavedOptions()["currentTournamentEnabled"], false);
    Click(row->enableTournamentButton);
    EXPECT_TRUE(service->IsTournamentEnabled());
    EXPECT_TRUE(shown(row->disableTournamentButton));

    Click(row->backButton);
    ASSERT_TRUE(
        StepUntil([&] { return Shown(menu->rootOptionsMenu->gameplaySubMenuCanvas->canvasAnimator); }));
    EXPECT_TRUE(Hidden(row->tournamentCodeEntryCanvasAnimator));
    // Opens the panel a second time to see what the pad is filled with when nothing has been typed
    // since.
    Click(row->tournamentCodeButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(row->tournamentCodeEntryCanvasAnimator); }));
    EXPECT_EQ(pad->textField->text(), "4711") << "the stored code comes back on the pad";
}

// A Memories row replays its cutscene from the menu: the character introduction is there once the
// tutorial mission has been completed (the others stay locked), and pressing it leaves the mission
// for the cutscene's own scene.
TEST_F(RootOptionsMenuTest, AMemoriesRowReplaysItsCutsceneOnceItsMissionIsCompleted) {
    Start();
    const Config::MissionConfig* tutorial = nullptr;
    // Takes the first tutorial mission in the library, passing over unset references.
    for (const auto& mission : Core::CoreScene::ContentLibrary()->MissionConfigs()) {
        if (mission.Get() != nullptr && mission->IsTutorial()) {
            tutorial = mission.Get();
            break;
        }
    }
    ASSERT_NE(tutorial, nullptr) << "the sample content has a tutorial mission";
    Save::MissionDataEntry* entry =
        Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(tutorial->Guid());
    ASSERT_NE(entry, nullptr);
    // Marks the mission as completed directly in the save data, with a default time, instead of
    // playing it through.
    entry->NotifyCompletion(Save::MissionTime{});

    menu->SetButtonsToDefaultEnabledStates();
    Pause();
    Click(menu->optionsButton);
    RootOptionsMenu* options = menu->rootOptionsMenu.Get();
    ASSERT_TRUE(StepUntil([&] { return Shown(options->canvasAnimator); }));
    Click(options->memoriesButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(options->memoriesSubMenuCanvas->canvasAnimator); }));
    CutsceneOption* introduction = nullptr;
    for (auto* row :
         options->memoriesSubMenuCanvas->GetTrellin()->GetComponentsInChildren<CutsceneOption>(true)) {
        const bool unlocked = row->cutsceneId == Config::CutsceneId::CharacterIntroduction;
        // A locked row is fully transparent and cannot be pressed. The cutscene id is added to the
        // message because the loop checks several rows and a failure would not otherwise say
        // which.
        EXPECT_FLOAT_EQ(row->canvasGroup->alpha(), unlocked ? 1.0f : 0.0f)
            << static_cast<int>(row->cutsceneId);
        EXPECT_EQ(row->button->IsInteractable(), unlocked) << static_cast<int>(row->cutsceneId);
        if (unlocked) introduction = row;
    }
    ASSERT_NE(introduction, nullptr);

    Click(introduction->button);
    // Both conditions are needed: the entry point may already exist while the scene change is
    // still under way.
    ASSERT_TRUE(StepUntil([] {
        return Smeltry::FindObjectOfType<Cutscene::CutsceneEntryPoint>() != nullptr &&
               !Core::Loading::SceneLoader::IsChangingScene();
    })) << "the cutscene's scene comes in";
    EXPECT_EQ(Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>(), nullptr)
        << "the mission is gone";
    EXPECT_FALSE(menu->IsOpen());
}

// The session of a mission starting behind the pause menu (the headset taken off while the mission
// is still being set up) leaves the menu its input: the game rig's takes over when the menu closes.
using GameSessionTest = RootOptionsMenuTest;

TEST_F(GameSessionTest, AStartBehindThePauseMenuLeavesTheMenuItsInputUntilItCloses) {
    // Start would wait until the player stands at a node, which is past the moment this test is
    // about, so the run is begun by hand.
    RunOptions options;
    options.dataPath = data.string();
    options.mission = "Game/Configs/Missions/Quarry.asset.json";
    ASSERT_TRUE(BeginRun(options));
    started = true;
    Gameplay::GameSession* session = nullptr;
    // Stops as soon as the session is initialised, and keeps it for the checks below. At this
    // point the session exists but has not yet enabled the game's input.
    ASSERT_TRUE(StepUntil([&] {
        const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
        session = controller != nullptr ? controller->Session() : nullptr;
        return session != nullptr && session->IsInitialized();
    }));
    const auto* access =
        session->DependencyContainer().GetDependency<Gameplay::IPlayerInputConsumerAccessService>();
    const Smeltry::Ref<Core::Input::InputConsumer> game(access->InputConsumer());
    ASSERT_FALSE(game->Enabled()) << "held back until the session starts";
    menu = PauseMenu::Instance();
    // The headset comes off as the rig shows, behind the loading screen's fade.
    ASSERT_TRUE(StepUntil([&] { return game->GetTrellin()->ActiveInHierarchy(); }));
    Smeltry::Application::Step();
    Smeltry::VendorRuntime::SetUserPresent(false);
    bool startedBeforeTheMenu = false;
    ASSERT_TRUE(StepUntil([&] {
        // Overwritten on every frame, so the value that remains belongs to the frame in which the
        // menu finished opening. Had the session started by then, the rest would no longer test a
        // start behind the menu.
        startedBeforeTheMenu = game->Enabled();
        return menu->IsOpen() && !menu->IsTransitioning();
    }));
    Smeltry::VendorRuntime::SetUserPresent(true);
    ASSERT_FALSE(startedBeforeTheMenu);
    // The menu has a rig and an input consumer of its own, separate from the game's; the test is
    // about which of the two is active.
    Core::Input::InputConsumer* pause = menu->pauseMenuPlayerRig->InputConsumer();
    // True only if there is at least one UI map and none of them is disabled. Without the flag, a
    // player with no UI maps at all would pass.
    auto uiMapsOn = [pause] {
        bool any = false;
        for (const auto& map : pause->MapwrightPlayer()->maps()) {
            if (map.categoryId != Core::Input::MapwrightConsts::Categories::UI) continue;
            if (!map.enabled) return false;
            any = true;
        }
        return any;
    };
    ASSERT_TRUE(uiMapsOn());

    // The set-up goes on behind the menu: its session starts while the menu is open.
    bool startedBehindTheMenu = false;
    // Steps all 288 frames and does not stop at the start, so the checks below also cover the time
    // after it. The player having a current node is taken as the sign that the session has
    // started, and once seen it is remembered.
    for (int frame = 0; frame < 72 * 4; ++frame) {
        Smeltry::Application::Step();
        const auto* movement =
            session->DependencyContainer().GetDependency<Gameplay::PlayerMovementService>();
        if (movement != nullptr && movement->CurrentNode() != nullptr) startedBehindTheMenu = true;
    }
    ASSERT_TRUE(menu->IsOpen());
    // The session's start must not have enabled the game's input while the menu is open; that
    // waits for Continue.
    EXPECT_FALSE(game->Enabled());
    EXPECT_TRUE(pause->IsActive());
    EXPECT_TRUE(uiMapsOn()) << "the menu's pointer still clicks";

    Click(menu->continueButton);
    ASSERT_TRUE(StepUntil([this] { return !menu->IsOpen(); }));
    EXPECT_TRUE(game->Enabled()) << "the game rig takes its input back";
    // Confirms that the start really fell within the time the menu was open. Otherwise the game's
    // input being off would have shown nothing.
    EXPECT_TRUE(startedBehindTheMenu);
}

}  // namespace
}  // namespace Grimhollow
