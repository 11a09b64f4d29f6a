/*
 * Shows the credits canvas, starts the credits and turns their end callback into something a
 * coroutine can await, so the action finishes when the credits report their end.
 */
#include "mission/actions/credits_animator_action.h"

#include <functional>

#include "foundation/game_utils/async_utils.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/credits/credits_animator.h"
#include "mission/actions/require_field.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void CreditsAnimatorAction::Describe(Smeltry::TypeBuilder<CreditsAnimatorAction>& t) {
    t.Field("canvasAnimator", &CreditsAnimatorAction::canvasAnimator);
    t.Field("creditsAnimator", &CreditsAnimatorAction::creditsAnimator);
}

Smeltry::Task<> CreditsAnimatorAction::Exec(Tarsk::Utils::AsyncActions::ActionContext /*context*/) {
    RequireField(canvasAnimator.Get(), "canvasAnimator").ShowInstant();
    UI::PauseMenu::Credits::CreditsAnimator& credits = RequireField(creditsAnimator.Get(), "creditsAnimator");
    // AwaitCallback supplies ended, and Play must call it for the wait to finish. The reference
    // captured is to the animator itself, not to a local copy.
    std::function<void(Smeltry::Action)> play = [&credits](Smeltry::Action ended) {
        credits.Play(ended, false);
    };
    co_await Utils::AsyncUtils::AwaitCallback(std::move(play));
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
