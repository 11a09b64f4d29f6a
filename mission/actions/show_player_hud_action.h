#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

// An obsolete step kept so that old scenes still load: it only asks to be removed.
class ShowPlayerHudAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ShowPlayerHudAction, Smeltry::Cogwork)

  public:
    static constexpr const char* kObsoleteMessage =
        "PlayerHUD no longer exist. Please remove this Node Action";

    static void Describe(Smeltry::TypeBuilder<ShowPlayerHudAction>&) {}
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
