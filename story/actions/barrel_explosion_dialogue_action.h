#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/event/subscriptions.h"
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

namespace Grimhollow::Gameplay::Damage {
class ExplosionBehaviour;
}

namespace Grimhollow::Gameplay::Actions {

// Remarks once on the first of the node's barrels to blow up.
class BarrelExplosionDialogueAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(BarrelExplosionDialogueAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BarrelExplosionDialogueAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    Utils::VellumDropdowns::DialogueLineDropDown explosionLine;
    std::vector<Smeltry::Ref<Damage::ExplosionBehaviour>> barrels;

  private:
    void HandleExplode(int zombiesCaught);

    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    // Only the first barrel to blow up is commented on.
    Smeltry::Subscriptions explodeSubscriptions;
};

}  // namespace Grimhollow::Gameplay::Actions
