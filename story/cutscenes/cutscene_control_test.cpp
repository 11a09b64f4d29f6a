/*
 * Tests playback, pause, skip and end of a cutscene, with the onboarding step and the vibration
 * cues beside them. The fixture builds the rig afresh and runs one frame, so the handler has
 * subscribed before playback starts. Tests advance time with RunFrames, 8 frames to a second, and
 * read the outcome from the stopped counter, the time scale, the menu and the blackout. A pause
 * request needs a frame to be polled, while resume, skip and end act within the call.
 */
#include "story/cutscenes/cutscene_control.h"

#include <gtest/gtest.h>

#include "core/cameras/camera_blackout.h"
#include "core/cameras/camera_test_support.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/object/time.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/image.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "foundation/widgets/hold_charge_button.h"
#include "ingame_ui/pause/pause_menu_invoker.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "story/cutscenes/cutscene_controller_vibrate.h"
#include "story/cutscenes/cutscene_onboarding_state_incrementer.h"
#include "story/cutscenes/cutscene_pause_handler.h"

namespace Grimhollow::Cutscene {
namespace {

using Gameplay::UI::PauseMenu::PauseMenuInvoker;

// The cutscene rig's pause-menu invoker as the session hands it out.
class InvokerAccess final : public Smeltry::Object, public Gameplay::IPlayerPauseMenuInvokerAccessService {
    SMELTRY_TYPE(InvokerAccess, Smeltry::Object)

  public:
    explicit InvokerAccess(Gameplay::UI::PauseMenu::PauseMenuInvoker* invoker) : invoker(invoker) {}
    Gameplay::UI::PauseMenu::PauseMenuInvoker* PauseMenuInvoker() const override { return invoker.Get(); }

  private:
    Smeltry::Ref<Gameplay::UI::PauseMenu::PauseMenuInvoker> invoker;
};

// A cutscene of 6 s on a director, its control and pause handler, the headset camera with its
// blackout, and a pause menu object; frames are 1/8 s.
class CutsceneControlTest : public Core::Cameras::Testing::CameraFixture {
  protected:
    void SetUp() override {
        CameraFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::TypeRegistry::Instance().Register<InvokerAccess>();
        headset = MakeHeadset();
        timeline = std::make_unique<Smeltry::TimelineAsset>();
        // The clip lasts 10 s against a playback length of 6 s, so an end at 6 s can only come
        // from playbackDuration.
        timeline->AddClip({0.0, 10.0, nullptr});
        Smeltry::Trellin* stage = Smeltry::Trellin::Create("Cutscene");
        director = stage->AddComponent<Smeltry::PlayableDirector>();
        director->SetPlayableAsset(timeline.get());
        control = stage->AddComponent<CutsceneControl>();
        control->playableDirector = director;
        control->playbackDuration = 6.0;
        invoker = Smeltry::Trellin::Create("Invoker")->AddComponent<PauseMenuInvoker>();
        access = std::make_unique<InvokerAccess>(invoker);
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(access.get());
        menu = Smeltry::Trellin::Create("CutscenePauseMenu");
        // Starts hidden, so an active menu later shows that the handler opened it.
        menu->SetActive(false);
        handler = Smeltry::Trellin::Create("PauseHandler")->AddComponent<CutscenePauseHandler>();
        handler->pauseMenu = menu;
        handler->cutsceneControl = control;
        skip = Smeltry::Trellin::Create("Skip")->AddComponent<Utils::HoldChargeButton>();
        handler->skipButton = skip;
        handler->skipFill =
            Smeltry::Trellin::Create("Fill", skip->GetTransform())->AddComponent<Smeltry::Image>();
        container->InjectTo(handler);
        subscription = control->OnCutsceneStopped.Add([this] { ++stopped; });
        // The handler's Start runs in this frame: it subscribes to the control and then disables
        // itself, which the first test checks.
        RunFrames(1);
    }
    // The subscription goes first because its lambda holds this fixture. The time scale is global,
    // so a test that stops while paused must not pass its 0 on to the next one.
    void TearDown() override {
        subscription.Unsubscribe();
        Smeltry::Time::SetTimeScale(1.0f);
        container.reset();
        access.reset();
        timeline.reset();
        CameraFixture::TearDown();
    }
    float Blackout() const { return headset->CameraBlackout()->OtherOpacity(); }

    std::unique_ptr<Smeltry::TimelineAsset> timeline;
    Core::Cameras::HeadsetCamera* headset = nullptr;
    Smeltry::PlayableDirector* director = nullptr;
    CutsceneControl* control = nullptr;
    PauseMenuInvoker* invoker = nullptr;
    std::unique_ptr<InvokerAccess> access;
    std::unique_ptr<Sockwell::DependencyContainer> container;
    Smeltry::Trellin* menu = nullptr;
    CutscenePauseHandler* handler = nullptr;
    Utils::HoldChargeButton* skip = nullptr;
    Smeltry::Subscription subscription;
    int stopped = 0;
};

TEST_F(CutsceneControlTest, RunsToItsLengthAndGivesThePauseMenuBack) {
    EXPECT_FALSE(handler->Enabled());
    control->StartPlayback();
    EXPECT_TRUE(handler->Enabled());
    EXPECT_FALSE(invoker->Enabled()) << "the game's pause menu stays shut";
    // 40 frames are 5 s, short of the 6 s length; the next 16 bring it to 7 s.
    RunFrames(8 * 5);
    EXPECT_EQ(stopped, 0);
    RunFrames(8 * 2);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(control->Enabled());
    EXPECT_TRUE(invoker->Enabled());
    RunFrames(8);
    EXPECT_EQ(stopped, 1) << "raised once per end";
}

TEST_F(CutsceneControlTest, APauseFreezesTimeAndTheSubtitleUnderAHalfDarkViewAndAResumeGoesOn) {
    control->StartPlayback();
    control->DisplaySubtitle(Config::Npc::Veskara, "line", 4.0f);
    RunFrames(8);
    // The handler polls this flag in Update, so it has to stay set for one frame. Clearing it
    // afterwards keeps the pause from being requested again after the resume.
    invoker->SetPauseInvoked(true);
    RunFrames(1);
    invoker->SetPauseInvoked(false);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 0.0f);
    EXPECT_TRUE(menu->ActiveSelf());
    EXPECT_TRUE(control->IsSubtitleTimerPaused());
    RunFrames(4);
    EXPECT_FLOAT_EQ(Blackout(), CutscenePauseHandler::kPausedBlackout);
    const double held = director->time();
    // 10 s would outlast both the roughly 5 s left of the cutscene and the 3 s left of the
    // subtitle, so a clock that still ran would show here or after the resume.
    RunFrames(8 * 10);
    EXPECT_DOUBLE_EQ(director->time(), held);
    EXPECT_EQ(stopped, 0);

    handler->Resume();
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_FALSE(menu->ActiveSelf());
    RunFrames(4);
    EXPECT_FLOAT_EQ(Blackout(), 0.0f);
    EXPECT_TRUE(control->IsSubtitleTimerRunning()) << "the rest of its 4 s";
    // About 1 s of the 4 s went before the pause and half a second since the resume; 3 s more
    // outlast the remaining 2.5 s.
    RunFrames(8 * 3);
    EXPECT_FALSE(control->IsSubtitleTimerRunning());
}

TEST_F(CutsceneControlTest, AFullSkipEndsTheCutsceneAtOnceAndLeavesTheViewHalfDark) {
    control->StartPlayback();
    RunFrames(8);
    invoker->SetPauseInvoked(true);
    RunFrames(1);
    invoker->SetPauseInvoked(false);
    ASSERT_TRUE(menu->ActiveSelf());
    // Raises the button's event directly in place of a full hold. HandleSkip ends the playback,
    // which calls HandleStopped in turn, so the next checks need no frame.
    skip->OnChargeCompleted.Invoke();
    EXPECT_EQ(stopped, 1);
    EXPECT_FLOAT_EQ(Smeltry::Time::timeScale(), 1.0f);
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_TRUE(invoker->Enabled());
    // Neither HandleSkip nor HandleStopped touches the blackout, so the 0.5 set by the pause is
    // still there.
    RunFrames(4);
    EXPECT_FLOAT_EQ(Blackout(), CutscenePauseHandler::kPausedBlackout);
}

TEST_F(CutsceneControlTest, OnboardingMovesOnOnlyFromTheExpectedState) {
    struct Case {
        Save::OnboardingState from;
        Save::OnboardingState to;
    };
    const Case cases[] = {
        {Save::OnboardingState::State3_Loadout, Save::OnboardingState::State4_FamilyStarted},
        {Save::OnboardingState::State2_GunRange, Save::OnboardingState::State2_GunRange}};
    for (const Case& c : cases) {
        Smeltry::Trellin* holder = Smeltry::Trellin::Create("Onboarding");
        // Inactive until its fields are set, because Awake reads cutscene to subscribe.
        holder->SetActive(false);
        auto* step = holder->AddComponent<CutsceneOnboardingStateIncrementer>();
        step->cutscene = control;
        step->expectedOnboardingState = Save::OnboardingState::State3_Loadout;
        holder->SetActive(true);
        Save::SaveGameData::ResetInstance();
        Save::OnboardingData& onboarding = Save::SaveGameData::Instance()->OnboardingData();
        // Climbs one state at a time by naming the current state as the expected one; for a target
        // whose value is 3, the calls pass 0, 1 and 2.
        for (int state = 0; state < static_cast<int>(c.from); ++state)
            onboarding.TryMoveToNextState(static_cast<Save::OnboardingState>(state));
        control->StartPlayback();
        control->EndPlayback();
        EXPECT_EQ(Save::SaveGameData::Instance()->OnboardingData().OnboardingState(), c.to);
        // Removed at once, so that the next case has only its own step on the shared control.
        Smeltry::Object::DestroyImmediate(holder);
    }
}

TEST_F(CutsceneControlTest, AVibrationCueWithoutItsConfigurationThrows) {
    auto* vibrate = control->GetTrellin()->AddComponent<CutsceneControllerVibrate>();
    // One configuration makes 0 the only valid index. No hands are assigned, so index 0 passes the
    // range check and the loop then does nothing.
    vibrate->vibrationConfigs.emplace_back(0.5f, 0.2f);
    EXPECT_NO_THROW(vibrate->Vibrate(0));
    // Caught by hand rather than with EXPECT_THROW, so that the message and its filled-in index
    // can be compared.
    try {
        vibrate->Vibrate(1);
        ADD_FAILURE() << "no exception";
    } catch (const Smeltry::Exception& e) {
        EXPECT_STREQ(e.what(), "No Vibration config defined for the index: 1.");
    }
}

}  // namespace
}  // namespace Grimhollow::Cutscene
