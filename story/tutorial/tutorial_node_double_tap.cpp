/*
 * Runs two chains of events side by side. Start subscribes to the dummy and the targets and holds
 * both back; Exec switches the dummy on and begins the first reminder. HandleDoubleTap steps
 * through the reminders by currentChain, while HandleTargetDestroyed counts the broken targets and
 * alone sets isDone, the flag Exec waits on. As the targets open up after the first double tap,
 * the step can end before the third.
 */
#include "story/tutorial/tutorial_node_double_tap.h"

#include "combat/targets/basic_shooting_target.h"
#include "engine/reflect/type_registry.h"
#include "range/double_tap_dummy.h"
#include "scoring/coolshots/cool_shot_service.h"
#include "story/tutorial/audio_reminder.h"
#include "story/tutorial/hint_arrow_animator.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

void TutorialNodeDoubleTap::Describe(Smeltry::TypeBuilder<TutorialNodeDoubleTap>& t) {
    t.Inject("coolShotService", &TutorialNodeDoubleTap::coolShotService);
    t.Field("dummy", &TutorialNodeDoubleTap::dummy);
    t.Field("hintArrowAnimator", &TutorialNodeDoubleTap::hintArrowAnimator);
    t.Field("firstDoubleTapReminder", &TutorialNodeDoubleTap::firstDoubleTapReminder);
    t.Field("secondDoubleTapReminder", &TutorialNodeDoubleTap::secondDoubleTapReminder);
    t.Field("thirdDoubleTapReminder", &TutorialNodeDoubleTap::thirdDoubleTapReminder);
    t.Field("shootTargetsReminder", &TutorialNodeDoubleTap::shootTargetsReminder);
    t.Field("targets", &TutorialNodeDoubleTap::targets);
}

void TutorialNodeDoubleTap::Start() {
    if (ShootingRange::DoubleTapDummy* d = dummy.Get()) {
        // Held off until Exec turns it on, though the subscription is made already here.
        d->SetIsDoubleTapEnabled(false);
        dummySubscriptions.Add(
            d->OnDoubleTapSucceeded.Subscribe(this, &TutorialNodeDoubleTap::HandleDoubleTap));
    }
    for (const auto& target : targets) {
        if (Gameplay::Targets::BasicShootingTarget* t = target.Get()) {
            t->SetCollision(false);
            // Counting begins at Start, not at Exec, so a target destroyed early is included in
            // totalHits.
            t->OnDestroyed.Add(this, &TutorialNodeDoubleTap::HandleTargetDestroyed);
        }
    }
}

Smeltry::Task<> TutorialNodeDoubleTap::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    // The targets may all be gone before the step's turn comes. Going on would switch the dummy
    // back on and start a reminder that HandleTargetDestroyed has no further call to stop.
    if (isDone) co_return;
    if (ShootingRange::DoubleTapDummy* d = dummy.Get()) d->SetIsDoubleTapEnabled(true);
    PlayReminder(firstDoubleTapReminder.Get());
    if (HintArrowAnimator* arrow = hintArrowAnimator.Get()) arrow->Play();
    co_await WaitForFlag(this, isDone);
}

void TutorialNodeDoubleTap::PlayReminder(AudioReminder* next) {
    StopNow(currentReminder.Get());
    // Remembering the reminder gives HandleTargetDestroyed one handle to silence, whichever stage
    // the player has reached.
    currentReminder = next;
    StartIfIdle(next);
}

void TutorialNodeDoubleTap::HandleDoubleTap() {
    // `before` is the count ahead of this double tap: the first sees 0 and leaves currentChain at
    // 1, the second sees 1, the third sees 2.
    const int before = currentChain++;
    if (before == 0) {
        for (const auto& target : targets) {
            if (Gameplay::Targets::BasicShootingTarget* t = target.Get()) t->SetCollision(true);
        }
        PlayReminder(secondDoubleTapReminder.Get());
    } else if (before == 1) {
        PlayReminder(thirdDoubleTapReminder.Get());
    } else if (before == 2) {
        // The step stops listening after the third, but the dummy itself stays enabled until the
        // last target is destroyed.
        dummySubscriptions.Clear();
        if (HintArrowAnimator* arrow = hintArrowAnimator.Get()) arrow->Stop();
        for (const auto& target : targets) {
            if (Gameplay::Targets::BasicShootingTarget* t = target.Get()) t->ShowHintArrow();
        }
        PlayReminder(shootTargetsReminder.Get());
    }
}

void TutorialNodeDoubleTap::HandleTargetDestroyed() {
    ++totalHits;
    // With three targets, hits 1 and 2 return here and hit 3 ends the step.
    if (totalHits < static_cast<int>(targets.size())) return;
    // Needed when the targets fall before the third double tap: a later one would otherwise start
    // a reminder after the step is done.
    dummySubscriptions.Clear();
    if (ShootingRange::DoubleTapDummy* d = dummy.Get()) d->SetIsDoubleTapEnabled(false);
    isDone = true;
    if (Gameplay::CoolShots::CoolShotService* coolShots = coolShotService.Get())
        coolShots->EndTutorialDoubleTapCss();
    StopNow(currentReminder.Get());
}

}  // namespace Grimhollow::Tutorial
