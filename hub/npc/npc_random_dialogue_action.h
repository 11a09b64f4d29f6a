/*
 * Declares an action that does its work within the Exec call, drawing from a list that is exposed
 * to reflection.
 */
#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Hub {

class HubNpcDialogue;

// A random one of the hub's characters may say something.
class NpcRandomDialogueAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(NpcRandomDialogueAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<NpcRandomDialogueAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    // Listing a character twice raises its chance; an entry that resolves to nothing keeps its
    // share of the draw and yields silence.
    std::vector<Smeltry::Ref<HubNpcDialogue>> dialogueItems;
};

}  // namespace Grimhollow::Hub
