#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Hub::UI {

class AbstractHubMenu;

// Placed among a node's arrival actions (activate) and leave actions (not): tells the menu the
// player came or went, and shows it on arrival.
class HubMenuActivationAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(HubMenuActivationAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<HubMenuActivationAction>& t);

    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<AbstractHubMenu> hubMenu;
    bool activate = true;
};

// Closes the menu, as the mission-select node's leave actions do.
class DeactivateMissionSelectAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(DeactivateMissionSelectAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DeactivateMissionSelectAction>& t);

    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<AbstractHubMenu> hubMenu;
};

}  // namespace Grimhollow::Hub::UI
