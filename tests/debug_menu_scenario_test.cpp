/*
 * Runs the sample mission through the headless runner, with the debug menu switched on or off, and
 * drives the menu as a developer would. An input script supplies the summoning presses, and after
 * that the tests invoke the buttons' click events directly and look at rigs, rows, pages and the
 * captured log. Which rig the player is in is read from the parents of the current headset camera,
 * so a lookup made before the menu opens gives a different rig from one made after it. The helpers
 * that read rows need the menu to exist, which is the case only in runs started with it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "core/cameras/headset_camera.h"
#include "core/input/input_consumer.h"
#include "core/loading/scene_loader.h"
#include "core/save/save_game_data.h"
#include "core/vr/vr_player_rig.h"
#include "debug/debug_player_head_height_calibrator.h"
#include "debug/grimhollow_debug_actions.h"
#include "debug/grimhollow_debug_menu_summoner.h"
#include "debug/menu/button_list.h"
#include "debug/menu/debug_log_page.h"
#include "debug/menu/debug_menu.h"
#include "debug/menu/debug_menu_actions_page.h"
#include "debug/menu/email_page.h"
#include "debug/menu/information_page.h"
#include "debug/menu/inspector_page.h"
#include "debug/vr_srp_batcher_profiler.h"
#include "engine/app/application.h"
#include "engine/app/platform.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Grimhollow {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDebugMenuMission = "Game/Configs/Missions/Quarry.asset.json";
constexpr const char* kDebugMenuMissionScene = "Game/Scenes/Missions/Quarry_Phase1";
// Adjacent string literals are joined, so the macro has to expand to a literal. The path starts at
// the source directory, which makes it independent of where the test is run from.
constexpr const char* kSummonScript = GRIMHOLLOW_SOURCE_DIR "/content/Input/Scripts/DebugMenuSummon.json";

// A developer's run of the real game: the runner's --debug-menu with the docs' summoning script, in
// the sample mission, whose player rig carries the headset camera from its start.
class DebugMenuScenarioTest : public ::testing::Test {
  protected:
    // Called by the tests themselves instead of being a SetUp, because the menu option and the
    // script differ between them. A failed assertion in here returns to the test without ending
    // it, and the flag then stays false so that TearDown ends no run.
    void Begin(bool debugMenu, const std::string& script) {
        data = fs::temp_directory_path() /
               ("grimhollow_debug_menu_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
        RunOptions options;
        options.dataPath = data.string();
        options.debugMenu = debugMenu;
        options.inputScript = script;
        options.mission = kDebugMenuMission;
        ASSERT_TRUE(BeginRun(options));
        started = true;
    }
    void TearDown() override {
        if (started) {
            EXPECT_EQ(EndRun(), 0) << ::testing::PrintToString(log.Errors());
        }
        fs::remove_all(data);
    }
    // Checks before each step and once after the last, so nothing is stepped when the condition
    // already holds. The default limit is 72 * 40 = 2880 frames.
    template <class F>
    static bool StepUntil(F done, int frames = 72 * 40) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Smeltry::Application::Step();
        }
        return done();
    }
    // Steps to the frame the mission's scene opens, past the landing page's logos and questions, and
    // gives the time then: the summoning script counts from it.
    static float MissionSceneOpened() {
        // An EXPECT, since GoogleTest's ASSERT macros can only be used in functions that return
        // void. On a timeout the time is still returned and the test goes on with a recorded
        // failure.
        EXPECT_TRUE(StepUntil(
            [] { return Smeltry::SceneManager::GetSceneByPath(kDebugMenuMissionScene).IsValid(); }, 72 * 40));
        return Smeltry::Time::unscaledTime();
    }
    // Answers which rig has the view now by going up from the current camera. Gives null while
    // there is no camera or it sits outside a player rig.
    static Core::VR::Rig::VrPlayerRig* RigWithTheCamera() {
        Smeltry::Camera* camera = Core::Cameras::HeadsetCamera::CurrentCamera();
        return camera != nullptr ? camera->GetComponentInParent<Core::VR::Rig::VrPlayerRig>() : nullptr;
    }
    // The rows the actions page shows, by their text.
    static std::vector<Smeltry::Button*> Rows(std::vector<std::string>* texts = nullptr) {
        std::vector<Smeltry::Button*> rows;
        auto& menu = VORN::DebugMenu::DebugMenu::Instance();
        Smeltry::Button* rowTemplate = menu.actionsPage->buttonList->actionButtonTemplate.Get();
        Smeltry::Transform* container = rowTemplate->GetTransform()->Parent();
        for (int i = 0; i < container->ChildCount(); ++i) {
            Smeltry::Trellin* row = container->GetChild(i)->GetTrellin();
            // The rows are siblings of the template they are made from, so the template must be
            // skipped, as must rows that are switched off.
            if (row == rowTemplate->GetTrellin() || !row->ActiveSelf()) continue;
            rows.push_back(row->GetComponent<Smeltry::Button>());
            // Texts are appended in step with the returned buttons, so the same index refers to
            // the same row as long as the caller passes an empty vector.
            if (texts != nullptr) texts->push_back(row->GetComponentInChildren<Smeltry::Text>(true)->text());
        }
        return rows;
    }
    static bool Click(const std::string& text) {
        for (Smeltry::Button* row : Rows()) {
            if (row->GetTrellin()->GetComponentInChildren<Smeltry::Text>(true)->text() != text) continue;
            // Returns straight after the click: it may replace the page's rows, and the remaining
            // pointers in the list would then be stale. The text must match in full, including a
            // folder's arrow.
            row->onClick.Invoke();
            return true;
        }
        return false;
    }

    fs::path data;
    bool started = false;
    Smeltry::Testing::LogCapture log;
};

TEST_F(DebugMenuScenarioTest, ThreeQuickPressesSwapToTheDebugRigAndACalibratorChoiceSwapsBack) {
    Begin(true, kSummonScript);
    const float opened = MissionSceneOpened();
    ASSERT_TRUE(StepUntil([] {
        return Smeltry::SceneManager::GetSceneByPath(kDebugMenuMissionScene).IsValid() &&
               !Core::Loading::SceneLoader::IsChangingScene() && RigWithTheCamera() != nullptr;
    }));
    auto& menu = VORN::DebugMenu::DebugMenu::Instance();
    EXPECT_FALSE(menu.IsShown());
    // Taken before the menu opens, because the same lookup gives the debug rig once the camera has
    // moved over.
    const Smeltry::Ref<Core::VR::Rig::VrPlayerRig> playerRig(RigWithTheCamera());
    auto* summoner = menu.GetTrellin()->GetComponent<Debug::GrimhollowDebugMenuSummoner>();
    ASSERT_NE(summoner, nullptr);
    // The presses come 2.35, 2.75 and 3.15 s after the mission's scene opened.
    ASSERT_LT(Smeltry::Time::unscaledTime(), opened + 2.3f);
    ASSERT_TRUE(StepUntil([&menu] { return menu.IsShown(); }, 72 * 8));
    // The second press comes at 2.75 s, so a menu that opened after two presses would fail here.
    // The limit lies 0.05 s before the third.
    EXPECT_GE(Smeltry::Time::unscaledTime(), opened + 3.1f);

    Smeltry::Trellin* debugRig = summoner->debugMenuPlayerRig.Get();
    EXPECT_TRUE(debugRig->ActiveSelf());
    EXPECT_FALSE(playerRig->GetTrellin()->ActiveSelf());
    // The debug rig must stand exactly where the player's does, in position and rotation, so that
    // the view doesn't jump at the swap.
    EXPECT_EQ(debugRig->GetTransform()->Position(), playerRig->GetTransform()->Position());
    EXPECT_EQ(debugRig->GetTransform()->Rotation(), playerRig->GetTransform()->Rotation());
    EXPECT_TRUE(summoner->debugMenuPlayerRigInputConsumer->IsExclusive());
    EXPECT_FALSE(playerRig->GetTrellin()->GetComponent<Core::Input::InputConsumer>()->IsActive());
    // The rigs are swapped by the time the menu shows, but the camera is looked for under the
    // debug rig only after one more frame.
    Smeltry::Application::Step();
    EXPECT_EQ(RigWithTheCamera(), debugRig->GetComponent<Core::VR::Rig::VrPlayerRig>());

    std::vector<std::string> root;
    Rows(&root);
    for (const char* folder : {"Achievement \u25B6", "System \u25B6", "Cutscenes \u25B6", "Cheats \u25B6",
                               "Calibrate Player Height \u25B6"}) {
        EXPECT_NE(std::find(root.begin(), root.end(), folder), root.end()) << folder;
    }

    // The graphics registration made the batcher profiler under the headset camera.
    EXPECT_NE(Smeltry::FindObjectOfType<Debug::VRSrpBatcherProfiler>(), nullptr);

    ASSERT_TRUE(Click("Calibrate Player Height \u25B6"));
    // The height's row is there as soon as the folder has been clicked; no frame is stepped in
    // between. Choosing it closes the menu and sets the calibrator's local height in metres, 175
    // cm giving 1.75.
    ASSERT_TRUE(Click("175cm"));
    EXPECT_FALSE(menu.IsShown());
    auto* calibrator = Smeltry::FindObjectOfType<Debug::DebugPlayerHeadHeightCalibrator>();
    ASSERT_NE(calibrator, nullptr);
    EXPECT_FLOAT_EQ(calibrator->GetTransform()->LocalPosition().y, 1.75f);
    EXPECT_TRUE(playerRig->GetTrellin()->ActiveSelf());
    EXPECT_FALSE(debugRig->ActiveSelf());
    // The swap back completes at the end of the frame: the player's rig reads from the next one.
    Smeltry::Application::Step();
    EXPECT_FALSE(summoner->debugMenuPlayerRigInputConsumer->IsExclusive());
    EXPECT_TRUE(playerRig->GetTrellin()->GetComponent<Core::Input::InputConsumer>()->IsActive());
}

TEST_F(DebugMenuScenarioTest, EndMissionCompletesTheMissionThePlayerIsIn) {
    Begin(true, kSummonScript);
    ASSERT_TRUE(StepUntil([] {
        return Smeltry::SceneManager::GetSceneByPath(kDebugMenuMissionScene).IsValid() &&
               !Core::Loading::SceneLoader::IsChangingScene() && RigWithTheCamera() != nullptr;
    }));
    // The log must not have the line yet, or the wait below would be met without the action having
    // done anything.
    ASSERT_FALSE(log.Contains("The mission ended: Completed"));
    // Calls the action itself and not its row, so the menu needn't be summoned for this.
    Debug::GrimhollowDebugActions::EndMission();
    EXPECT_TRUE(StepUntil([this] { return log.Contains("The mission ended: Completed"); }, 72 * 2));
    // Lets a scene change that is under way finish before TearDown ends the run.
    EXPECT_TRUE(StepUntil([] { return !Core::Loading::SceneLoader::IsChangingScene(); }));
}

TEST_F(DebugMenuScenarioTest, APlayersRunHasNoDebugMenuAndTheSummonKeyDoesNothing) {
    Begin(false, kSummonScript);
    const float opened = MissionSceneOpened();
    // The same script's last press is at 3.15 s, so by 3.9 s the whole summoning has been played
    // and had time to act.
    ASSERT_TRUE(StepUntil([opened] { return Smeltry::Time::unscaledTime() > opened + 3.9f; }));
    // Asks HasInstance because Instance gives a reference, which can't stand for a missing menu.
    // The summoner is searched for among inactive objects as well, so one that is merely switched
    // off would be found.
    EXPECT_FALSE(VORN::DebugMenu::DebugMenu::HasInstance());
    EXPECT_EQ(Smeltry::FindObjectOfType<Debug::GrimhollowDebugMenuSummoner>(true), nullptr);
}

// The menu's template carries the tab pages: a warning logged while the log page is hidden is a
// row with the warning icon on the first frame the page shows, and from it a report goes out as one
// link; the information page lists the build and the device; the inspector lists the scene.
TEST_F(DebugMenuScenarioTest, TheTabPagesOfTheMenusTemplateShowTheLogTheDeviceAndTheScene) {
    Begin(true, "");
    ASSERT_TRUE(StepUntil([] {
        return Smeltry::SceneManager::GetSceneByPath(kDebugMenuMissionScene).IsValid() &&
               !Core::Loading::SceneLoader::IsChangingScene();
    }));
    auto& menu = VORN::DebugMenu::DebugMenu::Instance();
    auto* logPage = menu.GetPage<VORN::DebugMenu::DebugLogPage>();
    ASSERT_NE(logPage, nullptr);
    ASSERT_NE(menu.GetPage<VORN::DebugMenu::InformationPage>(), nullptr);
    ASSERT_NE(menu.GetPage<VORN::DebugMenu::InspectorPage>(), nullptr);
    Smeltry::Debug::LogWarning("The quarry gate creaks");
    // A few frames with the page hidden, so that a row made late would still be noticed.
    for (int i = 0; i < 3; ++i) Smeltry::Application::Step();
    EXPECT_TRUE(logPage->AllLogs().empty()) << "rows are made only while the page shows";

    // Opened directly, without the summoner, so this test needs no key presses and no swap of
    // rigs.
    menu.Show();
    logPage->TabButton()->onClick.Invoke();
    Smeltry::Application::Step();
    VORN::DebugMenu::LogEntryElement* row = nullptr;
    // The page may hold other messages of the run, so the row is found by its text; the last match
    // is kept.
    for (const auto& held : logPage->AllLogs()) {
        if (held->TextComponent()->text() == "The quarry gate creaks") row = held.Get();
    }
    ASSERT_NE(row, nullptr);
    ASSERT_NE(logPage->warningIcon.Get(), nullptr);
    EXPECT_EQ(row->IconComponent()->sprite(), logPage->warningIcon.Get());
    EXPECT_TRUE(row->GetTrellin()->ActiveInHierarchy());

    // The click on the row chooses the entry that the mail button then reports, so it has to come
    // first. The mail itself is sent from a third button, on the email page.
    row->ButtonComponent()->onClick.Invoke();
    logPage->emailStackTraceButton->onClick.Invoke();
    auto* email = menu.GetPage<VORN::DebugMenu::EmailPage>();
    ASSERT_NE(email, nullptr);
    email->sendEmailButton->onClick.Invoke();
    ASSERT_FALSE(Smeltry::Platform::OpenedURLs().empty());
    // The newest link is the report's, and back() needs the check above that there is one.
    const std::string link = Smeltry::Platform::OpenedURLs().back();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(
        link.rfind(
            "mailto:qa@grimhollow.example?subject=Smeltry%20DebugMenu%20has%20reported%20a%20log.&body=", 0),
        0u)
        << link;
    // The body is percent-encoded: %20 is a space and %3A a colon, so the message has to be looked
    // for in that form.
    EXPECT_NE(link.find("The%20quarry%20gate%20creaks"), std::string::npos);
    EXPECT_NE(link.find("Supports%20Location%20Service%3A%20"), std::string::npos) << "the device block";

    auto* information = menu.GetPage<VORN::DebugMenu::InformationPage>();
    information->TabButton()->onClick.Invoke();
    information->deviceInfoButton->onClick.Invoke();
    EXPECT_GT(information->deviceInfoPage->container->GetTransform()->ChildCount(), 26 * 2);

    auto* inspector = menu.GetPage<VORN::DebugMenu::InspectorPage>();
    inspector->TabButton()->onClick.Invoke();
    // The page gets one frame after its tab is chosen before its scene view is asked for. That
    // press must leave exactly one view on the stack.
    Smeltry::Application::Step();
    inspector->sceneViewButton->onClick.Invoke();
    ASSERT_EQ(inspector->stack->Views().size(), 1u);
    menu.Hide();
}

}  // namespace
}  // namespace Grimhollow
