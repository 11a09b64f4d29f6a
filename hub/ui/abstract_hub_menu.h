#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub::UI {

// A world-space menu of the hub, standing at a navigation node: told when the player arrives at and
// leaves that node, and answering the hub's back action while the player is there.
class AbstractHubMenu : public Smeltry::Cogwork {
    SMELTRY_TYPE(AbstractHubMenu, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<AbstractHubMenu>& t) {
        t.Method("Show", &AbstractHubMenu::Show);
        t.Method("Hide", &AbstractHubMenu::Hide);
        t.Method("HandleBackRequested", &AbstractHubMenu::HandleBackRequested);
    }

    virtual void HubMenuActivated(bool active) = 0;
    virtual void HandleBackRequested() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Grimhollow::Hub::UI
