/*
 * Shows the arcade board until continue is pressed, then hides it. ExecuteAsync opens and closes
 * the time in which the button can be clicked, and the click handler sets the flag it waits for.
 */
#include "arcade/arcade_leaderboard_sequence.h"

#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/ui/button.h"
#include "hub/leaderboards/leaderboard_display.h"
#include "hub/leaderboards/leaderboard_display_format.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Arcade {

void ArcadeLeaderboardSequence::Describe(Smeltry::TypeBuilder<ArcadeLeaderboardSequence>& t) {
    t.Field("canvasAnimator", &ArcadeLeaderboardSequence::canvasAnimator);
    t.Field("continueButton", &ArcadeLeaderboardSequence::continueButton);
    t.Field("leaderboardDisplay", &ArcadeLeaderboardSequence::leaderboardDisplay);
    t.Field("nullSwitch", &ArcadeLeaderboardSequence::nullSwitch);
}

void ArcadeLeaderboardSequence::Awake() {
    if (Smeltry::Button* button = continueButton.Get()) {
        button->onClick.Add(this, &ArcadeLeaderboardSequence::HandleContinuePressed);
        // Stays off until ExecuteAsync has faded the page in, so a click cannot count before the
        // board is shown.
        button->SetInteractable(false);
    }
}

void ArcadeLeaderboardSequence::OnDestroy() {
    if (Smeltry::Button* button = continueButton.Get())
        button->onClick.Remove(this, &ArcadeLeaderboardSequence::HandleContinuePressed);
}

Smeltry::Task<> ArcadeLeaderboardSequence::ExecuteAsync() {
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
    // The board loads on its own; continue does not wait for it.
    if (Hub::Leaderboards::LeaderboardDisplay* board = leaderboardDisplay.Get())
        board->PopulateLeaderboard(LEADERBOARD_API_NAME,
                                   Hub::Leaderboards::LeaderboardDisplayFormat::ArcadePoints);
    if (Smeltry::Button* button = continueButton.Get()) button->SetInteractable(true);
    // The flag is never cleared, so one press ends this wait and that of a later call too.
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    // Switched off before the fade-out, so a second click cannot repeat the sound while the page
    // leaves.
    if (Smeltry::Button* button = continueButton.Get()) button->SetInteractable(false);
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
}

void ArcadeLeaderboardSequence::HandleContinuePressed() {
    // The switch is set on the same object before the event is posted, so that the click sound
    // plays under it.
    nullSwitch.SetValue(GetTrellin());
    Smeltry::AudioEngine::PostEvent(kContinueEvent, GetTrellin());
    isContinuePressed = true;
}

}  // namespace Grimhollow::Arcade
