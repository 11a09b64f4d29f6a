/*
 * Declares the component behind one options sub-menu that is split into pages. Its public refs
 * name the buttons, the menu's own animator and one animator per page, while the private state
 * holds the page index, the back callback and the event subscriptions. Showing is a plain call,
 * but hiding and turning a page are tasks, so a caller can wait for them.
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

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {

// A sub-menu of the options with its pages; it opens again on the page it was left on.
class OptionsSubMenuCanvas : public Smeltry::Cogwork {
    SMELTRY_TYPE(OptionsSubMenuCanvas, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<OptionsSubMenuCanvas>& t);

    void Show(Smeltry::Action onBack);
    void Show();
    Smeltry::Task<> HideAsync();
    int CurrentPage() const { return currentPage; }

    Smeltry::Ref<Smeltry::Button> backButton;
    Smeltry::Ref<Hub::UI::CanvasAnimator> canvasAnimator;
    std::vector<Smeltry::Ref<Hub::UI::CanvasAnimator>> pages;
    Smeltry::Ref<Smeltry::Button> nextPageButton;
    Smeltry::Ref<Smeltry::Button> previousPageButton;
    Smeltry::Ref<Utils::BackButtonInvoker> backButtonInvoker;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Static, with the menu passed as a Ref, so the task works through that handle and not through
    // a bare this.
    static Smeltry::Task<> TurnPage(Smeltry::Ref<OptionsSubMenuCanvas> self, int step);
    void SetInvokerActive(bool active);

    // Lasts as long as the component, so hiding the menu does not by itself reset it.
    int currentPage = 0;
    Smeltry::Action onBackCallback;
    Smeltry::Subscriptions subscriptions;
};

}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
