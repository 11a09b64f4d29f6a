/*
 * Runs the root options panel as a hub: a click on an entry turns the back invoker off, hides the
 * panel, and then opens a sub-menu or the credits. Each of those gets a callback that leads to
 * HandleBackClickedFromSubMenu, which turns the invoker on and shows the panel again. Awake
 * subscribes the buttons and OnDestroy drops the subscriptions. Show has to supply the caller's
 * back action before the root back button has anywhere to return to.
 */
#include "ingame_ui/options/root_options_menu.h"

#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "foundation/widgets/back_button_invoker.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/credits/credits_animator.h"
#include "ingame_ui/options/options_sub_menu_canvas.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

void RootOptionsMenu::Describe(Smeltry::TypeBuilder<RootOptionsMenu>& t) {
    t.Field("backButton", &RootOptionsMenu::backButton);
    t.Field("gameplayButton", &RootOptionsMenu::gameplayButton);
    t.Field("videoButton", &RootOptionsMenu::videoButton);
    t.Field("audioButton", &RootOptionsMenu::audioButton);
    t.Field("creditsButton", &RootOptionsMenu::creditsButton);
    t.Field("memoriesButton", &RootOptionsMenu::memoriesButton);
    t.Field("canvasAnimator", &RootOptionsMenu::canvasAnimator);
    t.Field("gameplaySubMenuCanvas", &RootOptionsMenu::gameplaySubMenuCanvas);
    t.Field("videoSubMenuCanvas", &RootOptionsMenu::videoSubMenuCanvas);
    t.Field("audioSubMenuCanvas", &RootOptionsMenu::audioSubMenuCanvas);
    t.Field("memoriesSubMenuCanvas", &RootOptionsMenu::memoriesSubMenuCanvas);
    t.Field("creditsAnimator", &RootOptionsMenu::creditsAnimator);
    t.Field("backButtonInvoker", &RootOptionsMenu::backButtonInvoker);
}

void RootOptionsMenu::Awake() {
    // Skips a button whose ref is empty, so a layout that lacks one can still wire the others.
    auto wire = [this](const Smeltry::Ref<Smeltry::Button>& button, Smeltry::Action handler) {
        if (Smeltry::Button* b = button.Get()) subscriptions.Add(b->onClick.Add(this, std::move(handler)));
    };
    wire(backButton, [this] {
        SetInvokerActive(false);
        // The field is read at the click, not when the handler is made, so the action from the
        // latest Show is the one handed to Hide.
        if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) panel->Hide(onBackCallback);
    });
    // Captures the menu ref by value during Awake; assigning another menu to the field afterwards
    // does not change what the button opens.
    auto opens = [this](Smeltry::Ref<OptionsSubMenuCanvas> menu) {
        return [this, menu] { OpenSubMenu(this, menu).Forget(this); };
    };
    wire(gameplayButton, opens(gameplaySubMenuCanvas));
    wire(videoButton, opens(videoSubMenuCanvas));
    wire(audioButton, opens(audioSubMenuCanvas));
    wire(memoriesButton, opens(memoriesSubMenuCanvas));
    wire(creditsButton, [this] { PlayCredits(this).Forget(this); });
}

void RootOptionsMenu::OnDestroy() {
    // The handlers capture a bare this, so they must not stay subscribed after the object is gone.
    subscriptions.Clear();
}

void RootOptionsMenu::SetInvokerActive(bool active) {
    if (Utils::BackButtonInvoker* invoker = backButtonInvoker.Get()) invoker->SetIsActive(active);
}

void RootOptionsMenu::Show(Smeltry::Action onBack) {
    onBackCallback = std::move(onBack);
    SetInvokerActive(true);
    if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) panel->Show();
}

namespace {
// Switches the button's whole object on or off, so a disabled entry disappears from the menu
// rather than being greyed out. An empty ref is ignored.
void SetButtonShown(const Smeltry::Ref<Smeltry::Button>& button, bool shown) {
    if (Smeltry::Button* b = button.Get()) b->GetTrellin()->SetActive(shown);
}
}  // namespace

void RootOptionsMenu::SetVideoButtonEnabled(bool enabled) {
    SetButtonShown(videoButton, enabled);
}
void RootOptionsMenu::SetCreditsButtonEnabled(bool enabled) {
    SetButtonShown(creditsButton, enabled);
}
void RootOptionsMenu::SetMemoriesButtonEnabled(bool enabled) {
    SetButtonShown(memoriesButton, enabled);
}

// Reopens the panel without touching onBackCallback, so the action given to Show survives trips
// into sub-menus.
void RootOptionsMenu::HandleBackClickedFromSubMenu() {
    SetInvokerActive(true);
    if (Hub::UI::CanvasAnimator* panel = canvasAnimator.Get()) panel->Show();
}

// Requires a live self on entry, since it is dereferenced before the first null check.
Smeltry::Task<> RootOptionsMenu::OpenSubMenu(Smeltry::Ref<RootOptionsMenu> self,
                                             Smeltry::Ref<OptionsSubMenuCanvas> menu) {
    self->SetInvokerActive(false);
    if (Hub::UI::CanvasAnimator* panel = self->canvasAnimator.Get()) co_await panel->HideAsync();
    // The root menu may be destroyed while the hide is awaited, so self is checked again before
    // going on.
    if (self.Get() == nullptr) co_return;
    if (OptionsSubMenuCanvas* sub = menu.Get()) {
        // The callback holds a Ref and not a raw pointer, because it may be called after the root
        // menu has gone.
        sub->Show([self] {
            if (RootOptionsMenu* root = self.Get()) root->HandleBackClickedFromSubMenu();
        });
    }
}

// Follows the same steps as OpenSubMenu, but reads its target from self after the wait and hands
// the return callback to the credits.
Smeltry::Task<> RootOptionsMenu::PlayCredits(Smeltry::Ref<RootOptionsMenu> self) {
    self->SetInvokerActive(false);
    if (Hub::UI::CanvasAnimator* panel = self->canvasAnimator.Get()) co_await panel->HideAsync();
    if (self.Get() == nullptr) co_return;
    if (Credits::CreditsAnimator* credits = self->creditsAnimator.Get()) {
        credits->Play(
            [self] {
                if (RootOptionsMenu* root = self.Get()) root->HandleBackClickedFromSubMenu();
            },
            true);
    }
}

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
