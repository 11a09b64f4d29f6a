/*
 * Two small arcade widgets driven by time: a button that presses itself after a countdown, and a
 * text that keeps fading out and in. The button's timer calls back into the component when it runs
 * out, while Update only copies the seconds left to the text. The splash screen creates its fade
 * in Awake and loops it from Start. Both stop their running work in OnDestroy.
 */
#include "arcade/arcade_widgets.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/ui_fade_animation.h"
#include "foundation/update/timer.h"

namespace Grimhollow::Arcade {

// An idle timer of zero length stands in until StartTimer, so the other methods can use the
// pointer without a null check.
ArcadeTimerButton::ArcadeTimerButton() : timer(std::make_unique<VORN::Utils::Timer>(0.0f)) {}
ArcadeTimerButton::~ArcadeTimerButton() = default;

void ArcadeTimerButton::Describe(Smeltry::TypeBuilder<ArcadeTimerButton>& t) {
    t.Field("button", &ArcadeTimerButton::button);
    t.Field("timerText", &ArcadeTimerButton::timerText);
    t.Field("duration", &ArcadeTimerButton::duration);
    t.Field("onTimeDepleted", &ArcadeTimerButton::onTimeDepleted);
    t.Method("StartTimer", &ArcadeTimerButton::StartTimer);
    t.Method("StopTimer", &ArcadeTimerButton::StopTimer);
}

bool ArcadeTimerButton::IsCounting() const {
    return timer->IsRunning();
}

void ArcadeTimerButton::StartTimer() {
    timer = std::make_unique<VORN::Utils::Timer>(duration);
    timer->Start([this] { HandleTimerDepleted(); });
}

void ArcadeTimerButton::StopTimer() {
    timer->Stop();
}

void ArcadeTimerButton::Update() {
    if (!timer->IsRunning()) return;
    // Seconds are rounded to the nearest whole number: 9.4 left shows 9, and the last moments show
    // 0.
    if (Smeltry::Text* text = timerText.Get()) text->SetText(fmt::format("{:.0f}", timer->TimeRemaining()));
}

void ArcadeTimerButton::OnDestroy() {
    // The timer's callback holds a bare this, so it must not fire once the component is gone.
    timer->Stop();
}

void ArcadeTimerButton::HandleTimerDepleted() {
    onTimeDepleted.Invoke();
    // Raising the button's own onClick makes a timeout run the same listeners as a real press.
    if (Smeltry::Button* b = button.Get()) b->onClick.Invoke();
}

ArcadeModeSplashScreen::ArcadeModeSplashScreen() = default;
ArcadeModeSplashScreen::~ArcadeModeSplashScreen() = default;

void ArcadeModeSplashScreen::Describe(Smeltry::TypeBuilder<ArcadeModeSplashScreen>& t) {
    t.Field("pressStartText", &ArcadeModeSplashScreen::pressStartText);
}

void ArcadeModeSplashScreen::Awake() {
    // A ping-pong curve: each period fades the line out and brings it back.
    flashingPressStartText = std::make_shared<VORN::Tween::UIFadeAnimation>(
        pressStartText.Get(), 1.0f, 0.0f, PRESS_START_TEXT_FADE_TIME,
        VORN::Tween::Easings::Ease::PingPong::Sine);
}

void ArcadeModeSplashScreen::Start() {
    // -1 repeats the fade without end; only the Abort in OnDestroy stops it.
    flashingPressStartText->Play(-1);
}

void ArcadeModeSplashScreen::OnDestroy() {
    if (flashingPressStartText != nullptr) flashingPressStartText->Abort();
}

}  // namespace Grimhollow::Arcade
