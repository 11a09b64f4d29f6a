/*
 * Declares the panel that leads from the pause menu to the options sub-menus and the credits and
 * takes the player back again. The panel and the back invoker change state together: the invoker
 * is switched on when the root panel is shown and off when the panel starts to hide.
 */
#pragma once

#include <vector>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}
namespace Grimhollow::Utils {
class BackButtonInvoker;
}
namespace Grimhollow::Gameplay::UI::PauseMenu::Credits {
class CreditsAnimator;
}

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

class OptionsSubMenuCanvas;

// The options' root panel inside the pause menu: Gameplay, Video, Audio, Memories and Credits.
class RootOptionsMenu : public Smeltry::Cogwork {
    SMELTRY_TYPE(RootOptionsMenu, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<RootOptionsMenu>& t);

    // Keeps onBack for later and passes it to the panel's hide when the back button is clicked; a
    // second Show replaces it.
    void Show(Smeltry::Action onBack);
    // These three setters switch the button's object on or off, so false removes the entry from
    // view.
    void SetVideoButtonEnabled(bool enabled);
    void SetCreditsButtonEnabled(bool enabled);
    void SetMemoriesButtonEnabled(bool enabled);
    // The way back from a sub-menu or the credits. It leaves the stored back action alone.
    void HandleBackClickedFromSubMenu();

    Smeltry::Ref<Smeltry::Button> backButton;
    Smeltry::Ref<Smeltry::Button> gameplayButton;
    Smeltry::Ref<Smeltry::Button> videoButton;
    Smeltry::Ref<Smeltry::Button> audioButton;
    Smeltry::Ref<Smeltry::Button> creditsButton;
    Smeltry::Ref<Smeltry::Button> memoriesButton;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<OptionsSubMenuCanvas> gameplaySubMenuCanvas;
    Smeltry::Ref<OptionsSubMenuCanvas> videoSubMenuCanvas;
    Smeltry::Ref<OptionsSubMenuCanvas> audioSubMenuCanvas;
    Smeltry::Ref<OptionsSubMenuCanvas> memoriesSubMenuCanvas;
    Smeltry::Ref<Credits::CreditsAnimator> creditsAnimator;
    Smeltry::Ref<Utils::BackButtonInvoker> backButtonInvoker;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Static with a Ref parameter, so that after waiting for the panel to hide the coroutine can
    // tell whether the menu still exists.
    static Smeltry::Task<> OpenSubMenu(Smeltry::Ref<RootOptionsMenu> self,
                                       Smeltry::Ref<OptionsSubMenuCanvas> menu);
    static Smeltry::Task<> PlayCredits(Smeltry::Ref<RootOptionsMenu> self);
    void SetInvokerActive(bool active);

    // Empty until the first Show.
    Smeltry::Action onBackCallback;
    // Holds the click handlers added in Awake until OnDestroy clears them.
    Smeltry::Subscriptions subscriptions;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
