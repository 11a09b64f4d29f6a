/*
 * Shows the name page, holds it until continue is pressed with text in the field, then hides it.
 * The click handler judges the press and sets a flag, and ExecuteAsync waits for nothing but that
 * flag.
 */
#include "arcade/arcade_leaderboard_entry_sequence.h"

#include "arcade/keyboard_text_field.h"
#include "engine/async/waits.h"
#include "engine/ui/button.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Arcade {

void ArcadeLeaderboardEntrySequence::Describe(Smeltry::TypeBuilder<ArcadeLeaderboardEntrySequence>& t) {
    t.Field("canvasAnimator", &ArcadeLeaderboardEntrySequence::canvasAnimator);
    t.Field("keyboardTextField", &ArcadeLeaderboardEntrySequence::keyboardTextField);
    t.Field("continueButton", &ArcadeLeaderboardEntrySequence::continueButton);
}

void ArcadeLeaderboardEntrySequence::Awake() {
    if (Smeltry::Button* button = continueButton.Get())
        button->onClick.Add(this, &ArcadeLeaderboardEntrySequence::HandleContinuePressed);
}

void ArcadeLeaderboardEntrySequence::OnDestroy() {
    if (Smeltry::Button* button = continueButton.Get())
        button->onClick.Remove(this, &ArcadeLeaderboardEntrySequence::HandleContinuePressed);
}

Smeltry::Task<> ArcadeLeaderboardEntrySequence::ExecuteAsync() {
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
    // The flag is never reset: after one accepted press, a further call would show the page and
    // hide it again without waiting.
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
}

void ArcadeLeaderboardEntrySequence::HandleContinuePressed() {
    const KeyboardTextField* field = keyboardTextField.Get();
    // With an empty or unbound field the press is ignored and the page stays. Otherwise a single
    // character is enough.
    if (field != nullptr && !field->CurrentTextValue().empty()) isContinuePressed = true;
}

}  // namespace Grimhollow::Arcade
