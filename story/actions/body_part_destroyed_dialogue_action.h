#pragma once

#include <vector>

#include "combat/damage/body_part_type.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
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

namespace Grimhollow::Gameplay::Enemies {
class ZombieHealth;
}

namespace Grimhollow::Gameplay::Actions {

// Introduces a zombie with a one-off line and, only when that line was spoken, remarks on the first
// of the named body parts shot off it.
class BodyPartDestroyedDialogueAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(BodyPartDestroyedDialogueAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<BodyPartDestroyedDialogueAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    std::vector<Damage::BodyPartType> bodyPartTypes;
    Utils::VellumDropdowns::DialogueLineDropDown introductionLine;
    Utils::VellumDropdowns::DialogueLineDropDown partDestroyedLine;
    Smeltry::Ref<Enemies::ZombieHealth> zombie;

  private:
    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Subscription depleted;
};

}  // namespace Grimhollow::Gameplay::Actions
