#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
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

namespace Grimhollow::Gameplay {
class ILoadoutService;
}

namespace Grimhollow::Gameplay::Enemies {
class ZombieHealth;
}

namespace Grimhollow::Gameplay::Actions {

// Each Dunderkin kill speaks the next of its one-off lines until they run out; silent for a
// player who already carries the Dunderkin perk.
class DunderkinIntroDialogueAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(DunderkinIntroDialogueAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<DunderkinIntroDialogueAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    std::vector<Utils::VellumDropdowns::DialogueLineDropDown> killedLines;
    std::vector<Smeltry::Ref<Enemies::ZombieHealth>> zombies;

  private:
    void HandleKilled();

    Smeltry::Ref<ILoadoutService> loadoutService;
    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    int currentLine = 0;
    Smeltry::Subscriptions subscriptions;
};

}  // namespace Grimhollow::Gameplay::Actions
