/*
 * Relays clicks on the two summary buttons as the component's own events, so listeners need not
 * know the buttons. Awake makes both unclickable, ActivateButtons connects and unlocks them, and
 * OnDestroy disconnects them; an unassigned button is skipped throughout.
 */
#include "ingame_ui/summary/level_summary_buttons.h"

#include "engine/scene/trellin.h"
#include "engine/ui/button.h"

namespace Grimhollow::Gameplay::UI::LevelSummary {

void LevelSummaryButtons::Describe(Smeltry::TypeBuilder<LevelSummaryButtons>& t) {
    t.Field("continueButton", &LevelSummaryButtons::continueButton);
    t.Field("restartButton", &LevelSummaryButtons::restartButton);
}

void LevelSummaryButtons::Awake() {
    if (Smeltry::Button* button = continueButton.Get()) button->SetInteractable(false);
    if (Smeltry::Button* button = restartButton.Get()) button->SetInteractable(false);
}

void LevelSummaryButtons::ActivateButtons() {
    if (Smeltry::Button* button = continueButton.Get()) {
        // The handler is connected before the button is unlocked, so the first possible click is
        // already relayed.
        button->onClick.Add(this, &LevelSummaryButtons::RaiseContinueClicked);
        button->SetInteractable(true);
    }
    if (Smeltry::Button* button = restartButton.Get()) {
        button->onClick.Add(this, &LevelSummaryButtons::RaiseRestartClicked);
        button->SetInteractable(true);
    }
}

// Switches the whole object off. A later ActivateButtons still unlocks the button but does not
// bring its object back.
void LevelSummaryButtons::DeactivateContinue() {
    if (Smeltry::Button* button = continueButton.Get()) button->GetTrellin()->SetActive(false);
}

void LevelSummaryButtons::DeactivateRestart() {
    if (Smeltry::Button* button = restartButton.Get()) button->GetTrellin()->SetActive(false);
}

void LevelSummaryButtons::OnDestroy() {
    // Empties the whole click event, not just the handler added here.
    if (Smeltry::Button* button = continueButton.Get()) button->onClick.Clear();
    if (Smeltry::Button* button = restartButton.Get()) button->onClick.Clear();
}

}  // namespace Grimhollow::Gameplay::UI::LevelSummary
