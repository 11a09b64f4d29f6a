/*
 * Runs a credits sequence as two coroutines around one tween. Play resets the panel and starts
 * PlayAsync, which shows the canvas, holds, starts the scroll and then listens for Back. A
 * finished scroll and a cancelled one meet in HandleCreditsEnded, whose EndAsync holds again,
 * hides the canvas and runs the caller's callback. Awake builds the tween beforehand; without a
 * panel there is none, and the sequence goes on without scrolling. Update only retimes the running
 * tween by the number of hands holding select.
 */
#include "ingame_ui/credits/credits_animator.h"

#include <utility>

#include "core/input/hand_actions.h"
#include "core/input/hand_input.h"
#include "core/vr/vr_player_rig.h"
#include "engine/async/async.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/tween/move_animation.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Credits {

CreditsAnimator::CreditsAnimator() = default;
CreditsAnimator::~CreditsAnimator() = default;

void CreditsAnimator::Describe(Smeltry::TypeBuilder<CreditsAnimator>& t) {
    t.Field("creditsAnimationSpeed", &CreditsAnimator::creditsAnimationSpeed);
    t.Field("creditsTransform", &CreditsAnimator::creditsTransform);
    t.Field("creditsCanvasAnimator", &CreditsAnimator::creditsCanvasAnimator);
    t.Field("backButton", &CreditsAnimator::backButton);
    t.Field("playerRig", &CreditsAnimator::playerRig);
    t.Field("speedMultiplier", &CreditsAnimator::speedMultiplier);
}

void CreditsAnimator::Awake() {
    Smeltry::RectTransform* panel = creditsTransform.Get();
    if (panel == nullptr) return;
    // Kept so that Play can put the panel back after an earlier run has moved it.
    initialPosition = panel->GetTransform()->LocalPosition();
    const float height = panel->sizeDelta().y;
    // The panel travels its own height, so a height of 120 at speed 60 takes 2 seconds.
    creditsDuration = height / creditsAnimationSpeed;
    moveAnimation = std::make_shared<VORN::Tween::MoveAnimation>(
        panel->GetTransform(), initialPosition, initialPosition + glm::vec3(0.0f, height, 0.0f),
        creditsDuration, VORN::Tween::Easings::EasingFunction{}, true);
}

void CreditsAnimator::Play(Smeltry::Action onCompleteOrCancelled, bool canSkip) {
    // There is room for one callback: a new Play replaces the one before.
    onCompleteOrCancelledCallback = std::move(onCompleteOrCancelled);
    if (Smeltry::Button* back = backButton.Get()) back->GetTrellin()->SetActive(canSkip);
    if (Smeltry::RectTransform* panel = creditsTransform.Get())
        panel->GetTransform()->SetLocalPosition(initialPosition);
    Smeltry::AudioEngine::SetState("MusicGlobal", "IN_GAME");
    Smeltry::AudioEngine::SetState("MusicLevel", "CREDITS");
    PlayAsync().Forget(this);
}

Smeltry::Task<> CreditsAnimator::PlayAsync() {
    if (Hub::UI::CanvasAnimator* canvas = creditsCanvasAnimator.Get()) co_await canvas->ShowAsync();
    co_await Smeltry::Delay(kHoldSeconds, Smeltry::Clock::Unscaled);
    // Each run starts at normal speed. A button already held then differs from this 0, so the next
    // Update speeds the scroll up.
    previousSpeedUpMultipliers = 0;
    if (moveAnimation) {
        moveAnimation->ScaleTime(creditsDuration);
        // The tween gets a checked Ref instead of a bare pointer, so its end does nothing once
        // this object is gone.
        const Smeltry::Ref<CreditsAnimator> self(this);
        moveAnimation->Play([self] {
            if (CreditsAnimator* credits = self.Get()) credits->HandleCreditsEnded();
        });
    } else {
        // Nothing to scroll: the credits end after their hold, so whoever waits for them goes on.
        HandleCreditsEnded();
        co_return;
    }
    // Back takes effect only now: during the fade-in and the hold it does nothing.
    if (Smeltry::Button* back = backButton.Get())
        backSubscriptions.Add(back->onClick.Subscribe(this, &CreditsAnimator::CancelCredits));
}

bool CreditsAnimator::IsScrolling() const {
    return moveAnimation && moveAnimation->IsPlaying();
}

int CreditsAnimator::HeldHands() const {
    const Core::VR::Rig::VrPlayerRig* rig = playerRig.Get();
    // A missing rig or hand counts as not holding, so the result stays between 0 and 2.
    if (rig == nullptr) return 0;
    int held = 0;
    for (const Core::Input::HandInput* hand : {rig->LeftHandInput(), rig->RightHandInput()}) {
        if (hand != nullptr && hand->GetButton(Core::Input::HandActions::UI_SELECT)) ++held;
    }
    return held;
}

void CreditsAnimator::Update() {
    if (!IsScrolling()) return;
    const int held = HeldHands();
    if (held == previousSpeedUpMultipliers) return;
    previousSpeedUpMultipliers = held;
    // With a multiplier of 2, a 2 second scroll takes 2 / 3 s for one hand and 2 / 5 = 0.4 s for
    // both. With no hand the divisor is 1, so letting go brings the normal speed back.
    moveAnimation->ScaleTime(creditsDuration / (speedMultiplier * static_cast<float>(held) + 1.0f));
}

void CreditsAnimator::CancelCredits() {
    if (moveAnimation) moveAnimation->Abort();
    HandleCreditsEnded();
}

void CreditsAnimator::HandleCreditsEnded() {
    Smeltry::AudioEngine::SetState("MusicLevel", "NONE");
    // Dropped before the closing hold, so that another press on Back cannot start a second ending.
    backSubscriptions.Clear();
    EndAsync().Forget(this);
}

Smeltry::Task<> CreditsAnimator::EndAsync() {
    co_await Smeltry::Delay(kHoldSeconds, Smeltry::Clock::Unscaled);
    if (Hub::UI::CanvasAnimator* canvas = creditsCanvasAnimator.Get()) co_await canvas->HideAsync();
    // Taken out of the member before it is called, so the callback may itself call Play without
    // its new callback being cleared.
    Smeltry::Action callback = std::move(onCompleteOrCancelledCallback);
    onCompleteOrCancelledCallback = {};
    if (callback) callback();
}

void CreditsAnimator::OnDestroy() {
    // Keeps the tween from moving the panel after its owner has gone.
    if (moveAnimation) moveAnimation->Abort();
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Credits
