/*
 * Tests the cutscene row's unlock threshold and its replay. The first test toggles the row around
 * the fifteenth task and reads the result from its canvas group and button. The second clicks
 * twice with a session service injected, then once on a fresh row without one, and counts session
 * ends and scene loads. It runs real scene changes, so it loads the core scene first and resets
 * the loader and core scene at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/loading/scene_loader.h"
#include "core/startup/core_scene.h"
#include "core/startup/entry_points.h"
#include "engine/data/json_utility.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "foundation/di/dependency_container.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/options/cutscene_option.h"
#include "ingame_ui/options/options_test_support.h"
#include "mission/session/end_session_service.h"
#include "story/cutscenes/cutscene_scene.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {
namespace {

// Builds rows by hand and writes task progress straight into the save singleton.
class CutsceneOptionTest : public Testing::OptionsFixture {
  protected:
    // The row starts inactive, so its fields are in place before OnEnable evaluates the lock; a
    // test activates it when the save is ready.
    CutsceneOption* MakeRow(Config::CutsceneId id) {
        Smeltry::Trellin* object = MakeInactive("Cutscene");
        auto* row = object->AddComponent<CutsceneOption>();
        row->cutsceneId = id;
        row->button = object->AddComponent<Smeltry::Button>();
        row->canvasGroup = object->AddComponent<Smeltry::CanvasGroup>();
        Smeltry::Trellin* panel = Smeltry::Trellin::Create("Panel", object->GetTransform());
        auto* animator = panel->AddComponent<Hub::UI::CanvasAnimator>();
        animator->canvasGroup = panel->AddComponent<Smeltry::CanvasGroup>();
        row->loadCutsceneCanvasAnimator = animator;
        return row;
    }
    static void CompleteTasks(int count) {
        std::string list;
        // The ids are distinct, with a comma before each but the first: a count of 2 gives
        // "t0","t1".
        for (int i = 0; i < count; ++i) list += (i > 0 ? ",\"t" : "\"t") + std::to_string(i) + "\"";
        Smeltry::JsonUtility::FromJsonOverwrite("{\"completeTasks\":[" + list + "]}",
                                                Save::SaveGameData::Instance()->MissionTaskData());
    }
};

TEST_F(CutsceneOptionTest, TheInvitationRowShowsFromTheFifteenthCompletedTask) {
    CutsceneOption* row = MakeRow(Config::CutsceneId::InvitationIntroduction);
    CompleteTasks(14);
    row->GetTrellin()->SetActive(true);
    EXPECT_EQ(row->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(row->button->interactable());
    // The lock is evaluated in OnEnable, so the row must go off and on again to notice the
    // fifteenth task.
    row->GetTrellin()->SetActive(false);
    CompleteTasks(15);
    row->GetTrellin()->SetActive(true);
    EXPECT_EQ(row->canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(row->button->interactable());
}

// Pressing twice during the fade would end the session twice, which throws; without a session
// (a scene opened on its own) there is nothing to end.
TEST_F(CutsceneOptionTest, ASecondPressDuringTheFadeIsIgnoredAndNoSessionIsNoFault) {
    // The replay loads its scene set from the game's content, as the running game does.
    Core::AutoStarter::SetIsGameRunningStandalone(false);
    ASSERT_TRUE(
        Smeltry::SceneManager::LoadScene(Core::CoreScene::SCENE_PATH, Smeltry::LoadSceneMode::Additive)
            .IsValid());
    ASSERT_NE(Core::CoreScene::ContentLibrary(), nullptr);
    bool destroyed = false;
    int ends = 0;
    // The two callbacks record what the row asks of the service: how often the session ended and
    // whether it was destroyed.
    auto service = std::make_unique<EndSessionService>([&] { ++ends; }, [&] { destroyed = true; });
    Sockwell::DependencyContainer container;
    // The container gets a raw pointer; the unique_ptr keeps ownership and must outlive the
    // replay.
    container.Add(service.get());
    CutsceneOption* row = MakeRow(Config::CutsceneId::InvitationIntroduction);
    CompleteTasks(15);
    row->GetTrellin()->SetActive(true);
    container.InjectTo(row);
    // The click handler is added in Start, so a frame has to pass before the button is pressed.
    RunFrames(1);
    // The load counter is static, so the test compares against its value before the click instead
    // of expecting an absolute number.
    const int before = Cutscene::CutsceneScene::LoadRequests();
    row->button->onClick.Invoke();
    row->button->onClick.Invoke();
    // The flag is set before the coroutine's first wait, so it is already visible here without
    // running a frame.
    EXPECT_TRUE(row->IsLoading());
    // The row goes with the scene it was in once the cutscene's scene is in.
    const Smeltry::Ref<CutsceneOption> first(row);
    // The row may be destroyed by the scene change before its flag is cleared, so either outcome
    // counts as finished, provided that the loader is idle too.
    ASSERT_TRUE(RunUntil(
        [&] {
            return (first.Get() == nullptr || !first->IsLoading()) &&
                   !Core::Loading::SceneLoader::IsChangingScene();
        },
        200));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Cutscene::CutsceneScene::LoadRequests(), before + 1);
    EXPECT_TRUE(destroyed) << "the change's clean-up destroys the session";

    // This row is never injected, so its session service stays null and Replay goes straight on to
    // the load.
    const Smeltry::Ref<CutsceneOption> alone(MakeRow(Config::CutsceneId::InvitationIntroduction));
    alone->GetTrellin()->SetActive(true);
    RunFrames(1);
    alone->button->onClick.Invoke();
    ASSERT_TRUE(RunUntil(
        [&] {
            return (alone.Get() == nullptr || !alone->IsLoading()) &&
                   !Core::Loading::SceneLoader::IsChangingScene();
        },
        200));
    // One more load than after the first replay: the missing session does not stop the cutscene.
    EXPECT_EQ(Cutscene::CutsceneScene::LoadRequests(), before + 2);
    EXPECT_EQ(ends, 1) << "no session, nothing to end";
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    service.reset();
    Core::Loading::SceneLoader::Reset();
    Core::CoreScene::Reset();
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
