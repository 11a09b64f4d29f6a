#include "hub/ui/back_button_registrarion_handler.h"

#include "engine/ui/button.h"
#include "hub/ui/abstract_hub_menu.h"

namespace Grimhollow::Hub::UI {

void BackButonRegistrarionHandler::Describe(Smeltry::TypeBuilder<BackButonRegistrarionHandler>& t) {
    t.Field("backButton", &BackButonRegistrarionHandler::backButton);
    t.Field("hubMenu", &BackButonRegistrarionHandler::hubMenu);
}

void BackButonRegistrarionHandler::Awake() {
    Smeltry::Button* button = backButton.Get();
    AbstractHubMenu* menu = hubMenu.Get();
    if (button == nullptr || menu == nullptr) return;
    // Never removed: the menu's listener is skipped once the menu is gone.
    button->onClick.Add(menu, &AbstractHubMenu::HandleBackRequested);
}

}  // namespace Grimhollow::Hub::UI
