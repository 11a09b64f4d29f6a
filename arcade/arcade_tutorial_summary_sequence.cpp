/*
 * Runs the screen that closes the arcade tutorial, from its appearance to the player's continue.
 * Awake builds one tween sequence of sounds and fades whose last step makes the continue button
 * usable. ExecuteAsync shows the canvas, plays that sequence, waits for the flag that
 * HandleContinuePressed sets, then hides the canvas. Awake must therefore have run before
 * ExecuteAsync. The flag is not cleared again, so one instance serves one showing.
 */
#include "arcade/arcade_tutorial_summary_sequence.h"

#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/common_animations.h"
#include "foundation/tween/sequenced_animation.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Arcade {

namespace {

namespace C = VORN::Tween::AnimationCollectionExtensions;

constexpr const char* kTutorialWhooshEvent = "PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH";
constexpr const char* kTutorialTickEvent = "PLAY_SFX_UI_SCORE_TIME_APPEAR";
constexpr const char* kTutorialClickEvent = "PLAY_SFX_UI_SCORE_CLICK";

}  // namespace

ArcadeTutorialSummarySequence::ArcadeTutorialSummarySequence() = default;
ArcadeTutorialSummarySequence::~ArcadeTutorialSummarySequence() = default;

void ArcadeTutorialSummarySequence::Describe(Smeltry::TypeBuilder<ArcadeTutorialSummarySequence>& t) {
    t.Field("canvasAnimator", &ArcadeTutorialSummarySequence::canvasAnimator);
    t.Field("nullSwitch", &ArcadeTutorialSummarySequence::nullSwitch);
    t.Field("buttonCanvasGroup", &ArcadeTutorialSummarySequence::buttonCanvasGroup);
    t.Field("mainTitleText", &ArcadeTutorialSummarySequence::mainTitleText);
    t.Field("missionNameText", &ArcadeTutorialSummarySequence::missionNameText);
    t.Field("continueTimerButton", &ArcadeTutorialSummarySequence::continueTimerButton);
}

void ArcadeTutorialSummarySequence::Awake() {
    if (Smeltry::Button* button = continueTimerButton.Get()) {
        // Continue stays dead until the sequence's last step turns it on, so a press cannot cut
        // the script short.
        button->SetInteractable(false);
        button->onClick.Add(this, &ArcadeTutorialSummarySequence::HandleContinuePressed);
    }
    // The buttons start invisible and appear only with their own fade-in step below.
    if (Smeltry::CanvasGroup* group = buttonCanvasGroup.Get()) group->SetAlpha(0.0f);

    // The sound steps hold a Ref and look the object up when they fire, so a cue that comes after
    // the object is gone posts nothing.
    const Smeltry::Ref<Smeltry::Trellin> self(GetTrellin());
    const auto post = [self](const char* eventName) {
        return [self, eventName] {
            if (Smeltry::Trellin* screen = self.Get()) Smeltry::AudioEngine::PostEvent(eventName, screen);
        };
    };
    tutorialSuccessAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    // The unscaled driver runs the script in real time, so a slowed or paused game does not hold
    // up the continue button.
    tutorialSuccessAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    C::Parallel(*tutorialSuccessAnimation, [&](VORN::Tween::AnimationCollection& p) {
        C::Invoke(p, post(kTutorialWhooshEvent));
        // A text that is not assigned just drops out of the group; the whoosh and the other fade
        // still play together.
        for (Smeltry::Text* text : {missionNameText.Get(), mainTitleText.Get()})
            if (text != nullptr) p.Add(Utils::Animation::CommonAnimations::FadeIn(text));
    });
    for (int i = 0; i < 3; ++i) C::Invoke(*tutorialSuccessAnimation, post(kTutorialTickEvent));
    if (Smeltry::CanvasGroup* group = buttonCanvasGroup.Get())
        tutorialSuccessAnimation->Add(Utils::Animation::CommonAnimations::FadeIn(group));
    // Continue stays inert for another 0.3 s once the buttons have faded in.
    C::Wait(*tutorialSuccessAnimation, BUTTONS_ACTIVATIONS_DELAY);
    const Smeltry::Ref<Smeltry::Button> button = continueTimerButton;
    C::Invoke(*tutorialSuccessAnimation, [button] {
        if (Smeltry::Button* b = button.Get()) b->SetInteractable(true);
    });
}

void ArcadeTutorialSummarySequence::OnDestroy() {
    // The sequence is shared with whoever plays it, so it can outlive this component and has to be
    // stopped here.
    if (tutorialSuccessAnimation) tutorialSuccessAnimation->Abort();
    if (Smeltry::Button* button = continueTimerButton.Get())
        button->onClick.Remove(this, &ArcadeTutorialSummarySequence::HandleContinuePressed);
}

Smeltry::Task<> ArcadeTutorialSummarySequence::ExecuteAsync() {
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->ShowInstant();
    co_await Utils::AsyncUtils::PlayAsync(tutorialSuccessAnimation);
    // Waiting on a flag rather than on the click itself means a press made just before this line
    // still counts. The token ends the wait when the component is destroyed, so the predicate does
    // not read a dead object.
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
}

void ArcadeTutorialSummarySequence::HandleContinuePressed() {
    // The switch is set on the same object before the click is posted, so that the click already
    // plays under it.
    nullSwitch.SetValue(GetTrellin());
    Smeltry::AudioEngine::PostEvent(kTutorialClickEvent, GetTrellin());
    isContinuePressed = true;
}

}  // namespace Grimhollow::Arcade
