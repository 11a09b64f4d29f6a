/*
 * Lets action lists drive a hub menu, one action reporting arrival or departure and showing the
 * menu on arrival, the other hiding it, and both doing nothing when no menu is set.
 */
#include "hub/ui/hub_menu_actions.h"

#include "hub/ui/abstract_hub_menu.h"

namespace Grimhollow::Hub::UI {

void HubMenuActivationAction::Describe(Smeltry::TypeBuilder<HubMenuActivationAction>& t) {
    t.Field("hubMenu", &HubMenuActivationAction::hubMenu);
    t.Field("activate", &HubMenuActivationAction::activate);
}

void HubMenuActivationAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    AbstractHubMenu* menu = hubMenu.Get();
    if (menu == nullptr) return;
    menu->HubMenuActivated(activate);
    // The menu hears of the arrival before it is shown. A departure hides nothing here.
    if (activate) menu->Show();
}

void DeactivateMissionSelectAction::Describe(Smeltry::TypeBuilder<DeactivateMissionSelectAction>& t) {
    t.Field("hubMenu", &DeactivateMissionSelectAction::hubMenu);
}

void DeactivateMissionSelectAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    if (AbstractHubMenu* menu = hubMenu.Get()) menu->Hide();
}

}  // namespace Grimhollow::Hub::UI
