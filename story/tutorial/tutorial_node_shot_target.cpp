/*
 * Listens to its targets from Start on, so a break counts even before the sequence reaches the
 * step; running it then holds the sequence until the count equals the list's size.
 */
#include "story/tutorial/tutorial_node_shot_target.h"

#include "combat/targets/basic_shooting_target.h"
#include "engine/reflect/type_registry.h"
#include "story/tutorial/audio_reminder.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

void TutorialNodeShotTarget::Describe(Smeltry::TypeBuilder<TutorialNodeShotTarget>& t) {
    t.Field("targets", &TutorialNodeShotTarget::targets);
    t.Field("shootReminder", &TutorialNodeShotTarget::shootReminder);
}

void TutorialNodeShotTarget::Start() {
    for (const auto& target : targets) {
        if (Gameplay::Targets::BasicShootingTarget* t = target.Get())
            t->OnDestroyed.Add(this, &TutorialNodeShotTarget::HandleTargetDestroyed);
    }
}

Smeltry::Task<> TutorialNodeShotTarget::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    // Earlier breaks may already suffice: 3 of 3 ends the step at once, and so does an empty list,
    // 0 of 0.
    if (totalDestroyedTargets >= static_cast<int>(targets.size())) isDone = true;
    if (isDone) co_return;
    for (const auto& target : targets) {
        if (Gameplay::Targets::BasicShootingTarget* t = target.Get()) t->ShowHintArrow();
    }
    StartIfIdle(shootReminder.Get());
    co_await WaitForFlag(this, isDone);
}

void TutorialNodeShotTarget::HandleTargetDestroyed() {
    ++totalDestroyedTargets;
    // With three targets, the first two breaks stop here; the third cuts the reminder and frees
    // the wait.
    if (totalDestroyedTargets < static_cast<int>(targets.size())) return;
    StopNow(shootReminder.Get());
    isDone = true;
}

}  // namespace Grimhollow::Tutorial
