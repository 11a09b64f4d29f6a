#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Grimhollow::Gameplay {
class SkinToneBehaviour;
}

namespace Grimhollow::Gameplay::NavNodes::Actions {

// Turns the player's hands into a zombie's, or back, in the player's own skin tone.
class SetZombieHandsAction : public Smeltry::Cogwork, public Tarsk::Utils::AsyncActions::IAction {
    SMELTRY_TYPE(SetZombieHandsAction, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<SetZombieHandsAction>& t);
    void Exec(Tarsk::Utils::AsyncActions::ActionContext& context) override;

    bool enableZombieHands = false;
    std::vector<Smeltry::Ref<SkinToneBehaviour>> skinToneBehaviours;
};

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
