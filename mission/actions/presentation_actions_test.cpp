#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "engine/async/async.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "foundation/actions/abstract_action_collection.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/credits/credits_animator.h"
#include "mission/actions/camera_fade_action.h"
#include "mission/actions/change_camera_properties.h"
#include "mission/actions/credits_animator_action.h"
#include "mission/actions/display_game_logo_action.h"
#include "mission/actions/scene_exit_test_support.h"
#include "mission/actions/show_player_hud_action.h"
#include "mission/session/end_session_service.h"
#include "story/actions/cutscene_action.h"
#include "story/actions/cutscene_activate_action.h"
#include "story/actions/cutscene_end_action.h"
#include "story/actions/load_invitational_cutscene_action.h"
#include "story/cutscenes/cutscene_control.h"
#include "story/cutscenes/cutscene_scene.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {
namespace {

using Tarsk::Utils::AsyncActions::ActionContext;
using Tarsk::Utils::AsyncActions::ActionSequence;

// A cutscene scene's session (hub mode, as cutscenes run) over the game's core scene.
class CutsceneFixture : public Testing::SceneExitFixture {
  protected:
    void SetUp() override {
        SceneExitFixture::SetUp();
        MakeSession(GameMode::Hub);
        end = Service<EndSessionService>();
    }
    template <class T>
    T* AddStep(ActionSequence* sequence, const std::string& name) {
        return Smeltry::Trellin::Create(name, sequence->GetTransform())->AddComponent<T>();
    }
    template <class T>
    T* MakeAction() {
        auto* action = Smeltry::Trellin::Create("Action")->AddComponent<T>();
        session->DependencyContainer().InjectTo(action);
        return action;
    }
    static void Exec(Tarsk::Utils::AsyncActions::IAction& action) {
        ActionContext context;
        action.Exec(context);
    }
    Smeltry::SharedTask<> Exec(Tarsk::Utils::AsyncActions::IAsyncAction& action) {
        return action.Exec(ActionContext()).Start(runner.Get());
    }

    Smeltry::Ref<EndSessionService> end;
};

class CutsceneEndActionTest : public CutsceneFixture {};

TEST_F(CutsceneEndActionTest, ACutsceneNodeSwapsTheRigWaitsForTheTimelineThenEndsTheSessionAndLoadsTheHub) {
    Smeltry::Trellin* cutsceneRig = Smeltry::Trellin::Create("CutsceneRig");
    cutsceneRig->SetActive(false);
    auto* control = Smeltry::Trellin::Create("Timeline")->AddComponent<Cutscene::CutsceneControl>();
    int started = 0;
    auto heard = control->OnCutsceneStarted.Add([&] { ++started; });
    auto* node = Smeltry::Trellin::Create("Node")->AddComponent<ActionSequence>();
    AddStep<CutsceneActivateAction>(node, "Activate")->cutscenePlayerRig = cutsceneRig;
    AddStep<CutsceneAction>(node, "Play")->cutsceneControl = control;
    AddStep<CutsceneEndAction>(node, "End");
    session->DependencyContainer().InjectToSceneObjects(true);
    session->Start();
    Earn();

    node->Exec(ActionContext()).Forget(runner.Get());
    EXPECT_TRUE(cutsceneRig->ActiveSelf());
    EXPECT_FALSE(player->GetTrellin()->ActiveSelf()) << "the player's rig makes way for the cutscene's";
    EXPECT_EQ(started, 1);
    RunFrames(16);
    EXPECT_FALSE(end->HasSessionEnded()) << "the timeline holds the next step";

    control->EndPlayback();
    RunFrames(1);
    EXPECT_TRUE(end->HasSessionEnded());
    EXPECT_TRUE(Core::Loading::SceneLoader::IsChangingScene());
    ASSERT_TRUE(RunUntilSceneChanged());
    EXPECT_TRUE(log.Contains("Hub reached"));
    EXPECT_TRUE(Saved()) << "the hub's clean-up saves";
    EXPECT_THROW(end->RequestDestroySession(), Smeltry::InvalidOperationException)
        << "the change's clean-up destroyed the session";
}

TEST_F(CutsceneEndActionTest, OnceTheSessionHasEndedBothWaysOutOfACutsceneDoNothing) {
    auto* toHub = MakeAction<CutsceneEndAction>();
    auto* toInvitational = MakeAction<LoadInvitationalCutsceneAction>();
    end->RequestEndSession();
    Exec(*toHub);
    Exec(*toInvitational);
    RunFrames(2);
    EXPECT_FALSE(Core::Loading::SceneLoader::IsChangingScene());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

class LoadInvitationalCutsceneActionTest : public CutsceneFixture {};

TEST_F(LoadInvitationalCutsceneActionTest,
       EndsTheSessionAndLeavesForTheInvitationalIntroductionDestroyingItOnTheWay) {
    auto* action = MakeAction<LoadInvitationalCutsceneAction>();
    Earn();
    Exec(*action);
    EXPECT_TRUE(end->HasSessionEnded()) << "before the action returns";
    EXPECT_EQ(Cutscene::CutsceneScene::LastRequested(), Config::CutsceneId::InvitationIntroduction);
    ASSERT_TRUE(RunUntilSceneChanged());
    EXPECT_TRUE(Saved());
    EXPECT_THROW(end->RequestDestroySession(), Smeltry::InvalidOperationException);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

class CutsceneActionTest : public CutsceneFixture {};

TEST_F(CutsceneActionTest, WaitsForTheTimelinesStopAndStaysFinishedForALaterRun) {
    auto* control = Smeltry::Trellin::Create("Timeline")->AddComponent<Cutscene::CutsceneControl>();
    auto* action = MakeAction<CutsceneAction>();
    action->cutsceneControl = control;
    const Smeltry::SharedTask<> first = Exec(*action);
    RunFrames(3);
    EXPECT_FALSE(first.IsCompleted());
    control->EndPlayback();
    RunFrames(1);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_TRUE(action->isFinished);

    const Smeltry::SharedTask<> second = Exec(*action);
    EXPECT_TRUE(second.IsCompleted()) << "the flag is never cleared";
}

class DisplayGameLogoActionTest : public CutsceneFixture {};

TEST_F(DisplayGameLogoActionTest,
       TheLogoSettlesFromAboveNearerAndLargerWhileItFadesUpOverTwoAndAHalfSeconds) {
    Smeltry::Trellin* logoObject = Smeltry::Trellin::Create("Logo");
    logoObject->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    logoObject->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* sprite = logoObject->AddComponent<Smeltry::SpriteRenderer>();
    Smeltry::Trellin* actionObject = Smeltry::Trellin::Create("Action");
    actionObject->SetActive(false);
    auto* action = actionObject->AddComponent<DisplayGameLogoAction>();
    action->logo = sprite;
    actionObject->SetActive(true);
    EXPECT_FALSE(logoObject->ActiveSelf()) << "hidden until its step";

    const Smeltry::SharedTask<> shown = Exec(*action);
    EXPECT_TRUE(logoObject->ActiveSelf());
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
    EXPECT_NEAR(glm::distance(logoObject->GetTransform()->LocalScale(), glm::vec3(2.3f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(logoObject->GetTransform()->LocalPosition(), glm::vec3(1.0f, 2.5f, 3.2f)), 0.0f,
                1e-5f);
    RunFrames(19);
    EXPECT_FALSE(shown.IsCompleted());
    RunFrames(2);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    EXPECT_NEAR(glm::distance(logoObject->GetTransform()->LocalScale(), glm::vec3(2.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(logoObject->GetTransform()->LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f,
                1e-5f);
}

class CameraFadeActionTest : public CutsceneFixture {};

TEST_F(CameraFadeActionTest, FadingInOpensTheEyesAndOtherwiseTheViewGoesBlackOverTheFadesDuration) {
    Core::Cameras::CameraBlackout* blackout = Core::Cameras::HeadsetCamera::Instance()->CameraBlackout();
    ASSERT_NE(blackout, nullptr);
    struct Case {
        bool fadingIn;
        float opacity;
    };
    for (const Case& c : {Case{false, 1.0f}, Case{true, 0.0f}}) {
        blackout->SetOtherOpacity(1.0f - c.opacity);
        auto* action = MakeAction<CameraFadeAction>();
        action->fadingIn = c.fadingIn;
        action->fadeDuration = 0.25f;
        const Smeltry::SharedTask<> fade = Exec(*action);
        RunFrames(1);
        EXPECT_NEAR(blackout->OtherOpacity(), 0.5f, 1e-5f) << c.fadingIn;
        RunFrames(2);
        EXPECT_TRUE(fade.IsCompleted()) << c.fadingIn;
        EXPECT_FLOAT_EQ(blackout->OtherOpacity(), c.opacity) << c.fadingIn;
    }
}

class ChangeCameraPropertiesTest : public CutsceneFixture {};

TEST_F(ChangeCameraPropertiesTest, AppliesTheOverridesToTheHeadsetsCamera) {
    auto* action = MakeAction<ChangeCameraProperties>();
    action->cameraProperties.overrideNearClip = true;
    action->cameraProperties.nearClipPlane = 0.02f;
    Exec(*action);
    EXPECT_FLOAT_EQ(Core::Cameras::HeadsetCamera::CurrentCamera()->nearClipPlane(), 0.02f);
}

class CreditsAnimatorActionTest : public CutsceneFixture {};

TEST_F(CreditsAnimatorActionTest, ShowsTheCreditsCanvasAtOnceAndGoesOnTheFrameAfterTheCreditsEnd) {
    Smeltry::Trellin* menu = Smeltry::Trellin::Create("Credits");
    menu->SetActive(false);
    auto* canvasAnimator = menu->AddComponent<Hub::UI::CanvasAnimator>();
    canvasAnimator->canvasGroup = menu->AddComponent<Smeltry::CanvasGroup>();
    canvasAnimator->canvas = menu->AddComponent<Smeltry::Canvas>();
    canvasAnimator->canvasCollider = menu->AddComponent<Smeltry::BoxCollider>();
    canvasAnimator->startsHidden = true;
    menu->SetActive(true);
    RunFrames(1);
    auto* action = MakeAction<CreditsAnimatorAction>();
    action->canvasAnimator = canvasAnimator;
    action->creditsAnimator = menu->AddComponent<UI::PauseMenu::Credits::CreditsAnimator>();
    const Smeltry::SharedTask<> credits = Exec(*action);
    EXPECT_FLOAT_EQ(canvasAnimator->canvasGroup->alpha(), 1.0f) << "shown at once";
    EXPECT_FALSE(credits.IsCompleted()) << "the credits hold before and after they run";
    // No panel to scroll: they end after their two holds of real time.
    const float start = Smeltry::Time::unscaledTime();
    ASSERT_TRUE(RunUntil([&] { return credits.IsCompleted(); }, 72 * 6));
    EXPECT_GE(Smeltry::Time::unscaledTime() - start,
              2.0f * UI::PauseMenu::Credits::CreditsAnimator::kHoldSeconds - 0.05f);
}

class ShowPlayerHudActionTest : public CutsceneFixture {};

TEST_F(ShowPlayerHudActionTest, OnlyReportsItselfAsObsolete) {
    auto* action = MakeAction<ShowPlayerHudAction>();
    Exec(*action);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"PlayerHUD no longer exist. Please remove this Node Action"});
}

}  // namespace
}  // namespace Grimhollow::Gameplay::NavNodes::Actions
