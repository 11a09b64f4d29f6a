/*
 * Checks the actions that change what the player sees in a cutscene: the logo, the fade to and
 * from black, the camera's clip plane and the credits. Each test wires an action by hand, starts
 * it with Exec and compares the state right after the call, part of the way through and at the
 * end. Frames last 0.125 s, so a count of frames is a time. The returned task tells when the step
 * lets the cutscene go on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/headset_camera.h"
#include "engine/async/async.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/credits/credits_animator.h"
#include "mission/actions/camera_fade_action.h"
#include "mission/actions/change_camera_properties.h"
#include "mission/actions/credits_animator_action.h"
#include "mission/actions/cutscene_session_test_support.h"
#include "mission/actions/display_game_logo_action.h"
#include "mission/actions/show_player_hud_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {
namespace {

using Testing::CutsceneFixture;

class DisplayGameLogoActionTest : public CutsceneFixture {};

TEST_F(DisplayGameLogoActionTest,
       TheLogoSettlesFromAboveNearerAndLargerWhileItFadesUpOverTwoAndAHalfSeconds) {
    Smeltry::Trellin* logoObject = Smeltry::Trellin::Create("Logo");
    logoObject->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    logoObject->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* sprite = logoObject->AddComponent<Smeltry::SpriteRenderer>();
    Smeltry::Trellin* actionObject = Smeltry::Trellin::Create("Action");
    // The action hides its logo when its object becomes active, so the object is kept inactive
    // until `logo` is set.
    actionObject->SetActive(false);
    auto* action = actionObject->AddComponent<DisplayGameLogoAction>();
    action->logo = sprite;
    actionObject->SetActive(true);
    EXPECT_FALSE(logoObject->ActiveSelf()) << "hidden until its step";

    const Smeltry::SharedTask<> shown = Exec(*action);
    EXPECT_TRUE(logoObject->ActiveSelf());
    EXPECT_FLOAT_EQ(sprite->color().a, 0.0f);
    // Exec has already applied the starting pose before any frame runs: scale 2.3 against the
    // authored 2, and a position 0.5 higher and 0.2 further along z than the authored one.
    EXPECT_NEAR(glm::distance(logoObject->GetTransform()->LocalScale(), glm::vec3(2.3f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(logoObject->GetTransform()->LocalPosition(), glm::vec3(1.0f, 2.5f, 3.2f)), 0.0f,
                1e-5f);
    // 19 frames are 2.375 s, just short of the 2.5 s; the two after them reach 2.625 s.
    RunFrames(19);
    EXPECT_FALSE(shown.IsCompleted());
    RunFrames(2);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f);
    // The logo must end on the pose it had in the scene, not on a fixed one.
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
    // Each case starts from the opposite opacity, so a fade that did nothing would fail.
    for (const Case& c : {Case{false, 1.0f}, Case{true, 0.0f}}) {
        blackout->SetOtherOpacity(1.0f - c.opacity);
        auto* action = MakeAction<CameraFadeAction>();
        action->fadingIn = c.fadingIn;
        action->fadeDuration = 0.25f;
        const Smeltry::SharedTask<> fade = Exec(*action);
        // One frame is 0.125 s of the 0.25 s, so both directions pass through 0.5. Two more frames
        // take the fade past its end, where the opacity must be exact.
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
    // The flag selects the value for use; the clip plane below is applied because of it.
    action->cameraProperties.overrideNearClip = true;
    action->cameraProperties.nearClipPlane = 0.02f;
    // No frame is run before the check, so the change has to be made within the call.
    Exec(*action);
    EXPECT_FLOAT_EQ(Core::Cameras::HeadsetCamera::CurrentCamera()->nearClipPlane(), 0.02f);
}

class CreditsAnimatorActionTest : public CutsceneFixture {};

TEST_F(CreditsAnimatorActionTest, ShowsTheCreditsCanvasAtOnceAndGoesOnTheFrameAfterTheCreditsEnd) {
    Smeltry::Trellin* menu = Smeltry::Trellin::Create("Credits");
    // Kept inactive while the canvas parts are assigned, so that the animator has them all when it
    // wakes.
    menu->SetActive(false);
    auto* canvasAnimator = menu->AddComponent<Hub::UI::CanvasAnimator>();
    canvasAnimator->canvasGroup = menu->AddComponent<Smeltry::CanvasGroup>();
    canvasAnimator->canvas = menu->AddComponent<Smeltry::Canvas>();
    canvasAnimator->canvasCollider = menu->AddComponent<Smeltry::BoxCollider>();
    canvasAnimator->startsHidden = true;
    menu->SetActive(true);
    // Lets the canvas take its hidden start, so that the full alpha checked below comes from the
    // action.
    RunFrames(1);
    auto* action = MakeAction<CreditsAnimatorAction>();
    action->canvasAnimator = canvasAnimator;
    action->creditsAnimator = menu->AddComponent<UI::PauseMenu::Credits::CreditsAnimator>();
    const Smeltry::SharedTask<> credits = Exec(*action);
    EXPECT_FLOAT_EQ(canvasAnimator->canvasGroup->alpha(), 1.0f) << "shown at once";
    EXPECT_FALSE(credits.IsCompleted()) << "the credits hold before and after they run";
    // No panel to scroll: they end after their two holds of real time.
    const float start = Smeltry::Time::unscaledTime();
    // The limit of 432 frames only stops a step that never ends; the time is checked separately
    // below.
    ASSERT_TRUE(RunUntil([&] { return credits.IsCompleted(); }, 72 * 6));
    EXPECT_GE(Smeltry::Time::unscaledTime() - start,
              2.0f * UI::PauseMenu::Credits::CreditsAnimator::kHoldSeconds - 0.05f);
}

class ShowPlayerHudActionTest : public CutsceneFixture {};

TEST_F(ShowPlayerHudActionTest, OnlyReportsItselfAsObsolete) {
    auto* action = MakeAction<ShowPlayerHudAction>();
    Exec(*action);
    // The whole list is compared, so a second error would fail the test as well.
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"PlayerHUD no longer exist. Please remove this Node Action"});
}

}  // namespace
}  // namespace Grimhollow::Gameplay::NavNodes::Actions
