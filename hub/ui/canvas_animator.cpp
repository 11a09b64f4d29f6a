/*
 * Drives a menu's visibility with two prebuilt fades of the group's alpha, one from 0 to 1 and one
 * from 1 to 0. Each request makes sure Initialize has run and aborts the opposite fade before
 * starting its own, so the two never compete for the alpha. Showing turns the components on before
 * the fade, while an animated hide turns them off only after it. Without a canvas group there are
 * no fades and requests finish at once.
 */
#include "hub/ui/canvas_animator.h"

#include <utility>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"  // the canvas names its event camera
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/ui_component_animation_extensions.h"
#include "foundation/tween/ui_fade_animation.h"

namespace Grimhollow::Hub::UI {

namespace Fades = VORN::Tween::UIComponentAnimationExtensions;
using VORN::Tween::Easings::Ease;

void CanvasAnimator::Describe(Smeltry::TypeBuilder<CanvasAnimator>& t) {
    t.Field("canvasGroup", &CanvasAnimator::canvasGroup);
    t.Field("canvas", &CanvasAnimator::canvas);
    t.Field("canvasCollider", &CanvasAnimator::canvasCollider);
    t.Field("fadeInDuration", &CanvasAnimator::fadeInDuration);
    t.Field("fadeOutDuration", &CanvasAnimator::fadeOutDuration);
    t.Field("startsHidden", &CanvasAnimator::startsHidden);
}

void CanvasAnimator::Awake() {
    Initialize();
}

void CanvasAnimator::OnDestroy() {
    // The completion lambdas capture this, so a fade must not outlive the component and complete
    // later.
    if (fadeInAnimation) fadeInAnimation->Abort();
    if (fadeOutAnimation) fadeOutAnimation->Abort();
}

// Runs once, from Awake or from the first request, whichever comes first. A menu shown before its
// Awake therefore stays shown, because Awake then returns at the flag instead of applying
// startsHidden again.
void CanvasAnimator::Initialize() {
    if (hasBeenInitialized) return;
    hasBeenInitialized = true;
    Smeltry::CanvasGroup* group = canvasGroup.Get();
    if (group != nullptr) {
        fadeInAnimation = Fades::Fade(group, 0.0f, 1.0f, fadeInDuration, &Ease::Sine::InOut);
        fadeOutAnimation = Fades::Fade(group, 1.0f, 0.0f, fadeOutDuration, &Ease::Sine::InOut);
        fadeInAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
        fadeOutAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    }
    // Sets the starting state without a fade. Ray blocking is left as the group has it until the
    // first show or hide completes its component change.
    SetAlpha(startsHidden ? 0.0f : 1.0f);
    isHidden = startsHidden;
    if (Smeltry::Canvas* c = canvas.Get()) c->SetEnabled(!startsHidden);
    if (Smeltry::Collider* collider = canvasCollider.Get()) collider->SetEnabled(!startsHidden);
}

void CanvasAnimator::SetAlpha(float alpha) {
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void CanvasAnimator::SetComponentsEnabled(bool enabled) {
    if (Smeltry::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(enabled);
    if (Smeltry::Canvas* c = canvas.Get()) c->SetEnabled(enabled);
    if (Smeltry::Collider* collider = canvasCollider.Get()) collider->SetEnabled(enabled);
}

void CanvasAnimator::EnableComponents() {
    SetComponentsEnabled(true);
}
void CanvasAnimator::DisableComponents() {
    SetComponentsEnabled(false);
}

void CanvasAnimator::Show(float duration, Smeltry::Action onComplete) {
    Initialize();
    EnableComponents();
    if (fadeOutAnimation) fadeOutAnimation->Abort();
    // Zero, a negative duration such as the -1 of ShowInstant, or a missing group all take the
    // instant path below.
    if (duration > 0.0f && fadeInAnimation) {
        fadeInAnimation->SetDuration(duration);
        fadeInAnimation->Play([this, onComplete = std::move(onComplete)] {
            isHidden = false;
            if (onComplete) onComplete();
        });
        return;
    }
    // A fade-in still running would overwrite the alpha of 1 on its next step.
    if (fadeInAnimation) fadeInAnimation->Abort();
    SetAlpha(1.0f);
    // Here the callback still sees the old IsHidden value, whereas after a fade it sees the new
    // one.
    if (onComplete) onComplete();
    isHidden = false;
}

void CanvasAnimator::Hide(float duration, Smeltry::Action onComplete) {
    Initialize();
    if (fadeInAnimation) fadeInAnimation->Abort();
    if (duration > 0.0f && fadeOutAnimation) {
        fadeOutAnimation->SetDuration(duration);
        fadeOutAnimation->Play([this, onComplete = std::move(onComplete)] {
            DisableComponents();
            isHidden = true;
            if (onComplete) onComplete();
        });
        return;
    }
    if (fadeOutAnimation) fadeOutAnimation->Abort();
    SetAlpha(0.0f);
    // The callback runs while the components are still on and IsHidden is unchanged; after an
    // animated hide both have already changed.
    if (onComplete) onComplete();
    DisableComponents();
    isHidden = true;
}

Smeltry::Task<> CanvasAnimator::ShowAsync() {
    Initialize();
    EnableComponents();
    if (fadeOutAnimation) fadeOutAnimation->Abort();
    // With no fade to await, the flow goes straight on to the flag.
    if (fadeInAnimation) co_await Utils::AsyncUtils::PlayAsync(fadeInAnimation);
    isHidden = false;
}

Smeltry::Task<> CanvasAnimator::HideAsync() {
    Initialize();
    if (fadeInAnimation) fadeInAnimation->Abort();
    // If a show aborts this fade, the steps below never run, so they cannot turn off the
    // components that show has just enabled.
    if (fadeOutAnimation) co_await Utils::AsyncUtils::PlayAsync(fadeOutAnimation);
    DisableComponents();
    isHidden = true;
}

}  // namespace Grimhollow::Hub::UI
