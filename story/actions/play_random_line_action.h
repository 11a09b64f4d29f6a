/*
 * Declares an awaitable action over a list of line ids and an injected dialogue service. It keeps
 * no record of what it has played, so each Exec picks anew from the whole list.
 */
#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Dialogue {
class DialogueService;
}

namespace Grimhollow::Gameplay::Actions {

// One of a few one-off lines, picked at random, spoken from the player's head.
class PlayRandomLineAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAsyncAction {
    SMELTRY_TYPE(PlayRandomLineAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PlayRandomLineAction>& t);
    Smeltry::Task<> Exec(Tarsk::Utils::AsyncActions::ActionContext context) override;

    // May stay empty; Exec then completes without a line.
    std::vector<Utils::VellumDropdowns::DialogueLineDropDown> dialogueLines;

  private:
    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
};

}  // namespace Grimhollow::Gameplay::Actions
