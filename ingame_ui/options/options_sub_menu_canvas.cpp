/*
 * Runs an options sub-menu: showing, hiding, going back and turning pages. Show turns on the back
 * button invoker and the panel, and both ways of hiding turn the invoker off before the panel
 * goes. The callback given to Show is kept and handed to the animator when the back button is
 * clicked. Page turns are coroutines that hide the current page before showing the next.
 */
#include "ingame_ui/options/options_sub_menu_canvas.h"

#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "foundation/widgets/back_button_invoker.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

void OptionsSubMenuCanvas::Describe(Smeltry::TypeBuilder<OptionsSubMenuCanvas>& t) {
    t.Field("backButton", &OptionsSubMenuCanvas::backButton);
    t.Field("canvasAnimator", &OptionsSubMenuCanvas::canvasAnimator);
    t.Field("pages", &OptionsSubMenuCanvas::pages);
    t.Field("nextPageButton", &OptionsSubMenuCanvas::nextPageButton);
    t.Field("previousPageButton", &OptionsSubMenuCanvas::previousPageButton);
    t.Field("backButtonInvoker", &OptionsSubMenuCanvas::backButtonInvoker);
}

void OptionsSubMenuCanvas::Awake() {
    if (Smeltry::Button* back = backButton.Get()) {
        subscriptions.Add(back->onClick.Add(this, [this] {
            SetInvokerActive(false);
            if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) panel->Hide(onBackCallback);
        }));
    }
    if (Smeltry::Button* next = nextPageButton.Get()) {
        subscriptions.Add(next->onClick.Add(this, [this] { TurnPage(this, 1).Forget(this); }));
        // Turning is pointless with a single page, so the button is hidden; an empty list does not
        // hide it, but TurnPage returns at once then.
        if (pages.size() == 1) next->GetTrellin()->SetActive(false);
    }
    if (Smeltry::Button* previous = previousPageButton.Get()) {
        subscriptions.Add(previous->onClick.Add(this, [this] { TurnPage(this, -1).Forget(this); }));
        if (pages.size() == 1) previous->GetTrellin()->SetActive(false);
    }
}

void OptionsSubMenuCanvas::OnDestroy() {
    // The handlers hold a raw this, so they are dropped with the object.
    subscriptions.Clear();
}

void OptionsSubMenuCanvas::SetInvokerActive(bool active) {
    if (Utils::BackButtonInvoker* invoker = backButtonInvoker.Get()) invoker->SetIsActive(active);
}

void OptionsSubMenuCanvas::Show(Smeltry::Action onBack) {
    onBackCallback = std::move(onBack);
    // The overload without an argument keeps the callback from the last call that passed one.
    Show();
}

void OptionsSubMenuCanvas::Show() {
    SetInvokerActive(true);
    if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) panel->Show();
}

Smeltry::Task<> OptionsSubMenuCanvas::HideAsync() {
    SetInvokerActive(false);
    // Does not run the back callback, unlike a click on the back button.
    if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) co_await panel->HideAsync();
}

Smeltry::Task<> OptionsSubMenuCanvas::TurnPage(Smeltry::Ref<OptionsSubMenuCanvas> self, int step) {
    const int count = static_cast<int>(self->pages.size());
    if (count == 0) co_return;
    if (Hub::UI::CanvasAnimator* page =
            self->pages[static_cast<std::size_t>(self->currentPage % count)].Get()) {
        co_await page->HideAsync();
    }
    // The menu may have been destroyed while the page was hiding.
    if (self.Get() == nullptr) co_return;
    // Adding count keeps the result from going negative: with 3 pages, stepping back from page 0
    // gives (-1 + 3) % 3 = 2.
    self->currentPage = ((self->currentPage + step) % count + count) % count;
    if (Hub::UI::CanvasAnimator* page = self->pages[static_cast<std::size_t>(self->currentPage)].Get()) {
        co_await page->ShowAsync();
    }
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
