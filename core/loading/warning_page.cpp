/*
 * Runs a warning page's look by three tween animations built once in Awake and kept until
 * OnDestroy. Show starts the delayed fade in and, unless turned off, the cycling dots; Hide stops
 * both and plays the fade out if there is something to fade. Awake must have run before Show or
 * Hide, as both dereference the animations unchecked. The dots are appended to originalText, which
 * Awake takes from the scene's text and RefreshTranslation replaces.
 */
#include "core/loading/warning_page.h"

#include "engine/object/debug.h"
#include "engine/scene/trellin.h"
#include "foundation/game_utils/async_utils.h"

#include "engine/async/shared_task.h"
#include "engine/async/task_completion_source.h"
#include "engine/async/waits.h"
#include "engine/localization/localization_manager.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/function_call_animation.h"
#include "foundation/tween/paralleled_animation.h"
#include "foundation/tween/sequenced_animation.h"
#include "foundation/tween/wait_animation.h"

namespace Grimhollow::Core::Loading {
namespace {

using VORN::Tween::AbstractAnimation;
using VORN::Tween::CustomAnimation;
using VORN::Tween::FunctionCallAnimation;
using VORN::Tween::ParalleledAnimation;
using VORN::Tween::SequencedAnimation;
using VORN::Tween::WaitAnimation;

void SetAlpha(const Smeltry::Ref<Smeltry::Text>& text, float alpha) {
    Smeltry::Text* t = text.Get();
    if (t == nullptr) return;
    Smeltry::Color color = t->color();
    color.a = alpha;
    t->SetColor(color);
}

// Fades the text's alpha. A page may leave a text out; its fade then simply has nothing to show.
std::shared_ptr<AbstractAnimation> Fade(const Smeltry::Ref<Smeltry::Text>& text, float from, float to,
                                        float duration) {
    return std::make_shared<CustomAnimation<>>([text](float alpha) { SetAlpha(text, alpha); }, from, to,
                                               duration);
}

// Gives Hide a finished task to return. Hide itself is no coroutine, so its state changes happen
// at the call, not when the task is awaited.
Smeltry::Task<> Completed() {
    co_return;
}

}  // namespace

void WarningPage::Awake() {
    const auto driver = VORN::Tween::UnscaledAnimationDriver::Instance();
    if (const Smeltry::Text* text = animatedText.Get()) originalText = text->text();

    auto show = std::make_shared<SequencedAnimation>();
    show->SetAnimationDriver(driver);
    auto fadeIn = std::make_shared<ParalleledAnimation>();
    // Both texts fade side by side within one step of the sequence, so with the default delay of 2
    // s the page is fully visible 3 s after Show.
    fadeIn->Add({Fade(stationaryText, 0.0f, 1.0f, 1.0f), Fade(animatedText, 0.0f, 1.0f, 1.0f)});
    show->Add({std::make_shared<WaitAnimation>(showDelay), fadeIn});
    showAnimation = show;

    auto idle = std::make_shared<SequencedAnimation>();
    idle->SetAnimationDriver(driver);
    // The base text is read when the step fires, not when it is built, so a new translation shows
    // up with the next dot. The pointer kept in the step must outlive it, which string literals
    // do.
    const auto setDots = [this](const char* dots) {
        return std::make_shared<FunctionCallAnimation>([this, dots] {
            if (Smeltry::Text* text = animatedText.Get()) text->SetText(originalText + dots);
        });
    };
    // One round takes 1.5 s and ends on three dots; the next round waits 0.5 s and goes back to
    // one.
    idle->Add({std::make_shared<WaitAnimation>(0.5f), setDots("."), std::make_shared<WaitAnimation>(0.5f),
               setDots(".."), std::make_shared<WaitAnimation>(0.5f), setDots("...")});
    idleAnimation = idle;

    auto hide = std::make_shared<ParalleledAnimation>();
    hide->SetAnimationDriver(driver);
    hide->Add({Fade(stationaryText, 1.0f, 0.0f, 0.5f), Fade(animatedText, 1.0f, 0.0f, 0.5f)});
    hideAnimation = hide;

    SetAlpha(stationaryText, 0.0f);
    SetAlpha(animatedText, 0.0f);
}

void WarningPage::OnDestroy() {
    // The dot steps hold a bare pointer to this page, so they must not fire after it is gone. The
    // checks cover a page whose Awake never ran.
    if (showAnimation) showAnimation->Abort();
    if (idleAnimation) idleAnimation->Abort();
    if (hideAnimation) hideAnimation->Abort();
}

void WarningPage::Show() {
    // A headset user sees the page; a headless run only has the log to tell.
    Smeltry::Debug::Log("Showing the warning page " + GetTrellin()->Name(), this);
    shown = true;
    ++showCount;
    showAnimation->Play();
    // The dots cycle from now on, through the show delay too, while the text is still invisible.
    if (!disableIdleAnimationOnText) idleAnimation->Play(-1);
}

Smeltry::Task<> WarningPage::Hide() {
    shown = false;
    // Stopped before the alpha is looked at; a show still in its delay would otherwise fade the
    // page in after it was hidden.
    showAnimation->Abort();
    idleAnimation->Abort();
    const Smeltry::Text* text = stationaryText.Get();
    // The stationary text's alpha decides for the whole page whether a fade out is worth playing.
    if (text == nullptr || text->color().a <= 0.0f) return Completed();
    return Utils::AsyncUtils::PlayNow(*hideAnimation);
}

void WarningPage::RefreshTranslation() {
    // Changes only the stored base; the text on display stays as it is until a dot step rewrites
    // it.
    originalText = Smeltry::LocalizationManager::GetTranslation(connectingLocalizedText);
}

void WarningPagesCollection::SetPages(WarningPage* steamOpenXRFailed, WarningPage* viveOpenXRFailed,
                                      WarningPage* genericXRFailed, WarningPage* controllerConnection,
                                      WarningPage* focusWindow) {
    steamOpenXRFailedPage = steamOpenXRFailed;
    viveOpenXRFailedPage = viveOpenXRFailed;
    genericXRFailedPage = genericXRFailed;
    controllerConnectionPage = controllerConnection;
    focusWindowPage = focusWindow;
}

}  // namespace Grimhollow::Core::Loading
