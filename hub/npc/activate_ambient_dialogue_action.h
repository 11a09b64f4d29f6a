/*
 * Wraps the start of the ambient chatter as an action that is also a component, so a scene object
 * can carry it and point at its target.
 */
#pragma once

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Hub {

// A forward declaration is enough for the reference member; the .cpp includes the full type.
class HubAmbientDialogue;

// Starts the hub's ambient chatter.
class ActivateAmbientDialogueAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(ActivateAmbientDialogueAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ActivateAmbientDialogueAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Smeltry::Ref<HubAmbientDialogue> ambientDialogue;
};

}  // namespace Grimhollow::Hub
