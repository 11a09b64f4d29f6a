/*
 * Declares an action that finishes within Exec, with one field to set it up and no memory of the
 * holster's earlier state.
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

namespace Grimhollow::Gameplay {
class IPlayerBeltAccessService;
}

namespace Grimhollow::Tutorial {

// Shows or hides the holster on the player's belt.
class TutorialNodeSetGunHolster : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(TutorialNodeSetGunHolster, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<TutorialNodeSetGunHolster>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    // False by default, so an action left as it is disables the holster.
    bool enable = false;

  private:
    Smeltry::Ref<Gameplay::IPlayerBeltAccessService> beltService;
};

}  // namespace Grimhollow::Tutorial
